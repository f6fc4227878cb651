/*
 * Writes a tool's settings to the "Light" element and reads them back. Both directions go through
 * the property list by position: the general range first, then the target flag, then photometry
 * and the area shadow, which have their own functions. tool_io connects these parts to the tool's
 * property calls. A load runs inside the tool's all_or_nothing and resets the settings before
 * reading, while a save has no such wrapper and writes straight into the node it is given.
 */
#include "lights_tool_format.h"

#include "com/com_ptr.h"
#include "com/hresult.h"
#include "com/owners.h"
#include "lights_tool.h"
#include "common/markup_limits.h"
#include "tools/tool_properties.h"
#include "tools/tool_xml.h"

namespace lights_tool_format {

namespace {

constexpr const wchar_t* kLightElement = L"Light";

// The result of QueryInterface is not looked at: callers test the node, which stays null for null
// data or an object that is no DOM node.
com::com_ptr<IXMLDOMNode> dom_node(IUnknown* data) {
    com::com_ptr<IXMLDOMNode> node;
    if (data) data->QueryInterface(IID_IXMLDOMNode, node.put_void());
    return node;
}

const tool_property* listed(CLightsTool& tool, int position) {
    // The list is built on first use, so get and put work before anything else has asked for it.
    if (tool.property_list().empty()) tool.build_list();
    return tool.property_at(position);
}

}  // namespace

HRESULT tool_io::get(int position, VARIANT* value) const noexcept {
    const tool_property* p = listed(tool, position);
    if (!p) return E_FAIL;
    return tool_invoke::get(tool.self_dispatch(), p->id, value);
}

HRESULT tool_io::put(int position, const VARIANT& value) const noexcept {
    const tool_property* p = listed(tool, position);
    if (!p) return E_FAIL;
    // A put needs the whole property entry, where a get manages with its id.
    return tool_invoke::put(tool.self_dispatch(), *p, value);
}

HRESULT tool_io::put_real(int position, double value) const noexcept {
    VARIANT v;
    V_VT(&v) = VT_R8;
    V_R8(&v) = value;
    return put(position, v);
}

HRESULT save(CLightsTool& tool, IUnknown* data) noexcept {
    if (!data) return E_INVALIDARG;
    return com::guard([&]() -> HRESULT {
        auto node = dom_node(data);
        if (!node) return E_INVALIDARG;
        // save_at looks positions up directly, without the building that tool_io does, so the list
        // must exist by now.
        if (tool.property_list().empty()) tool.build_list();
        auto light = tool_xml::find_or_create_child(node.get(), kLightElement);
        tool_xml::child_elements elements(light.get());
        auto save_at = [&](int position) {
            const tool_property* p = tool.property_at(position);
            if (!p) return;
            auto element = elements.find_or_create(p->name.c_str());
            tool.SavePropertyToXml(element.get(), position);
        };
        for (int position = kFirstGeneral; position <= kLastGeneral; ++position) save_at(position);
        // Position 25 lies outside the general range of 1 to 15 and needs its own call.
        save_at(kHasTarget);
        const tool_io io{tool};
        if (!save_photometry(io, elements)) return E_FAIL;
        if (!save_area_shadow(io, elements)) return E_FAIL;
        return S_OK;
    });
}

HRESULT load(CLightsTool& tool, IUnknown* data) noexcept {
    if (!data) return E_INVALIDARG;
    return tool.all_or_nothing([&]() -> HRESULT {
        auto node = dom_node(data);
        if (!node) return E_FAIL;
        // Checked before anything is read or reset, so oversized data costs no further work.
        if (FAILED(markup_limits::checked(node.get()))) return E_FAIL;
        auto light = tool_xml::find_child(node.get(), kLightElement);
        if (!light) return E_FAIL;
        if (tool.property_list().empty()) tool.build_list();
        lights_tool_settings& s = tool.settings();
        // Properties whose elements are absent end up with their defaults and not with the values
        // from before the load.
        s.reset();
        // Found and loaded; false when absent. A value the property refuses fails the load.
        HRESULT refused = S_OK;
        const tool_xml::child_elements elements(light.get());
        auto load_at = [&](int position) {
            const tool_property* p = tool.property_at(position);
            if (!p) return false;
            auto element = elements.find(p->name.c_str());
            if (!element) return false;
            const HRESULT hr = tool.LoadPropertyFromXml(element.get(), position);
            // Only the first refusal is kept and the loop goes on. The element still counts as
            // found, so a refused target flag does not fall back to the default below.
            if (FAILED(hr) && SUCCEEDED(refused)) refused = hr;
            return true;
        };
        for (int position = kFirstGeneral; position <= kLastGeneral; ++position) load_at(position);
        // Tool data of point lights saved before the setting existed: no target.
        if (!load_at(kHasTarget)) s.has_target = s.light_type != 2;
        if (FAILED(refused)) return E_FAIL;
        const tool_io io{tool};
        if (auto photometry = elements.find(L"Photometry")) {
            if (!load_photometry(io, photometry.get())) return E_FAIL;
            // The command reads this flag: a tool with photometry used in a drawing that is not
            // photometric asks whether to switch units.
            s.photometry_loaded = true;
        } else {
            s.photometry_loaded = false;
        }
        // Comes after the general properties because it depends on the light type.
        return load_area_shadow(io, elements) ? S_OK : E_FAIL;
    });
}

}  // namespace lights_tool_format
