/*
 * Carries a colour between three forms: the XML of a tool, a staging XrCmColor, and the automation
 * object that property values use. The staging colour is the middle step, so XML and automation
 * object are never converted directly into each other. The layer functions store a property value
 * with its "Unspecified" flag and read the flag back.
 */
#include "tool_color_layer.h"

#include <string>

#include "VeloHost.h"
#include "com/com_ptr.h"
#include "com/hresult.h"
#include "com/owners.h"
#include "common/color_objects.h"
#include "tool_xml.h"

namespace tool_color {

namespace {
constexpr size_t kNameCapacity = 512;
}

void save(IXMLDOMNode* element, const XrCmColor& staging) {
    auto trueColor = tool_xml::find_or_create_child(element, L"TrueColor");
    auto value = tool_xml::find_or_create_child(trueColor.get(), L"ColorValue");
    tool_xml::write_int(value.get(), L"Color", static_cast<long>(staging.color()));
    // Empty names get no element, and load turns a missing element back into a null name.
    if (!staging.colorName().empty()) {
        auto name = tool_xml::find_or_create_child(trueColor.get(), L"ColorName");
        tool_xml::write_string(name.get(), L"Color", staging.colorName().c_str());
    }
    if (!staging.bookName().empty()) {
        auto book = tool_xml::find_or_create_child(trueColor.get(), L"ColorBook");
        tool_xml::write_string(book.get(), L"Color", staging.bookName().c_str());
    }
}

// Without "TrueColor" or its "ColorValue", both outputs keep what the caller put in them, so the
// caller's defaults stand.
void load(IXMLDOMNode* element, XrCmColor& staging, long& unspecified) {
    auto trueColor = tool_xml::find_child(element, L"TrueColor");
    if (!trueColor) return;
    auto value = tool_xml::find_child(trueColor.get(), L"ColorValue");
    if (!value) return;
    unspecified = 0;
    tool_xml::read_int(value.get(), L"Unspecified", &unspecified);
    long packed = 0;
    tool_xml::read_int(value.get(), L"Color", &packed);
    // The colour is 32 unsigned bits stored through a signed long: 0xC3000007 is written as
    // -1023410169, and this cast restores the same bits.
    staging.setColor(static_cast<std::uint32_t>(packed));
    std::wstring colorName, bookName;
    if (auto name = tool_xml::find_child(trueColor.get(), L"ColorName"))
        tool_xml::read_string(name.get(), L"Color", kNameCapacity, &colorName);
    if (auto book = tool_xml::find_child(trueColor.get(), L"ColorBook"))
        tool_xml::read_string(book.get(), L"Color", kNameCapacity, &bookName);
    staging.setNames(colorName.empty() ? nullptr : colorName.c_str(), bookName.empty() ? nullptr : bookName.c_str());
}

// `out` is null on every failure once the pointer itself is accepted, because the object is
// detached into it only after all the calls have succeeded. On success the caller owns the
// reference.
HRESULT make_object(const XrCmColor& staging, bool with_names, IDispatch** out) noexcept {
    if (!out) return E_POINTER;
    *out = nullptr;
    return com::guard([&]() -> HRESULT {
        com::com_ptr<IVeloXrCmColor> color;
        if (FAILED(color_objects::create(IID_IVeloXrCmColor, color.put_void())) || !color) return E_FAIL;
        RETURN_IF_FAILED(color->put_EntityColor(static_cast<long>(staging.color())));
        if (with_names) {
            auto colorName = com::make_bstr(staging.colorName());
            auto bookName = com::make_bstr(staging.bookName());
            RETURN_IF_FAILED(color->SetNames(colorName.get(), bookName.get()));
        }
        *out = color.detach();
        return S_OK;
    });
}

// Accepts only a non-null VT_DISPATCH whose object offers the colour interface.
HRESULT from_variant(const VARIANT* value, XrCmColor& staging) noexcept {
    if (!value || V_VT(value) != VT_DISPATCH || !V_DISPATCH(value)) return E_FAIL;
    return com::guard([&]() -> HRESULT {
        com::com_ptr<IVeloXrCmColor> color;
        if (FAILED(V_DISPATCH(value)->QueryInterface(IID_IVeloXrCmColor, color.put_void())) || !color) return E_FAIL;
        long packed = 0;
        com::unique_bstr colorName, bookName;
        RETURN_IF_FAILED(color->get_EntityColor(&packed));
        RETURN_IF_FAILED(color->get_ColorName(colorName.put()));
        RETURN_IF_FAILED(color->get_BookName(bookName.put()));
        // Reached only when the value and both names have been read, so a failing getter leaves
        // the staging colour unchanged.
        staging.setColor(static_cast<std::uint32_t>(packed));
        staging.setNames(colorName.get(), bookName.get());
        return S_OK;
    });
}

}  // namespace tool_color

namespace tool_layer {

void save(IXMLDOMNode* element, long unspecified, const VARIANT& value) {
    tool_xml::write_int(element, L"Unspecified", unspecified);
    tool_xml::write_value(element, L"PropertyValue", value);
}

// The flag is reset first, so an element without the attribute counts as specified.
void load_flag(IXMLDOMNode* element, long& unspecified) {
    unspecified = 0;
    tool_xml::read_int(element, L"Unspecified", &unspecified);
}

}  // namespace tool_layer
