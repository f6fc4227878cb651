/*
 * Keeps the channels, scalar values and data blocks of a material behind setters that ask for
 * write access first, then check any limits, then store. Channel setters share the colour and map
 * checks at the top, and plain numbers go through one ranged helper. Setters that store several
 * values do the steps that can fail first and commit the rest afterwards. A material's name is
 * also its key in the owning dictionary, so renaming touches both. The two free functions at the
 * end carry the data blocks in and out as raw memory.
 */
#include "XrDbMaterial.h"

#include <cmath>
#include <cstring>
#include <cwchar>

#include "db/database/XrDbDatabase.h"
#include "db/dictionaries/XrDbDictionary.h"
#include "db/names/xrdb_names.h"
#include "db/objects/xrdb_assign.h"
#include "db/objects/xrdb_slot.h"

namespace {

// Both ends are included, so 0 and 1 pass for a 0 to 1 range. The finite test still matters when
// the upper end is itself infinite.
bool inRange(double v, double low, double high) { return std::isfinite(v) && v >= low && v <= high; }

// The factor has no upper limit here; only negative, NaN and infinite factors are refused.
bool validColor(const XrGiMaterialColor& c) {
    return (c.method() == XrGiMaterialColor::kInherit || c.method() == XrGiMaterialColor::kOverride) &&
           std::isfinite(c.factor()) && c.factor() >= 0.0;
}

// Tables are walked recursively, so one NaN in a nested table refuses the whole variant. Types
// other than double and table pass without a look at their value.
bool finiteVariant(const XrGiVariant& v) {
    if (v.type() == XrGiVariant::kDouble) return std::isfinite(v.asDouble());
    if (v.type() != XrGiVariant::kTable) return true;
    for (int i = 0; i < v.getElemCount(); ++i)
        if (!finiteVariant(*v.getElem(i))) return false;
    return true;
}

// Every real a texture keeps is finite.
bool finiteTexture(const XrGiMaterialTexture* t) {
    // A map without a texture is acceptable.
    if (!t) return true;
    switch (t->kind()) {
    case XrGiMaterialTexture::kGeneric: return finiteVariant(static_cast<const XrGiGenericTexture*>(t)->definition());
    case XrGiMaterialTexture::kWood: {
        const auto* w = static_cast<const XrGiWoodTexture*>(t);
        return std::isfinite(w->color1().factor()) && std::isfinite(w->color2().factor()) &&
               std::isfinite(w->radialNoise()) && std::isfinite(w->axialNoise()) && std::isfinite(w->grainThickness());
    }
    case XrGiMaterialTexture::kMarble: {
        const auto* m = static_cast<const XrGiMarbleTexture*>(t);
        return std::isfinite(m->stoneColor().factor()) && std::isfinite(m->veinColor().factor()) &&
               std::isfinite(m->veinSpacing()) && std::isfinite(m->veinWidth());
    }
    default: return true;
    }
}

bool validMap(const XrGiMaterialMap& map) {
    // The source test relies on kScene and kProcedural being the lowest and highest values of the
    // enum.
    return map.source() >= XrGiMaterialMap::kScene && map.source() <= XrGiMaterialMap::kProcedural &&
           inRange(map.blendFactor(), 0.0, 1.0) && map.mapper().transform().isFinite() && finiteTexture(map.texture());
}

// In percent, so the highest scale is ten times the default of 100.
constexpr double kMaxScale = 1000.0;

}  // namespace

XrDbMaterial::XrDbMaterial() = default;
XrDbMaterial::~XrDbMaterial() = default;

const XrRxClass* XrDbMaterial::desc() {
    // Built once, on the first call, after the parent's descriptor it needs. Later calls return
    // the same pointer.
    static const XrRxClass cls(L"dbMaterial", XrDbObject::desc());
    return &cls;
}
const XrRxClass* XrDbMaterial::isA() const { return desc(); }

