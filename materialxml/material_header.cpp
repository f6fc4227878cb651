/*
 * Moves description, units, xdata values, option bits and library data blocks between a host
 * material and a definition root. Both directions work on a root the caller already has, and COM
 * failures go through check while a refusal by the host comes back as false from import_header.
 * Export also mirrors the channel flags, which import does not read back.
 */
#include "material_header.h"

#include "db/materials/XrDbMaterial.h"
#include "material_data_blocks.h"
#include "units_codes.h"
#include "velo_xdata.h"

namespace mxml {
namespace {

constexpr int kOptionBit0 = 0x1;
constexpr int kOptionBit1 = 0x2;
constexpr int kOptionBit2 = 0x4;

// VARIANT_TRUE is -1, so the flag is mapped explicitly instead of passing a masked value such as 2
// through.
VARIANT_BOOL automation_bool(bool on) { return on ? VARIANT_TRUE : VARIANT_FALSE; }

// The four channel-enabled flags and the host channel bit each mirrors.
struct channel_flag {
    // A pointer to the root's setter, so one loop in export_header can write the whole table.
    HRESULT (STDMETHODCALLTYPE IXrDefMaterial::*put)(VARIANT_BOOL);
    std::uint32_t bit;
};
const channel_flag kChannelFlags[] = {
    {&IXrDefMaterial::put_diffuseEnabled, XrDbMaterial::kUseDiffuse},
    {&IXrDefMaterial::put_opacityEnabled, XrDbMaterial::kUseOpacity},
    {&IXrDefMaterial::put_reflectionEnabled, XrDbMaterial::kUseReflection},
    {&IXrDefMaterial::put_bumpEnabled, XrDbMaterial::kUseBump},
};

// A null or zero-length string counts as empty without a comparison. Otherwise the user locale
// decides, so text made only of characters it ignores is empty too.
bool empty_under_user_locale(BSTR text) {
    UINT n = SysStringLen(text);
    return n == 0 || CompareStringW(LOCALE_USER_DEFAULT, 0, text, static_cast<int>(n), L"", 0) == CSTR_EQUAL;
}

}  // namespace

void export_header(const XrDbMaterial& material, IXrDefinitionSerializer* serializer, IXrDefMaterial* root,
                  bool library_data) {
    // The root's initialisation may have made the classification already.
    com::com_ptr<IXrDefClassification> classification;
    check<IXrDefMaterial>(root->get_classification(classification.put()));
    if (!classification) classification = make_record<IXrDefClassification>(serializer, L"Classification");
    check<IXrDefClassification>(classification->put_formatVersion(1.0f));
    // Code 0 stands unless the material's stored units map to a definition code, so the field is
    // written in either case.
    check<IXrDefClassification>(classification->put_unitsCode(0));
    if (auto code = code_from_host_units(velo_int(material, velo_item::kUnits)))
        check<IXrDefClassification>(classification->put_unitsCode(*code));
    check<IXrDefMaterial>(root->putref_classification(classification.get()));

    auto description = com::make_bstr(material.description());
    check<IXrDefMaterial>(root->put_description(description.get()));

    check<IXrDefMaterial>(root->put_xdataValue2(static_cast<short>(velo_int(material, velo_item::kValue2))));
    const int flags = velo_int(material, velo_item::kFlags);
    // This property is a long and takes a plain 1 or 0, unlike the two automation booleans after
    // it.
    check<IXrDefMaterial>(root->put_optionBit0((flags & kOptionBit0) ? 1 : 0));
    check<IXrDefMaterial>(root->put_optionBit1(automation_bool(flags & kOptionBit1)));
    check<IXrDefMaterial>(root->put_optionBit2(automation_bool(flags & kOptionBit2)));
    for (const channel_flag& flag : kChannelFlags)
        check<IXrDefMaterial>((root->*flag.put)(automation_bool(material.channelFlags() & flag.bit)));

    if (library_data) export_data_blocks(material, serializer, root);
}

// The steps run in order and the first refusal returns false; what was set before it stays on the
// material.
bool import_header(IXrDefMaterial* root, XrDbMaterial& material, bool library_data) {
    com::unique_bstr description;
    check<IXrDefMaterial>(root->get_description(description.put()));
    // An empty description is skipped, so the material keeps the one it has.
    if (description && !empty_under_user_locale(description.get()) &&
        material.setDescription(description.get()) != Xr::eOk)
        return false;

    if (library_data && !import_data_blocks(root, material)) return false;

    short value2 = 0;
    check<IXrDefMaterial>(root->get_xdataValue2(&value2));
    // Values outside 1 to 3 become 3: 0 and 7 are both stored as 3, while 2 stays 2.
    if (value2 < 1 || value2 > 3) value2 = 3;
    if (!set_velo_int(material, velo_item::kValue2, value2)) return false;

    long bit0 = 0;
    VARIANT_BOOL bit1 = VARIANT_FALSE, bit2 = VARIANT_FALSE;
    check<IXrDefMaterial>(root->get_optionBit0(&bit0));
    check<IXrDefMaterial>(root->get_optionBit1(&bit1));
    check<IXrDefMaterial>(root->get_optionBit2(&bit2));
    // Only exactly 1 turns on the first bit, whereas any value other than VARIANT_FALSE turns on
    // the others. The chain stops at the first refused flag.
    return set_velo_flag(material, kOptionBit0, bit0 == 1) && set_velo_flag(material, kOptionBit1, bit1 != VARIANT_FALSE) &&
           set_velo_flag(material, kOptionBit2, bit2 != VARIANT_FALSE);
}

}  // namespace mxml
