// The inner part of a tool (IOPMPropertyExtensionImpl): the Properties-palette answers over the
// tool's property map, and the command wrapper the tool hands to the tool-palette service. None
// of its interfaces is reachable through the tool's QueryInterface.
#pragma once
#include <windows.h>
#include <ocidl.h>

#include "com/hresult.h"
#include "com/part.h"
#include "common/palette_support.h"
#include "opm/XrOpmInterfaces.h"
#include "opm/XrOpmTables.h"
#include "tc/XrTcToolInterfaces.h"

namespace tool_inner {

// The part answers the plain categorize interface and no filter; the tool's property map says
// what is editable; its names, categories and choices are the tool's own answers.
inline constexpr palette_rules kRules{
    .categories = palette_rules::categorize::plain,
    .editable = palette_rules::editability::property_map,
    .grouping_checks_output = true,
    .filterable = false,
};

}  // namespace tool_inner

template <class T>
class IOPMPropertyExtensionImpl
    : public com::part<IOPMPropertyExtensionImpl<T>, com::part_query::own_only,
                       palette_support<IOPMPropertyExtensionImpl<T>, tool_inner::kRules>, IVeloCommandWrapper> {
    using base = com::part<IOPMPropertyExtensionImpl<T>, com::part_query::own_only,
                           palette_support<IOPMPropertyExtensionImpl<T>, tool_inner::kRules>, IVeloCommandWrapper>;
    using engine = palette_support<IOPMPropertyExtensionImpl<T>, tool_inner::kRules>;
    static constexpr com::qi_entry command_entries[] = {
        com::entry<IOPMPropertyExtensionImpl, IVeloCommandWrapper>(),
        {},
    };

public:
    // The part's identity is its categorize interface.
    static inline const com::qi_entry interface_map[] = {
        com::entry<IOPMPropertyExtensionImpl, ICategorizeProperties>(),
        com::chain<IOPMPropertyExtensionImpl, IOPMPropertyExtensionImpl>(
            engine::template palette_entries<IOPMPropertyExtensionImpl, command_entries>),
    };

    // `tool` owns the part; its IUnknown counts the part's references.
    explicit IOPMPropertyExtensionImpl(T* tool) noexcept : base(static_cast<IVeloTool*>(tool)), tool_(tool) {}

    // The tool's tables: its property map (the part answers no property display).
    static const palette_tables& palette() { return T::palette(); }

    // ---- The palette answers the tool gives; E_NOTIMPL from its choices: the property map answers. ----
    HRESULT palette_display_name(DISPID id, BSTR* name) { return tool_->tool_display_name(id, name); }
    HRESULT palette_category_of(DISPID id, PROPCAT* category) { return tool_->tool_category_of(id, category); }
    HRESULT palette_category_name(PROPCAT category, LCID, BSTR* name) { return tool_->tool_category_name(category, name); }
    HRESULT visibility_steps(DISPID id, BOOL* show) { return tool_->tool_show_property(id, show); }
    HRESULT palette_choices(DISPID id, CALPOLESTR* strings, CADWORD* cookies) {
        return map_notimpl(tool_->tool_predefined_strings(id, strings, cookies));
    }
    HRESULT palette_choice_value(DISPID id, DWORD cookie, VARIANT* value) {
        return map_notimpl(tool_->tool_predefined_value(id, cookie, value));
    }

    // Tools have no sub-rows.
    HRESULT element_value(DISPID, DWORD, VARIANT* value) noexcept { return value ? E_NOTIMPL : E_POINTER; }
    HRESULT set_element_value(DISPID, DWORD, const VARIANT&) noexcept { return S_OK; }

    // IVeloCommandWrapper
    STDMETHOD(RunCommand)() noexcept override {
        return com::guard([&] { return tool_->run_command(); });
    }
    STDMETHOD(Operation2)() noexcept override {
        return com::guard([] { return E_NOTIMPL; });
    }

private:
    static HRESULT map_notimpl(HRESULT hr) noexcept { return hr == E_NOTIMPL ? S_FALSE : hr; }

    // A plain pointer back to the owner. A counted reference would make the tool keep itself
    // alive, since the part lives inside the tool's own lifetime.
    T* tool_;
};
