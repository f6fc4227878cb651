// The Properties-palette side of a class, over its tables (palette_tables.h). The class derives
// from palette_support<Derived>, puts the palette interfaces in its interface map with
//
//   com::chain<Derived, Derived>(palette_support<Derived>::palette_entries<Base, Base::list>)
//
// (the palette's list then goes on with a list written for Base, a base class of Derived), and brings:
//
//   static const palette_tables& palette();
//   HRESULT visibility_steps(DISPID, BOOL* show);        // may only clear the caller's flag
//   HRESULT editable_steps(DISPID, BOOL* editable);      // the same
//   HRESULT filtering_steps(DISPID, BOOL* allow);        // AllowPropertyFiltering; allow not null
//   struct choice_state; HRESULT read_choice_state(choice_state&);
//   bool choice_applies(const choice_state&, int condition);
//   HRESULT element_value(DISPID, DWORD cookie, VARIANT*) noexcept;        // sub-row values
//   HRESULT set_element_value(DISPID, DWORD cookie, const VARIANT&) noexcept;
//
// Texts are read from the camera resource library, made current for each answer.
#pragma once
#include <windows.h>
#include <ocidl.h>

#include <string>
#include <vector>

#include "camera_resources.h"
#include "com/hresult.h"
#include "com/object.h"
#include "opm/XrOpmInterfaces.h"
#include "opm/XrOpmTables.h"
#include "palette_lists.h"
#include "palette_tables.h"

