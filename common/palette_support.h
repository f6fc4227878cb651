// The Properties-palette side of a class, over its tables (palette_tables.h). The class derives
// from palette_support<Derived, Rules> (Rules: how its answers differ from the usual ones,
// kUsualPaletteRules when they do not), puts the palette interfaces in its interface map with
//
//   com::chain<Derived, Derived>(palette_support<Derived, Rules>::palette_entries<Base, Base::list>)
//
// (the palette's list then goes on with a list written for Base, a base class of Derived), and brings:
//
//   static const palette_tables& palette();
//   HRESULT visibility_steps(DISPID, BOOL* show);        // may only clear the caller's flag
//   HRESULT editable_steps(DISPID, BOOL* editable);      // the same; not with editability::property_map
//   HRESULT filtering_steps(DISPID, BOOL* allow);        // AllowPropertyFiltering (with filterable); allow not null
//   HRESULT element_value(DISPID, DWORD cookie, VARIANT*) noexcept;        // sub-row values
//   HRESULT set_element_value(DISPID, DWORD cookie, const VARIANT&) noexcept;
//
// and, for choices with conditions, hides the engine's choice_state, read_choice_state and
// choice_applies (no state, every condition applies). A class that answers names, categories,
// pages or choices from elsewhere (a tool, from its hooks) hides the palette_* answers below.
//
// Texts are read from the camera resource library, made current for each answer.
#pragma once
#include <windows.h>
#include <ocidl.h>

#include <array>
#include <string>
#include <vector>

#include "camera_resources.h"
#include "com/hresult.h"
#include "com/object.h"
#include "opm/XrOpmInterfaces.h"
#include "opm/XrOpmTables.h"
#include "palette_answers.h"
#include "palette_lists.h"
#include "palette_tables.h"