Xr::ErrorStatus XrDbMaterial::setName(const wchar_t* name) {
    if (!assertWriteEnabled()) return Xr::eNotOpenForWrite;
    if (Xr::ErrorStatus es = xrdbCheckName(name); es != Xr::eOk) return es;
    // The dictionary that owns the material keys it by name: the key follows.
    XrDbDatabase* db = database();
    // Stays null for a material without a database or an owner; then only the material's own name
    // changes.
    XrDbSlot* ownerSlot = db && !ownerId().isNull() ? db->slotOf(ownerId()) : nullptr;
    auto* dict = ownerSlot ? xrrxCast<XrDbDictionary>(ownerSlot->object) : nullptr;
    std::wstring taken;
    // The copy is made before the dictionary is touched: running out of memory after the key had
    // changed would leave key and name different. Once renameEntry succeeds, only a swap is left,
    // which cannot fail.
    if (Xr::ErrorStatus es = xrdbAssign(taken, name); es != Xr::eOk) return es;
    if (dict)
        if (Xr::ErrorStatus es = dict->renameEntry(objectId(), name); es != Xr::eOk) return es;
    name_.swap(taken);
    return Xr::eOk;
}

Xr::ErrorStatus XrDbMaterial::setDescription(const wchar_t* text) {
    if (!assertWriteEnabled()) return Xr::eNotOpenForWrite;
    // Null is stored as an empty description.
    return xrdbAssign(description_, std::wstring(text ? text : L""));
}

Xr::ErrorStatus XrDbMaterial::setMode(int mode) {
    if (!assertWriteEnabled()) return Xr::eNotOpenForWrite;
    mode_ = mode;
    return Xr::eOk;
}

Xr::ErrorStatus XrDbMaterial::setIlluminationModel(int model) {
    if (!assertWriteEnabled()) return Xr::eNotOpenForWrite;
    illuminationModel_ = model;
    return Xr::eOk;
}

Xr::ErrorStatus XrDbMaterial::setChannelFlags(std::uint32_t flags) {
    if (!assertWriteEnabled()) return Xr::eNotOpenForWrite;
    // Any bit outside the known channels refuses the whole value: 0x41 is taken, 0x80 and 0x81 are
    // not.
    if (flags & ~std::uint32_t(kUseAll)) return Xr::eInvalidInput;
    channelFlags_ = flags;
    return Xr::eOk;
}

Xr::ErrorStatus XrDbMaterial::setAmbient(const XrGiMaterialColor& color) {
    if (!assertWriteEnabled()) return Xr::eNotOpenForWrite;
    if (!validColor(color)) return Xr::eInvalidInput;
    return xrdbAssign(ambient_, color);
}

void XrDbMaterial::diffuse(XrGiMaterialColor& color, XrGiMaterialMap& map) const {
    color = diffuse_;
    map = diffuseMap_;
}

Xr::ErrorStatus XrDbMaterial::setDiffuse(const XrGiMaterialColor& color, const XrGiMaterialMap& map) {
    if (!assertWriteEnabled()) return Xr::eNotOpenForWrite;
    if (!validColor(color) || !validMap(map)) return Xr::eInvalidInput;
    // The colour is copied aside first, so if either copy fails diffuse_ still holds its old
    // value. The new colour is moved in only once the map has been stored.
    XrGiMaterialColor c;
    if (Xr::ErrorStatus es = xrdbAssign(c, color); es != Xr::eOk) return es;
    if (Xr::ErrorStatus es = xrdbAssign(diffuseMap_, map); es != Xr::eOk) return es;
    diffuse_ = std::move(c);
    return Xr::eOk;
}

void XrDbMaterial::specular(XrGiMaterialColor& color, XrGiMaterialMap& map, double& glossFactor) const {
    color = specular_;
    map = specularMap_;
    glossFactor = gloss_;
}

Xr::ErrorStatus XrDbMaterial::setSpecular(const XrGiMaterialColor& color, const XrGiMaterialMap& map,
                                          double glossFactor) {
    if (!assertWriteEnabled()) return Xr::eNotOpenForWrite;
    // All three inputs are checked before any is stored, so a bad gloss factor cannot leave a new
    // colour or map behind.
    if (!validColor(color) || !validMap(map) || !inRange(glossFactor, 0.0, 1.0)) return Xr::eInvalidInput;
    XrGiMaterialColor c;
    if (Xr::ErrorStatus es = xrdbAssign(c, color); es != Xr::eOk) return es;
    if (Xr::ErrorStatus es = xrdbAssign(specularMap_, map); es != Xr::eOk) return es;
    specular_ = std::move(c);
    gloss_ = glossFactor;
    return Xr::eOk;
}

