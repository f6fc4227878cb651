// The inner part of a tool (IOPMPropertyExtensionImpl): the Properties-palette answers over the
// tool's property map, and the command wrapper the tool hands to the tool-palette service. None
// of its interfaces is reachable through the tool's QueryInterface.
#pragma once
#include <windows.h>
#include <ocidl.h>

#include "com/hresult.h"
#include "com/part.h"
#include "common/camera_resources.h"
#include "opm/XrOpmInterfaces.h"
#include "opm/XrOpmTables.h"
#include "tc/XrTcToolInterfaces.h"

// Answers the Properties palette on behalf of a tool and forwards a palette command to it. Calls
// take one of two routes: category, display name, visibility and the command go to a member of the
// tool, while editability, display string and property page are read from the static
// T::property_map(). The predefined choices combine both routes, asking the tool first and the map
// second. T must supply the tool_ members, map_predefined_strings, run_command and property_map,
// and must convert to IVeloTool. The part holds no state besides the pointer to its tool.
template <class T>
class IOPMPropertyExtensionImpl
    : public com::part<IOPMPropertyExtensionImpl<T>, com::part_query::own_only, ICategorizeProperties,
                       IPerPropertyBrowsing, IOPMPropertyExtension, IOPMPropertyExpander, IVeloCommandWrapper> {
    using base = com::part<IOPMPropertyExtensionImpl<T>, com::part_query::own_only, ICategorizeProperties,
                           IPerPropertyBrowsing, IOPMPropertyExtension, IOPMPropertyExpander, IVeloCommandWrapper>;

public:
    // An interface added to the part has to be named in the base class list, in the base alias and
    // in this table; the empty entry stays last.
    static inline const com::qi_entry interface_map[] = {
        com::entry<IOPMPropertyExtensionImpl, ICategorizeProperties>(),
        com::entry<IOPMPropertyExtensionImpl, IPerPropertyBrowsing>(),
        com::entry<IOPMPropertyExtensionImpl, IOPMPropertyExtension>(),
        com::entry<IOPMPropertyExtensionImpl, IOPMPropertyExpander>(),
        com::entry<IOPMPropertyExtensionImpl, IVeloCommandWrapper>(),
        {},
    };

    // `tool` owns the part; its IUnknown counts the part's references.
    explicit IOPMPropertyExtensionImpl(T* tool) noexcept : base(static_cast<IVeloTool*>(tool)), tool_(tool) {}

    // ICategorizeProperties
    STDMETHOD(MapPropertyToCategory)(DISPID id, PROPCAT* category) noexcept override {
        // The method is noexcept, so an exception that left it would end the process; calls into
        // the tool therefore run inside com::guard.
        return com::guard([&] { return tool_->tool_category_of(id, category); });
    }
    STDMETHOD(GetCategoryName)(PROPCAT category, LCID, BSTR* name) noexcept override {
        return com::guard([&] { return tool_->tool_category_name(category, name); });
    }

    // IOPMPropertyExtension
    STDMETHOD(GetDisplayName)(DISPID id, BSTR* name) noexcept override {
        return com::guard([&] { return tool_->tool_display_name(id, name); });
    }
    STDMETHOD(Editable)(DISPID id, BOOL* editable) noexcept override {
        return XrOpmEditable(T::property_map(), id, editable);
    }
    STDMETHOD(ShowProperty)(DISPID id, BOOL* show) noexcept override {
        return com::guard([&] { return tool_->tool_show_property(id, show); });
    }

    // IPerPropertyBrowsing: the tool's own choices, else the property map's.
    STDMETHOD(GetDisplayString)(DISPID id, BSTR* text) noexcept override {
        return XrOpmGetDisplayString(T::property_map(), id, text);
    }
    STDMETHOD(MapPropertyToPage)(DISPID id, CLSID* page) noexcept override {
        return XrOpmMapPropertyToPage(T::property_map(), id, page);
    }
    STDMETHOD(GetPredefinedStrings)(DISPID id, CALPOLESTR* strings, CADWORD* cookies) noexcept override {
        // S_FALSE and E_NOTIMPL both mean that the tool has no list of its own for this id, and
        // only these two lead to the map. Any other result, a real failure such as E_OUTOFMEMORY
        // included, goes back to the caller as it is.
        return com::guard([&]() -> HRESULT {
            HRESULT hr = tool_->tool_predefined_strings(id, strings, cookies);
            return hr == S_FALSE || hr == E_NOTIMPL ? tool_->map_predefined_strings(id, strings, cookies) : hr;
        });
    }
    STDMETHOD(GetPredefinedValue)(DISPID id, DWORD cookie, VARIANT* value) noexcept override {
        return com::guard([&]() -> HRESULT {
            // The same two results lead to the map as in GetPredefinedStrings. The rules must stay
            // alike, because a cookie handed out by one source has to be looked up in that same
            // source.
            HRESULT hr = tool_->tool_predefined_value(id, cookie, value);
            return hr == S_FALSE || hr == E_NOTIMPL ? XrOpmGetPredefinedValue(T::property_map(), id, cookie, value) : hr;
        });
    }

    // IOPMPropertyExpander: tools have no sub-rows.
    STDMETHOD(GetElementValue)(DISPID, DWORD, VARIANT* value) noexcept override { return value ? E_NOTIMPL : E_POINTER; }
    // Accepts the value and drops it, so a caller sees success although nothing in the tool
    // changes.
    STDMETHOD(SetElementValue)(DISPID, DWORD, VARIANT) noexcept override { return S_OK; }
    // Success here leaves both lists as the caller passed them in; nothing is allocated or
    // counted.
    STDMETHOD(GetElementStrings)(DISPID, CALPOLESTR* strings, CADWORD* cookies) noexcept override {
        return strings && cookies ? S_OK : E_POINTER;
    }
    STDMETHOD(GetElementGrouping)(DISPID, short* grouping) noexcept override { return grouping ? E_NOTIMPL : E_POINTER; }
    STDMETHOD(GetGroupCount)(DISPID, long* count) noexcept override { return count ? E_NOTIMPL : E_POINTER; }

    // IVeloCommandWrapper
    STDMETHOD(RunCommand)() noexcept override {
        return com::guard([&] { return tool_->run_command(); });
    }
    STDMETHOD(Operation2)() noexcept override { return E_NOTIMPL; }

private:
    // A plain pointer back to the owner. A counted reference would make the tool keep itself
    // alive, since the part lives inside the tool's own lifetime.
    T* tool_;
};