template <class Derived, const palette_rules& Rules = kUsualPaletteRules>
class palette_support : public IOPMPropertyExtension,
                        public ICategorizeProperties,
                        public IXrPiCategorizeProperties,
                        public IPerPropertyBrowsing,
                        public IOPMPropertyExpander,
                        public IXrPiPropertyDisplay,
                        public IFilterableProperty {
public:
    // The palette interfaces for the class's interface map, then `next` (a list written for B).
    template <class B, const com::qi_entry* next>
    static constexpr auto palette_entry_list() noexcept {
        constexpr bool extended = Rules.categories == palette_rules::categorize::extended;
        std::array<com::qi_entry, 5 + (extended ? 1 : 0) + (Rules.filterable ? 1 : 0)> list{};
        size_t i = 0;
        list[i++] = com::entry<Derived, IOPMPropertyExtension>();
        if constexpr (extended) list[i++] = com::entry<Derived, IXrPiCategorizeProperties>();
        else list[i++] = com::entry<Derived, ICategorizeProperties>();
        list[i++] = com::entry<Derived, IPerPropertyBrowsing>();
        list[i++] = com::entry<Derived, IOPMPropertyExpander>();
        if constexpr (extended) list[i++] = com::entry<Derived, IXrPiPropertyDisplay>();
        if constexpr (Rules.filterable) list[i++] = com::entry<Derived, IFilterableProperty>();
        list[i] = com::chain<Derived, B>(next);
        return list;
    }
    template <class B, const com::qi_entry* next>
    static constexpr auto palette_entry_array = palette_entry_list<B, next>();
    template <class B, const com::qi_entry* next>
    static constexpr const com::qi_entry* palette_entries = palette_entry_array<B, next>.data();

    // IOPMPropertyExtension
    STDMETHOD(GetDisplayName)(DISPID id, BSTR* name) noexcept override {
        return com::guard([&] { return derived().palette_display_name(id, name); });
    }
    STDMETHOD(Editable)(DISPID id, BOOL* editable) noexcept override {
        return com::guard([&] {
            if constexpr (Rules.editable == palette_rules::editability::property_map)
                return XrOpmEditable(map(), id, editable);
            else
                return derived().editable_steps(id, editable);
        });
    }
    STDMETHOD(ShowProperty)(DISPID id, BOOL* show) noexcept override {
        return com::guard([&] { return derived().visibility_steps(id, show); });
    }

    // ICategorizeProperties, IXrPiCategorizeProperties: the map's host categories, then the class's own.
    STDMETHOD(MapPropertyToCategory)(DISPID id, PROPCAT* category) noexcept override {
        return com::guard([&] { return derived().palette_category_of(id, category); });
    }
    STDMETHOD(GetCategoryName)(PROPCAT category, LCID lcid, BSTR* name) noexcept override {
        return com::guard([&] { return derived().palette_category_name(category, lcid, name); });
    }
    STDMETHOD(GetCategoryDescription)(PROPCAT category, LCID lcid, BSTR* description) noexcept override {
        return com::guard([&] { return derived().palette_category_description(category, lcid, description); });
    }
    STDMETHOD(GetCategoryWeight)(PROPCAT category, long* weight) noexcept override {
        return com::guard([&] { return derived().palette_category_weight(category, weight); });
    }
    STDMETHOD(GetParentCategory)(PROPCAT category, PROPCAT* parent) noexcept override {
        return com::guard([&] { return derived().palette_parent_category(category, parent); });
    }
    STDMETHOD(GetUniqueID)(BSTR* id) noexcept override {
        return com::guard([&] { return derived().palette_unique_id(id); });
    }
    STDMETHOD(GetCommandButtons)(PROPCAT category, VARIANT* buttons) noexcept override {
        return com::guard([&] { return derived().palette_command_buttons(category, buttons); });
    }

    // IPerPropertyBrowsing: the class's choices first, the map's defaults for other rows.
    STDMETHOD(GetDisplayString)(DISPID id, BSTR* text) noexcept override {
        return com::guard([&] { return derived().palette_display_string(id, text); });
    }
    STDMETHOD(MapPropertyToPage)(DISPID id, CLSID* page) noexcept override {
        return com::guard([&] { return derived().palette_page_of(id, page); });
    }
    STDMETHOD(GetPredefinedStrings)(DISPID id, CALPOLESTR* strings, CADWORD* cookies) noexcept override {
        return com::guard([&]() -> HRESULT {
            camera_resources_scope texts;
            const HRESULT hr = derived().palette_choices(id, strings, cookies);
            if (hr != S_FALSE) return hr;
            return XrOpmGetPredefinedStrings(camera_resource_library(), map(), id, strings, cookies);
        });
    }
    STDMETHOD(GetPredefinedValue)(DISPID id, DWORD cookie, VARIANT* value) noexcept override {
        return com::guard([&]() -> HRESULT {
            camera_resources_scope texts;
            const HRESULT hr = derived().palette_choice_value(id, cookie, value);
            return hr == S_FALSE ? XrOpmGetPredefinedValue(map(), id, cookie, value) : hr;
        });
    }

    // IOPMPropertyExpander: X, Y, Z sub-rows of the point properties.
    STDMETHOD(GetElementValue)(DISPID id, DWORD cookie, VARIANT* value) noexcept override {
        return com::guard([&]() -> HRESULT {
            if constexpr (Rules.engine_checks_sub_rows) {
                if (!value) return E_POINTER;
                if (!Derived::palette().sub_rows_of(id)) return S_OK;
                if (cookie > 2) return E_INVALIDARG;
            }
            return derived().element_value(id, cookie, value);
        });
    }
    STDMETHOD(SetElementValue)(DISPID id, DWORD cookie, VARIANT value) noexcept override {
        return com::guard([&]() -> HRESULT {
            if constexpr (Rules.engine_checks_sub_rows) {
                if (!Derived::palette().sub_rows_of(id)) return S_OK;
                if (cookie > 2) return E_INVALIDARG;
            }
            return derived().set_element_value(id, cookie, value);
        });
    }
    STDMETHOD(GetElementStrings)(DISPID id, CALPOLESTR* strings, CADWORD* cookies) noexcept override {
        return com::guard([&]() -> HRESULT {
            if (!strings || !cookies) return E_POINTER;
            const palette_sub_rows* rows = Derived::palette().sub_rows_of(id);
            if (!rows) return S_OK;  // no sub-rows: the caller's lists stay as they are
            camera_resources_scope texts;
            return hand_out_list({{text(rows->x), 0}, {text(rows->y), 1}, {text(rows->z), 2}}, strings, cookies);
        });
    }
    STDMETHOD(GetElementGrouping)(DISPID, short* grouping) noexcept override {
        return com::guard([&] { return Rules.grouping_checks_output && !grouping ? E_POINTER : E_NOTIMPL; });
    }
    STDMETHOD(GetGroupCount)(DISPID, long* count) noexcept override {
        return com::guard([&] { return Rules.grouping_checks_output && !count ? E_POINTER : E_NOTIMPL; });
    }

    // IXrPiPropertyDisplay
    STDMETHOD(GetCustomPropertyCtrl)(VARIANT id, LCID lcid, BSTR* progId) noexcept override {
        return com::guard(
            [&] { return XrOpmGetCustomPropertyCtrl(property_display_.data(), id, static_cast<long>(lcid), progId); });
    }
    STDMETHOD(GetPropertyIcon)(VARIANT id, IUnknown** icon) noexcept override {
        return com::guard([&] {
            camera_resources_scope texts;
            return XrOpmGetPropertyIcon(camera_resource_library(), property_display_.data(), id, icon);
        });
    }
    STDMETHOD(GetPropTextColor)(VARIANT id, OLE_COLOR* color) noexcept override {
        return com::guard([&] { return XrOpmGetPropTextColor(property_display_.data(), id, color); });
    }
    STDMETHOD(IsFullView)(VARIANT id, VARIANT_BOOL* fullView, DWORD* integralHeight) noexcept override {
        return com::guard([&] { return XrOpmIsPropFullView(property_display_.data(), id, fullView, integralHeight); });
    }
    STDMETHOD(GetPropertyWeight)(VARIANT id, long* weight) noexcept override {
        return com::guard([&] { return XrOpmGetPropertyWeight(property_display_.data(), id, weight); });
    }

    // IFilterableProperty
    STDMETHOD(AllowPropertyFiltering)(DISPID id, int, BOOL* allow) noexcept override {
        return com::guard([&]() -> HRESULT {
            if constexpr (!Rules.filterable) {
                return E_NOTIMPL;
            } else {
                if (!allow) return E_POINTER;
                return derived().filtering_steps(id, allow);
            }
        });
    }

    // ---- Answers a class may hide (public, same names) to answer for itself. ----
    HRESULT palette_display_name(DISPID id, BSTR* name) {
        return palette_answers::display_name(Derived::palette(), Rules.display_names, id, name);
    }
    HRESULT palette_category_of(DISPID id, PROPCAT* category) { return XrOpmMapPropertyToCategory(map(), id, category); }
    HRESULT palette_category_name(PROPCAT category, LCID lcid, BSTR* name) {
        return palette_answers::category_name(Derived::palette(), Rules.category_names, categories_.data(), category, lcid,
                                              name);
    }
    HRESULT palette_category_description(PROPCAT category, LCID lcid, BSTR* description) {
        camera_resources_scope texts;
        return XrOpmGetCategoryDescription(camera_resource_library(), categories_.data(), category, lcid, description);
    }
    HRESULT palette_category_weight(PROPCAT category, long* weight) {
        return XrOpmGetCategoryWeight(categories_.data(), category, weight);
    }
    HRESULT palette_parent_category(PROPCAT category, PROPCAT* parent) {
        return XrOpmGetParentCategory(categories_.data(), category, parent);
    }
    HRESULT palette_unique_id(BSTR*) { return E_NOTIMPL; }
    HRESULT palette_command_buttons(PROPCAT category, VARIANT* buttons) {
        return XrOpmGetCategoryCommandButtons(command_buttons_.data(), category, buttons);
    }
    HRESULT palette_display_string(DISPID id, BSTR* text) { return XrOpmGetDisplayString(map(), id, text); }
    HRESULT palette_page_of(DISPID id, CLSID* page) { return XrOpmMapPropertyToPage(map(), id, page); }
    // The drop-down of a row and the value of its cookie; S_FALSE: the property map answers.
    HRESULT palette_choices(DISPID id, CALPOLESTR* strings, CADWORD* cookies) {
        typename Derived::choice_state state{};
        RETURN_IF_FAILED(derived().read_choice_state(state));
        const auto applies = [&](int condition) { return derived().choice_applies(state, condition); };
        return palette_answers::choices(Derived::palette(), id, applies, strings, cookies);
    }
    HRESULT palette_choice_value(DISPID id, DWORD cookie, VARIANT* value) {
        if (!value) return E_POINTER;
        return palette_answers::choice_value(Derived::palette(), id, cookie, value);
    }
    // Choices without conditions: no state to read, every entry applies.
    struct choice_state {};
    HRESULT read_choice_state(choice_state&) { return S_OK; }
    bool choice_applies(const choice_state&, int) const noexcept { return true; }

protected:
    // The tables the class keeps for itself, copied from its static ones when it is made.
    palette_support()
        : categories_(Derived::palette().categories.begin(), Derived::palette().categories.end()),
          command_buttons_(Derived::palette().command_buttons.begin(), Derived::palette().command_buttons.end()),
          property_display_(Derived::palette().property_display.begin(), Derived::palette().property_display.end()) {}

    // Reads from whichever resource library is current, so the caller must hold a
    // camera_resources_scope while calling this or choice_text.
    static std::wstring text(unsigned id) { return camera_resources_scope::text(id).str(); }

private:
    Derived& derived() noexcept { return static_cast<Derived&>(*this); }
    static const VELO_OPMPROPMAP_ENTRY* map() noexcept { return Derived::palette().property_map; }

    // The host helpers receive a bare pointer without a length, so the copy has to include the end
    // record of the static table.
    std::vector<CATEGORY_ENTRY> categories_;
    std::vector<CATCMDBTN_ENTRY> command_buttons_;
    std::vector<PER_PROP_DISP_ENTRY> property_display_;
};
