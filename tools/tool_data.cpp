/*
 * Walks a tool's property list against the children of "Tool" and hands each matching element,
 * with its 1-based position, to a step the caller supplies. load and reload share load_where and
 * differ only in their test of positions; save makes the elements that are not there yet. The
 * steps read and write the values, and a loading step can call element_value for an ordinary one.
 * Nothing is kept between calls.
 */
#include "tool_data.h"

#include <algorithm>
#include <string>

#include "com/com_ptr.h"
#include "com/hresult.h"
#include "com/owners.h"
#include "resource_reference.h"
#include "common/markup_limits.h"
#include "tool_xml.h"

namespace tool_data {

namespace {

constexpr const wchar_t* kToolElement = L"Tool";
constexpr size_t kSourceCapacity = 260;

com::com_ptr<IXMLDOMNode> dom_node(IUnknown* data) {
    com::com_ptr<IXMLDOMNode> node;
    if (data) data->QueryInterface(IID_IXMLDOMNode, node.put_void());
    return node;
}

template <class Wanted>
HRESULT load_where(IUnknown* data, const std::vector<tool_property>& list, Wanted&& wanted,
                   const property_step& load_property) noexcept {
    return com::guard([&]() -> HRESULT {
        auto node = dom_node(data);
        if (!node) return E_INVALIDARG;
        // Checked before the search for "Tool", so that oversized markup is refused while no
        // property has changed yet.
        RETURN_IF_FAILED(markup_limits::checked(node.get()));
        auto tool = tool_xml::find_child(node.get(), kToolElement);
        if (!tool) return S_OK;
        const tool_xml::child_elements elements(tool.get());
        for (size_t i = 0; i < list.size(); ++i) {
            // Positions count from 1: with reload positions {2, 5} only list[1] and list[4] are
            // looked up, and an empty span loads nothing.
            const int position = static_cast<int>(i) + 1;
            if (!wanted(position)) continue;
            if (auto element = elements.find(list[i].name.c_str()))
                RETURN_IF_FAILED(load_property(element.get(), position));
        }
        return S_OK;
    });
}

}  // namespace

HRESULT save(IUnknown* data, const std::vector<tool_property>& list, const property_step& save_property) noexcept {
    return com::guard([&]() -> HRESULT {
        auto node = dom_node(data);
        if (!node) return E_INVALIDARG;
        auto tool = tool_xml::find_or_create_child(node.get(), kToolElement);
        tool_xml::child_elements elements(tool.get());
        for (size_t i = 0; i < list.size(); ++i) {
            auto element = elements.find_or_create(list[i].name.c_str());
            save_property(element.get(), static_cast<int>(i) + 1);
        }
        return S_OK;
    });
}

HRESULT load(IUnknown* data, const std::vector<tool_property>& list, const property_step& load_property) noexcept {
    return load_where(data, list, [](int) { return true; }, load_property);
}

HRESULT reload(IUnknown* data, const std::vector<tool_property>& list, std::span<const int> positions,
               const property_step& load_property) noexcept {
    return load_where(
        data, list, [&](int p) { return std::find(positions.begin(), positions.end(), p) != positions.end(); },
        load_property);
}

void element_value(IXMLDOMNode* element, VARIANT* value) {
    // VariantClear releases the old content, so the variant must be initialised on entry.
    VariantClear(value);
    if (tool_xml::read_attribute(element, L"PropertyValue", value)) return;
    long resource = 0;
    std::wstring source;
    if (!tool_xml::read_int(element, L"resource", &resource) ||
        !tool_xml::read_string(element, L"src", kSourceCapacity, &source))
        return;
    std::wstring text;
    if (!load_referenced_string(source.c_str(), static_cast<UINT>(resource), text)) return;
    // The type is set after the string: were make_bstr to throw, the variant would not claim a
    // string it does not hold.
    V_BSTR(value) = com::make_bstr(text).release();
    V_VT(value) = VT_BSTR;
}

}  // namespace tool_data