template <class Derived>
class palette_support : public IOPMPropertyExtension,
                        public IXrPiCategorizeProperties,
                        public IPerPropertyBrowsing,
                        public IOPMPropertyExpander,
                        public IXrPiPropertyDisplay,
                        public IFilterableProperty {
public:
    // The palette interfaces for the class's interface map, then `next` (a list written for B).
    template <class B, const com::qi_entry* next>
    static constexpr com::qi_entry palette_entries[] = {
        com::entry<Derived, IOPMPropertyExtension>(),
        com::entry<Derived, IXrPiCategorizeProperties>(),
        com::entry<Derived, IPerPropertyBrowsing>(),
        com::entry<Derived, IOPMPropertyExpander>(),
        com::entry<Derived, IXrPiPropertyDisplay>(),
        com::entry<Derived, IFilterableProperty>(),
        com::chain<Derived, B>(next),
    };

    // IOPMPropertyExtension
    STDMETHOD(GetDisplayName)(DISPID id, BSTR* name) noexcept override {
        camera_resources_scope texts;
        return XrOpmGetDisplayName(camera_resource_library(), map(), id, name);
    }
    STDMETHOD(Editable)(DISPID id, BOOL* editable) noexcept override {
        return com::guard([&] { return derived().editable_steps(id, editable); });
    }
    STDMETHOD(ShowProperty)(DISPID id, BOOL* show) noexcept override {
        return com::guard([&] { return derived().visibility_steps(id, show); });
    }

    // IXrPiCategorizeProperties: the map's host categories, then the class's own.
    STDMETHOD(MapPropertyToCategory)(DISPID id, PROPCAT* category) noexcept override {
        return XrOpmMapPropertyToCategory(map(), id, category);
    }
    STDMETHOD(GetCategoryName)(PROPCAT category, LCID lcid, BSTR* name) noexcept override {
        camera_resources_scope texts;
        HRESULT hr = XrOpmGetCategoryName(camera_resource_library(), map(), category, lcid, name);
        if (hr != S_FALSE) return hr;
        return XrOpmGetCategoryName(camera_resource_library(), categories_.data(), category, lcid, name);
    }
    STDMETHOD(GetCategoryDescription)(PROPCAT category, LCID lcid, BSTR* description) noexcept override {
        camera_resources_scope texts;
        return XrOpmGetCategoryDescription(camera_resource_library(), categories_.data(), category, lcid, description);
    }
    STDMETHOD(GetCategoryWeight)(PROPCAT category, long* weight) noexcept override {
        return XrOpmGetCategoryWeight(categories_.data(), category, weight);
    }
    STDMETHOD(GetParentCategory)(PROPCAT category, PROPCAT* parent) noexcept override {
        return XrOpmGetParentCategory(categories_.data(), category, parent);
    }
    STDMETHOD(GetUniqueID)(BSTR*) noexcept override { return E_NOTIMPL; }
    STDMETHOD(GetCommandButtons)(PROPCAT category, VARIANT* buttons) noexcept override {
        return XrOpmGetCategoryCommandButtons(command_buttons_.data(), category, buttons);
    }

    // IPerPropertyBrowsing: the class's choices first, the map's defaults for other rows.
    STDMETHOD(GetDisplayString)(DISPID id, BSTR* text) noexcept override {
        return XrOpmGetDisplayString(map(), id, text);
    }
    STDMETHOD(MapPropertyToPage)(DISPID id, CLSID* page) noexcept override {
        return XrOpmMapPropertyToPage(map(), id, page);
    }
    STDMETHOD(GetPredefinedStrings)(DISPID id, CALPOLESTR* strings, CADWORD* cookies) noexcept override {
        return com::guard([&]() -> HRESULT {
            camera_resources_scope texts;
            typename Derived::choice_state state{};
            RETURN_IF_FAILED(derived().read_choice_state(state));
            bool listed = false;
            palette_list list;
            for (const palette_choice& c : Derived::palette().choices) {
                if (c.id != id) continue;
                listed = true;
                if (c.condition != 0 && !derived().choice_applies(state, c.condition)) continue;
                list.emplace_back(choice_text(c), c.cookie);
            }
            if (!listed) return XrOpmGetPredefinedStrings(camera_resource_library(), map(), id, strings, cookies);
            return hand_out_list(list, strings, cookies);
        });
    }
    STDMETHOD(GetPredefinedValue)(DISPID id, DWORD cookie, VARIANT* value) noexcept override {
        if (!value) return E_POINTER;
        return com::guard([&]() -> HRESULT {
            camera_resources_scope texts;
            const palette_choice* first = nullptr;
            for (const palette_choice& c : Derived::palette().choices) {
                if (c.id != id) continue;
                if (!first) first = &c;
                if (c.cookie == cookie && c.form != choice_form::list_only) return text_value(choice_text(c), value);
            }
            if (!first || first->form == choice_form::list_only) return XrOpmGetPredefinedValue(map(), id, cookie, value);
            switch (first->form) {
            case choice_form::number: return text_value(std::to_wstring(cookie), value);
            case choice_form::text_or_fail: return E_FAIL;
            case choice_form::text:
            case choice_form::list_only: break;
            }
            return text_value(L"", value);
        });
    }

    // IOPMPropertyExpander: X, Y, Z sub-rows of the point properties.
    STDMETHOD(GetElementValue)(DISPID id, DWORD cookie, VARIANT* value) noexcept override {
        return derived().element_value(id, cookie, value);
    }
    STDMETHOD(SetElementValue)(DISPID id, DWORD cookie, VARIANT value) noexcept override {
        return derived().set_element_value(id, cookie, value);
    }
    STDMETHOD(GetElementStrings)(DISPID id, CALPOLESTR* strings, CADWORD* cookies) noexcept override {
        if (!strings || !cookies) return E_POINTER;
        return com::guard([&]() -> HRESULT {
            const palette_sub_rows* rows = Derived::palette().sub_rows_of(id);
            if (!rows) return S_OK;  // no sub-rows: the caller's lists stay as they are
            camera_resources_scope texts;
            return hand_out_list({{text(rows->x), 0}, {text(rows->y), 1}, {text(rows->z), 2}}, strings, cookies);
        });
    }
    STDMETHOD(GetElementGrouping)(DISPID, short*) noexcept override { return E_NOTIMPL; }
    STDMETHOD(GetGroupCount)(DISPID, long*) noexcept override { return E_NOTIMPL; }

    // IXrPiPropertyDisplay
    STDMETHOD(GetCustomPropertyCtrl)(VARIANT id, LCID lcid, BSTR* progId) noexcept override {
        return XrOpmGetCustomPropertyCtrl(property_display_.data(), id, static_cast<long>(lcid), progId);
    }
    STDMETHOD(GetPropertyIcon)(VARIANT id, IUnknown** icon) noexcept override {
        camera_resources_scope texts;
        return XrOpmGetPropertyIcon(camera_resource_library(), property_display_.data(), id, icon);
    }
    STDMETHOD(GetPropTextColor)(VARIANT id, OLE_COLOR* color) noexcept override {
        return XrOpmGetPropTextColor(property_display_.data(), id, color);
    }
    STDMETHOD(IsFullView)(VARIANT id, VARIANT_BOOL* fullView, DWORD* integralHeight) noexcept override {
        return XrOpmIsPropFullView(property_display_.data(), id, fullView, integralHeight);
    }
    STDMETHOD(GetPropertyWeight)(VARIANT id, long* weight) noexcept override {
        return XrOpmGetPropertyWeight(property_display_.data(), id, weight);
    }

    // IFilterableProperty
    STDMETHOD(AllowPropertyFiltering)(DISPID id, int, BOOL* allow) noexcept override {
        if (!allow) return E_POINTER;
        return com::guard([&] { return derived().filtering_steps(id, allow); });
    }

protected:
    // The tables the class keeps for itself, copied from its static ones when it is made.
    palette_support()
        : categories_(Derived::palette().categories.begin(), Derived::palette().categories.end()),
          command_buttons_(Derived::palette().command_buttons.begin(), Derived::palette().command_buttons.end()),
          property_display_(Derived::palette().property_display.begin(), Derived::palette().property_display.end()) {}

    static std::wstring text(unsigned id) { return camera_resources_scope::text(id).str(); }

private:
    Derived& derived() noexcept { return static_cast<Derived&>(*this); }
    static const VELO_OPMPROPMAP_ENTRY* map() noexcept { return Derived::palette().property_map; }
    static std::wstring choice_text(const palette_choice& c) {
        return c.form == choice_form::number ? std::to_wstring(c.cookie) : text(c.text_id);
    }

    std::vector<CATEGORY_ENTRY> categories_;
    std::vector<CATCMDBTN_ENTRY> command_buttons_;
    std::vector<PER_PROP_DISP_ENTRY> property_display_;
};