// Shared by the reflection, bump, opacity and refraction setters; `field` is the member that
// receives the map.
Xr::ErrorStatus XrDbMaterial::checkedMap(XrGiMaterialMap& field, const XrGiMaterialMap& map) {
    if (!assertWriteEnabled()) return Xr::eNotOpenForWrite;
    if (!validMap(map)) return Xr::eInvalidInput;
    return xrdbAssign(field, map);
}

Xr::ErrorStatus XrDbMaterial::setReflection(const XrGiMaterialMap& map) { return checkedMap(reflectionMap_, map); }
Xr::ErrorStatus XrDbMaterial::setBump(const XrGiMaterialMap& map) { return checkedMap(bumpMap_, map); }

void XrDbMaterial::opacity(double& percentage, XrGiMaterialMap& map) const {
    percentage = opacity_;
    map = opacityMap_;
}

Xr::ErrorStatus XrDbMaterial::setOpacity(double percentage, const XrGiMaterialMap& map) {
    // checkedMap asks again, but asking here makes a closed material answer eNotOpenForWrite even
    // when the percentage is also out of range.
    if (!assertWriteEnabled()) return Xr::eNotOpenForWrite;
    if (!inRange(percentage, 0.0, 1.0)) return Xr::eInvalidInput;
    // The map goes first because it can still be refused or run out of memory; the percentage is
    // written only after it was taken.
    if (Xr::ErrorStatus es = checkedMap(opacityMap_, map); es != Xr::eOk) return es;
    opacity_ = percentage;
    return Xr::eOk;
}

void XrDbMaterial::refraction(double& index, XrGiMaterialMap& map) const {
    index = refraction_;
    map = refractionMap_;
}

Xr::ErrorStatus XrDbMaterial::setRefraction(double index, const XrGiMaterialMap& map) {
    if (!assertWriteEnabled()) return Xr::eNotOpenForWrite;
    // Both ends are allowed: 1.0, the default, passes and 0.99 is refused.
    if (!inRange(index, 1.0, 5.0)) return Xr::eInvalidInput;
    if (Xr::ErrorStatus es = checkedMap(refractionMap_, map); es != Xr::eOk) return es;
    refraction_ = index;
    return Xr::eOk;
}

namespace {
// The caller passes in the result of its own write check, which is reported ahead of a bad value.
// A refused value leaves the field alone: for a 0 to 1000 scale, 1000 is stored and 1000.5 is not.
Xr::ErrorStatus setRanged(bool writable, double& field, double value, double low, double high) {
    if (!writable) return Xr::eNotOpenForWrite;
    if (!inRange(value, low, high)) return Xr::eInvalidInput;
    field = value;
    return Xr::eOk;
}
}  // namespace

Xr::ErrorStatus XrDbMaterial::setTranslucence(double v) { return setRanged(assertWriteEnabled(), translucence_, v, 0, 1); }
Xr::ErrorStatus XrDbMaterial::setSelfIllumination(double v) {
    return setRanged(assertWriteEnabled(), selfIllumination_, v, 0, 1);
}
Xr::ErrorStatus XrDbMaterial::setColorFactor(double v) { return setRanged(assertWriteEnabled(), colorFactor_, v, 0, 1); }
Xr::ErrorStatus XrDbMaterial::setLuminance(double v) {
    // The infinite upper end means no limit, yet infinity itself is refused by the finite test in
    // inRange.
    return setRanged(assertWriteEnabled(), luminance_, v, 0, HUGE_VAL);
}
Xr::ErrorStatus XrDbMaterial::setColorBleedScale(double v) {
    return setRanged(assertWriteEnabled(), colorBleed_, v, 0, kMaxScale);
}
Xr::ErrorStatus XrDbMaterial::setIndirectBumpScale(double v) {
    return setRanged(assertWriteEnabled(), indirectBump_, v, 0, kMaxScale);
}
Xr::ErrorStatus XrDbMaterial::setReflectanceScale(double v) {
    return setRanged(assertWriteEnabled(), reflectance_, v, 0, kMaxScale);
}
Xr::ErrorStatus XrDbMaterial::setTransmittanceScale(double v) {
    return setRanged(assertWriteEnabled(), transmittance_, v, 0, kMaxScale);
}

Xr::ErrorStatus XrDbMaterial::setLuminanceMode(int mode) {
    if (!assertWriteEnabled()) return Xr::eNotOpenForWrite;
    luminanceMode_ = mode;
    return Xr::eOk;
}

Xr::ErrorStatus XrDbMaterial::setTwoSided(bool on) {
    if (!assertWriteEnabled()) return Xr::eNotOpenForWrite;
    twoSided_ = on;
    return Xr::eOk;
}

// Replaces both blocks and the name together; a block not passed in is dropped, not kept.
Xr::ErrorStatus XrDbMaterial::setBlobs(const void* first, long firstSize, const void* second, long secondSize,
                                       const wchar_t* name) {
    if (!assertWriteEnabled()) return Xr::eNotOpenForWrite;
    // A null pointer with size 0 is valid and means no block.
    if (firstSize < 0 || secondSize < 0 || (!first && firstSize > 0) || (!second && secondSize > 0))
        return Xr::eInvalidInput;
    Blob a, b;
    std::wstring n;
    try {
        // Without a first block the second block and the name are ignored, even if given, and the
        // call still succeeds.
        if (first) {
            // Presence is kept apart from the bytes: a non-null first pointer with size 0 gives a
            // block that exists but is empty. A second block of size 0 counts as absent.
            a.present = true;
            a.bytes.assign(static_cast<const std::uint8_t*>(first), static_cast<const std::uint8_t*>(first) + firstSize);
            n = name ? name : L"";
            if (second && secondSize > 0) {
                b.present = true;
                b.bytes.assign(static_cast<const std::uint8_t*>(second),
                               static_cast<const std::uint8_t*>(second) + secondSize);
            }
        }
    } catch (...) {
        return Xr::eOutOfMemory;
    }
    // Everything that allocates is done, so the material changes as a whole or, on an earlier
    // return, not at all.
    first_ = std::move(a);
    second_ = std::move(b);
    blobName_.swap(n);
    return Xr::eOk;
}

Xr::ErrorStatus xrdbGetMaterialBlob(const XrDbMaterial* material, int which, void** data, long* size, wchar_t** name) {
    // Outputs are cleared before the arguments are checked, so after any failure the caller finds
    // null and 0, not stale values.
    if (name) *name = nullptr;
    if (data) *data = nullptr;
    if (size) *size = 0;
    if (!material || (which != 0 && which != 1) || !data || !size) return Xr::eInvalidInput;
    const XrDbMaterial::Blob& blob = material->blob(which);
    // Absent differs from empty: an empty block gets past this line and answers eOk with null data
    // and size 0.
    if (!blob.present) return Xr::eKeyNotFound;
    void* copy = nullptr;
    if (!blob.bytes.empty()) {
        copy = xrHeapAlloc(blob.bytes.size());
        if (!copy) return Xr::eOutOfMemory;
        std::memcpy(copy, blob.bytes.data(), blob.bytes.size());
    }
    // The name belongs to the first block; asking for it with the second leaves it null.
    if (name && which == 0) {
        const std::wstring& text = material->blobName();
        // Room for the terminator too: a name of 4 characters takes 5 wide characters.
        auto* n = static_cast<wchar_t*>(xrHeapAlloc((text.size() + 1) * sizeof(wchar_t)));
        if (!n) {
            // The outputs are not set yet, so the caller could never free this copy.
            xrHeapFree(copy);
            return Xr::eOutOfMemory;
        }
        std::wmemcpy(n, text.c_str(), text.size() + 1);
        *name = n;
    }
    *data = copy;
    *size = static_cast<long>(blob.bytes.size());
    return Xr::eOk;
}

Xr::ErrorStatus xrdbSetMaterialBlob(XrDbMaterial* material, const void* first, long firstSize, const void* second,
                                    long secondSize, const wchar_t* name) {
    // Only the null material is handled here; write access and sizes are checked by setBlobs.
    if (!material) return Xr::eInvalidInput;
    return material->setBlobs(first, firstSize, second, secondSize, name);
}
