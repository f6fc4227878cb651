// The template every tool-palette tool of the module is made from: the host's tool interfaces,
// the tool data in the default format over the tool's property list, the Properties-palette
// defaults, a click and the command it runs.
//
//   class CFooTool : public VodozEziToolImpl<CFooTool, IFooTool, &CLSID_FooTool, g_foo_name, 0,
//                                            &IID_IFooTool, &LIBID_VodozEZILib> { ... };
//
// A tool class brings `interface_map` (tool_entries() alone, or entries of its own in front of
// com::chain<T, T>(tool_entries())) and may hide the hooks below (public, same names) to answer
// for itself.
#pragma once
#include <windows.h>
#include <msxml2.h>
#include <ocidl.h>

#include <span>
#include <string>
#include <vector>

#include "com/dispatch.h"
#include "com/hresult.h"
#include "com/object.h"
#include "com/owners.h"
#include "ax/XrAxAutomation.h"
#include "common/camera_resources.h"
#include "common/palette_support.h"
#include "db/database/XrDbDatabase.h"
#include "db/color/XrCmColor.h"
#include "drop_index.h"
#include "dropped_item.h"
#include "ed/xred_clip_format.h"
#include "flyout_shape_dialog.h"
#include "opm/XrOpmInterfaces.h"
#include "opm/XrOpmTables.h"
#include "tc/XrTcToolInterfaces.h"
#include "tool_color_layer.h"
#include "tool_data.h"
#include "tool_execute.h"
#include "tool_properties.h"
#include "tool_xml.h"

namespace tool_defaults {
inline const VELO_OPMPROPMAP_ENTRY kEmptyPropertyMap[] = {{}};
inline const PER_PROP_DISP_ENTRY kEmptyDisplayMap[] = {{-1, nullptr, nullptr, -1, nullptr, -1, 0x80000008, FALSE, 0, 0}};
inline constexpr const wchar_t* kUnspecified = L"*Unspecified*";
inline constexpr const wchar_t* kFlyoutText = L"<Choose Commands>";
inline constexpr const wchar_t* kUniqueId = L"GeneralID";

inline const CATEGORY_ENTRY kNoCategories[] = {{-1, 0, 0, -1, -1}};
inline const CATCMDBTN_ENTRY kNoCommandButtons[] = {{-1, 0, 0, 0}};

// The tool's palette answers are its hooks: no filter, its own list of interfaces.
inline constexpr palette_rules kPaletteRules{.filterable = false};

// A property-display map with its end record.
inline std::span<const PER_PROP_DISP_ENTRY> display_entries(const PER_PROP_DISP_ENTRY* map) noexcept {
    // The map must close with a record whose dispId is -1, or the count runs past the array. Two
    // rows and the end record give n = 2 and a span of three, since the end record belongs to the
    // span.
    size_t n = 0;
    while (map[n].dispId != -1) ++n;
    return {map, n + 1};
}

inline HRESULT copy_text(const wchar_t* text, BSTR* out) noexcept {
    // The caller owns the string and frees it. `text` must not be null: SysAllocString then gives
    // null, which is answered as E_OUTOFMEMORY.
    if (!out) return E_POINTER;
    *out = SysAllocString(text);
    return *out ? S_OK : E_OUTOFMEMORY;
}
// The DISPID a Properties-palette id carries (VT_I4 or anything that converts).
inline bool dispid_of(const VARIANT& id, DISPID& out) noexcept {
    if (V_VT(&id) == VT_I4) return out = V_I4(&id), true;
    VARIANT converted;
    VariantInit(&converted);
    // The conversion goes into a variant of its own, so `id` stays as it was in spite of the
    // const_cast. The result is a VT_I4, which owns nothing and needs no VariantClear; on failure
    // `out` is not written.
    if (FAILED(VariantChangeType(&converted, const_cast<VARIANT*>(&id), 0, VT_I4))) return false;
    out = V_I4(&converted);
    return true;
}
}  // namespace tool_defaults

// T is the tool class itself, so the template reaches T's hooks by a cast instead of virtual
// calls. The property list ties the parts together: build_list fills list_ and special_ from the
// type information, Load and Save walk list_, and the two XML slots move one value between its
// element and the tool's own dispatch interface. Until build_list has run the list is empty, and
// Load and Save then touch no property. Colour and layer go their own way, through staging_color_
// and the two unspecified flags.
template <class T, class Iface, const CLSID* Clsid, wchar_t* Name, int Reserved, const IID* Iid, const GUID* Libid>
class VodozEziToolImpl
    : public com::object<T, com::dispatch_impl<Iface, Iid>, IVeloTool, IVeloStockTool, IVeloToolDropTarget,
                         IXrPiPropertyUnspecified, IVeloToolContextMenu, IOPMPropertyDialog, IVeloToolFlyoutShape,
                         IVeloToolCopyPaste, IVeloToolDragSource, palette_support<T, tool_defaults::kPaletteRules>> {
    static_assert(Reserved == 0);

public:
    // The interfaces every tool answers, in order, the tool's own dual interface first.
    static const com::qi_entry* tool_entries() noexcept {
        // One table per tool class, built on first use and closed by the empty entry. IDispatch is
        // answered through Iface, the same base that dispatch() uses.
        static const com::qi_entry entries[] = {
            com::entry<T, Iface>(*Iid),
            com::entry<T, Iface>(IID_IDispatch),
            com::entry<T, IVeloTool>(),
            com::entry<T, IVeloStockTool>(),
            com::entry<T, IVeloToolDropTarget>(),
            com::entry<T, IXrPiPropertyUnspecified>(),
            com::entry<T, IXrPiPropertyDisplay>(),
            com::entry<T, IOPMPropertyExtension>(),
            com::entry<T, IVeloToolContextMenu>(),
            com::entry<T, IPerPropertyBrowsing>(),
            com::entry<T, IOPMPropertyDialog>(),
            com::entry<T, IVeloToolFlyoutShape>(),
            com::entry<T, IVeloToolCopyPaste>(),
            com::entry<T, IVeloToolDragSource>(),
            com::entry<T, IXrPiCategorizeProperties>(),
            {},
        };
        return entries;
    }

    // ---- Template slots, after the dual interface's members. ----
    virtual HRESULT ReloadFlyoutProperties(IUnknown* toolData) {                      // 1
        // Only the positions the tool class names in reload_positions are read; the template names
        // none, so by default nothing is loaded.
        return all_or_nothing([&] { return tool_data::reload(toolData, list_, derived().reload_positions(), load_step()); });
    }
    virtual HRESULT ExecuteAsCommand() { return tool_execute::execute_as_command(derived().command_wrapper()); }  // 2
    // Holds its place in the table of virtual functions: these follow in order of declaration, so
    // removing or moving one shifts the slots behind it.
    virtual HRESULT ReservedSlot3() { return E_NOTIMPL; }                              // 3
    virtual HRESULT ToolSlot4() { return S_OK; }                                       // 4
    virtual HRESULT ReservedSlot5() { return E_NOTIMPL; }                              // 5
    virtual HRESULT ReservedSlot6() { return E_NOTIMPL; }                              // 6
    virtual HRESULT GetColorVariant(VARIANT* value) {                                  // 7
        if (!value) return E_FAIL;
        // VariantInit releases nothing, so the caller must not pass a variant that still owns
        // something. When no colour object can be made the variant stays empty; otherwise the
        // reference to the object goes to the caller.
        VariantInit(value);
        IDispatch* color = nullptr;
        if (FAILED(tool_color::make_object(staging_color_, true, &color))) return E_FAIL;
        V_VT(value) = VT_DISPATCH;
        V_DISPATCH(value) = color;
        return S_OK;
    }
    virtual HRESULT SetColorFromVariant(const VARIANT* value) { return tool_color::from_variant(value, staging_color_); }  // 8
    virtual HRESULT GetLayerText(BSTR* text) { return tool_defaults::copy_text(layer_text_.c_str(), text); }  // 9
    virtual HRESULT SetLayerText(const wchar_t* text) {                                 // 10
        return com::guard([&]() -> HRESULT {
            // Null counts as empty text, and longer text is cut: 600 characters keep the first
            // 511.
            std::wstring_view view = text ? text : L"";
            layer_text_.assign(view.substr(0, kLayerCapacity - 1));
            return S_OK;
        });
    }
    virtual HRESULT ReservedSlot11() { return S_OK; }                                  // 11
    virtual HRESULT GetFlyoutText(BSTR* text) { return tool_defaults::copy_text(tool_defaults::kFlyoutText, text); }  // 12
    virtual HRESULT LoadPropertyFromXml(IXMLDOMNode* element, int position) {           // 13
        return com::guard([&]() -> HRESULT {
            // `p` points into list_, so a property setter reached from here must not rebuild the
            // list while it is in use.
            const tool_property* p = property_at(position);
            if (!p || !element) return E_INVALIDARG;
            com::unique_variant value;
            if (is_special(p->id, special_.color)) {
                // The staging colour takes the packed value and the names, while the object made
                // from it for the setter carries the packed value only.
                tool_color::load(element, staging_color_, color_unspecified_);
                IDispatch* color = nullptr;
                if (SUCCEEDED(tool_color::make_object(staging_color_, false, &color))) {
                    V_VT(value.get()) = VT_DISPATCH;
                    V_DISPATCH(value.get()) = color;
                }
            } else {
                if (is_special(p->id, special_.layer)) tool_layer::load_flag(element, layer_unspecified_);
                tool_data::element_value(element, value.get());
            }
            // A refused value is not reported: the property keeps the value it had.
            tool_invoke::put(dispatch(), *p, *value.get());
            return S_OK;
        });
    }
    virtual HRESULT SavePropertyToXml(IXMLDOMNode* element, int position) {             // 14
        return com::guard([&]() -> HRESULT {
            const tool_property* p = property_at(position);
            if (!p || !element) return E_INVALIDARG;
            com::unique_variant value;
            tool_invoke::get(dispatch(), p->id, value.get());
            if (is_special(p->id, special_.color)) {
                // tool_color::save writes from the staging colour, so the colour the getter gave
                // is copied there first.
                SetColorFromVariant(value.get());
                tool_color::save(element, staging_color_);
            } else if (is_special(p->id, special_.layer)) {
                tool_layer::save(element, layer_unspecified_, *value.get());
            } else {
                tool_xml::write_value(element, L"PropertyValue", *value.get());
            }
            return S_OK;
        });
    }

    // ---- IVeloTool ----
    STDMETHOD(GetToolFlags)(int* flags) noexcept override {
        return com::guard([&]() -> HRESULT {
            if (!flags) return E_POINTER;
            *flags = 0;
            return S_OK;
        });
    }
    STDMETHOD(GetStockTool)(IUnknown** stockTool) noexcept override {
        return com::guard([&]() -> HRESULT {
            if (!stockTool) return E_POINTER;
            *stockTool = static_cast<IVeloStockTool*>(this);
            (*stockTool)->AddRef();
            return S_OK;
        });
    }
    STDMETHOD(SetToolSite)(IUnknown* site) noexcept override {
        return com::guard([&]() -> HRESULT {
            // The old site is let go before the new one is tried, so after a null or unsuitable
            // site the tool has none.
            site_ = nullptr;
            if (!site) return E_FAIL;
            return FAILED(site->QueryInterface(IID_IVeloToolSite, site_.put_void())) || !site_ ? E_FAIL : S_OK;
        });
    }
    STDMETHOD(Load)(IUnknown* toolData) noexcept override {
        return com::guard([&]() -> HRESULT {
            return all_or_nothing([&] { return tool_data::load(toolData, list_, load_step()); });
        });
    }
    STDMETHOD(Save)(IUnknown* toolData) noexcept override { return com::guard([&] { return tool_data::save(toolData, list_, save_step()); }); }
    // A click stores its arguments, cancels a running command, takes a document lock through the
    // working database, takes over the data of a chosen flyout shape and then starts the command.
    // The order matters: the flyout properties have to be in the tool before ExecuteAsCommand
    // runs, and the lock covers both steps.
    STDMETHOD(Execute)(INT64 how, INT_PTR, int point) noexcept override {
        return com::guard([&]() -> HRESULT {
            execute_how_ = how;
            execute_point_ = point;
            if (executing_) return S_OK;  // a click while this class's command is starting
            // The flag is static, so a click on another tool of the same class is turned away too;
            // the scope clears it on each way out, E_FAIL included.
            tool_execute::executing_scope running(executing_);
            tool_execute::focus_drawing_and_cancel_command();
            XrDbDatabase* db = tool_execute::working_database();
            if (!db) return E_FAIL;
            XrAxDocLock lock(db->modelSpaceId());
            if (lock.lockStatus() != Xr::eOk) return E_FAIL;
            if (!flyout_shape_.empty())
                if (auto data = tool_execute::flyout_tool_data(flyout_shape_.c_str())) ReloadFlyoutProperties(data.get());
            // A chosen shape serves one click only. It is dropped even when no tool item was found
            // for it.
            flyout_shape_.clear();
            ExecuteAsCommand();
            return S_OK;
        });
    }
    STDMETHOD(GetPropertyObjects)(VARIANT* objects, VARIANT* subObjects) noexcept override {
        return com::guard([&]() -> HRESULT {
            // The object has several IUnknown bases; the cast to IVeloTool picks one, as a direct
            // conversion would be ambiguous.
            return tool_execute::property_objects(static_cast<IVeloTool*>(this), objects, subObjects);
        });
    }
    STDMETHOD(BeginDrag)() noexcept override { return com::guard([&] { return S_OK; }); }
    STDMETHOD(EditProperties)(INT_PTR, VARIANT_BOOL flag, VARIANT_BOOL*) noexcept override {
        return com::guard([&]() -> HRESULT {
            edit_flag_ = flag;
            return S_OK;
        });
    }
    STDMETHOD(EndDrag)() noexcept override { return com::guard([&] { return E_NOTIMPL; }); }
    STDMETHOD(Refresh)() noexcept override {
        return com::guard([&] { return derived().refresh_tool(); });
    }
    STDMETHOD(GetDropTarget)(IUnknown** dropTarget) noexcept override {
        return com::guard([&]() -> HRESULT {
            if (!dropTarget) return E_POINTER;
            *dropTarget = nullptr;
            // Goes through QueryInterface because the template's own entries hold no IDropTarget:
            // a tool class that takes part must add one to its interface_map, and otherwise the
            // answer is E_NOINTERFACE. detach passes the reference on to the caller.
            com::com_ptr<IDropTarget> target = com::com_ptr<IUnknown>(static_cast<IVeloTool*>(this)).try_query<IDropTarget>();
            if (!target) return E_NOINTERFACE;
            *dropTarget = target.detach();
            return S_OK;
        });
    }
    STDMETHOD(BuildContextMenu)(int, HMENU, UINT, UINT, int, INT64*) noexcept override { return com::guard([&] { return E_NOTIMPL; }); }
    STDMETHOD(Reserved14)() noexcept override { return com::guard([&] { return E_NOTIMPL; }); }
    STDMETHOD(RunContextMenuCommand)(UINT) noexcept override { return com::guard([&] { return E_NOTIMPL; }); }
    STDMETHOD(GetToolName)(BSTR* name) noexcept override { return com::guard([&] { return tool_defaults::copy_text(Name, name); }); }
    STDMETHOD(Reserved17)() noexcept override { return com::guard([&] { return E_NOTIMPL; }); }
    STDMETHOD(Reserved18)() noexcept override { return com::guard([&] { return E_NOTIMPL; }); }
    STDMETHOD(SetPaletteValue)(INT64 value) noexcept override {
        return com::guard([&]() -> HRESULT {
            palette_value_ = value;
            return E_NOTIMPL;
        });
    }
    STDMETHOD(Reserved20)() noexcept override { return com::guard([&] { return E_NOTIMPL; }); }
    STDMETHOD(GetToolSite)(IUnknown** site) noexcept override {
        return com::guard([&]() -> HRESULT {
            if (!site) return E_POINTER;
            *site = nullptr;
            // Without a site the answer is still S_OK with a null pointer, so callers have to test
            // the pointer, as DoModal does.
            if (site_) *site = site_.template try_query<IVeloToolSite>(IID_IVeloToolSite).detach();
            return S_OK;
        });
    }
    STDMETHOD(Reserved22)() noexcept override { return com::guard([&] { return E_NOTIMPL; }); }
    STDMETHOD(Reserved23)() noexcept override { return com::guard([&] { return E_NOTIMPL; }); }
    STDMETHOD(Reserved24)() noexcept override { return com::guard([&] { return E_NOTIMPL; }); }

    // ---- IVeloStockTool: the stock tool and the tool are one object. ----
    STDMETHOD(CreateTool)(IUnknown** tool) noexcept override {
        return com::guard([&]() -> HRESULT {
            if (!tool) return E_POINTER;
            *tool = nullptr;
            // Load and Save go by this list, so it is made before the tool is handed out.
            build_list();
            *tool = static_cast<IVeloTool*>(this);
            (*tool)->AddRef();
            return S_OK;
        });
    }

    // ---- IVeloToolDropTarget ----
    STDMETHOD(DragEnter)(IDataObject* data, DWORD keyState, POINT point, DWORD* accept) noexcept override {
        return com::guard([&] { return derived().accept_drop(data, keyState, point, accept); });
    }
    STDMETHOD(DragOver)(DWORD, DWORD, POINT point, DWORD* effect) noexcept override {
        return com::guard([&]() -> HRESULT {
            // The last index goes in along with the point, and the result is kept for
            // create_dropped_tool_item, which places the new item by it.
            drop_index_ = drop_index_at(point, drop_index_);
            if (effect) *effect = 1;
            return S_OK;
        });
    }
    STDMETHOD(DragLeave)() noexcept override {
        return com::guard([&]() -> HRESULT {
            // Back to the starting value, so that an index from an abandoned drag does not reach a
            // later item.
            drop_index_ = -1;
            return S_OK;
        });
    }
    STDMETHOD(Drop)(IDataObject* data, DWORD keyState, POINT point, DWORD* effect, REFGUID stockToolId,
                    REFGUID paletteId, VARIANT* newItems) noexcept override {
        return com::guard(
            [&] { return derived().drop_data(data, keyState, point, effect, stockToolId, paletteId, newItems); });
    }
    STDMETHOD(DropFinished)() noexcept override { return com::guard([&] { return E_NOTIMPL; }); }

    // ---- IVeloToolDragSource: no tool of the template drags by default. ----
    STDMETHOD(BeginDragData)(int, IDataObject*) noexcept override { return com::guard([&] { return E_NOTIMPL; }); }
    // Reserved2 is also IVeloToolContextMenu's slot 2.
    STDMETHOD(Reserved2)() noexcept override { return com::guard([&] { return E_NOTIMPL; }); }
    STDMETHOD(Reserved3)() noexcept override { return com::guard([&] { return E_NOTIMPL; }); }
    STDMETHOD(QueryDragEffect)(DWORD, DWORD, POINT, DWORD*) noexcept override { return com::guard([&] { return E_NOTIMPL; }); }
    STDMETHOD(Reserved5)() noexcept override { return com::guard([&] { return E_NOTIMPL; }); }
    STDMETHOD(Reserved6)() noexcept override { return com::guard([&] { return E_NOTIMPL; }); }
    STDMETHOD(ReleasedInDrawing)(DWORD, DWORD, POINT) noexcept override { return com::guard([&] { return E_NOTIMPL; }); }

    // ---- IVeloToolFlyoutShape ----
    STDMETHOD(SetFlyoutShapes)(VARIANT* shapes) noexcept override {
        return com::guard([&]() -> HRESULT {
            // Only stored here: the next Execute looks the shape up and clears it. With
            // kFlyoutCapacity 64 at most 63 characters are kept, room enough for a GUID with
            // braces, which has 38.
            return tool_execute::last_flyout_shape(shapes, kFlyoutCapacity, flyout_shape_);
        });
    }

    // ---- IVeloToolContextMenu, IVeloToolCopyPaste ----
    STDMETHOD(Reserved1)() noexcept override { return com::guard([&] { return E_NOTIMPL; }); }
    STDMETHOD(MenuClosed)() noexcept override { return com::guard([&] { return E_NOTIMPL; }); }
    STDMETHOD(Copy)(int, IDataObject*) noexcept override { return com::guard([&] { return E_NOTIMPL; }); }
    STDMETHOD(Paste)(REFGUID, REFGUID, IDataObject*, VARIANT*) noexcept override { return com::guard([&] { return E_NOTIMPL; }); }
    STDMETHOD(CanPaste)(IDataObject*, VARIANT_BOOL*) noexcept override { return com::guard([&] { return E_NOTIMPL; }); }

    // ---- IOPMPropertyDialog: the flyout-shape dialog of the class's current flyout tool. ----
    STDMETHOD(DoModal)(BSTR*, VARIANT) noexcept override {
        return com::guard([&]() -> HRESULT {
            // Reads the class-wide pointer and not `this`: the page is named by CLSID, so the
            // object asked to show the dialog can be a different one from the tool whose flyout
            // row was opened. That tool's site is what the dialog gets.
            T* tool = current_flyout_tool_;
            if (!tool) return E_FAIL;
            com::com_ptr<IUnknown> site;
            tool->GetToolSite(site.put());
            if (!site) return E_FAIL;
            return run_flyout_shape_dialog(site.get());
        });
    }

    // ---- IXrPiPropertyUnspecified ----
    STDMETHOD(IsValueUnspecified)(VARIANT id, VARIANT_BOOL* unspecified) noexcept override {
        return com::guard([&]() -> HRESULT {
            if (!unspecified) return E_POINTER;
            DISPID d = 0;
            // An id that does not convert to a DISPID, or names neither colour nor layer, counts
            // as specified.
            const bool on = tool_defaults::dispid_of(id, d) && ((is_special(d, special_.color) && color_unspecified_) ||
                                                                (is_special(d, special_.layer) && layer_unspecified_));
            *unspecified = on ? VARIANT_TRUE : VARIANT_FALSE;
            return S_OK;
        });
    }
    STDMETHOD(SetUnspecified)(VARIANT id, VARIANT_BOOL unspecified) noexcept override {
        return com::guard([&]() -> HRESULT {
            DISPID d = 0;
            if (!tool_defaults::dispid_of(id, d)) return S_OK;
            // VARIANT_TRUE is -1, and only that value sets the flag; a plain 1 would clear it.
            const long flag = unspecified == VARIANT_TRUE ? 1 : 0;
            if (is_special(d, special_.color)) color_unspecified_ = flag;
            else if (is_special(d, special_.layer)) layer_unspecified_ = flag;
            return S_OK;
        });
    }
    STDMETHOD(IsUnspecifiedAllowed)(VARIANT id, VARIANT_BOOL* allowed) noexcept override {
        return com::guard([&]() -> HRESULT {
            if (!allowed) return E_POINTER;
            DISPID d = 0;
            // The tool class can switch the feature off as a whole; otherwise only the colour and
            // layer rows may be unspecified.
            const bool on = derived().unspecified_allowed() && tool_defaults::dispid_of(id, d) &&
                            (is_special(d, special_.color) || is_special(d, special_.layer));
            *allowed = on ? VARIANT_TRUE : VARIANT_FALSE;
            return S_OK;
        });
    }
    STDMETHOD(GetUnspecifiedString)(VARIANT, BSTR* text) noexcept override {
        return com::guard([&]() -> HRESULT {
            return tool_defaults::copy_text(tool_defaults::kUnspecified, text);
        });
    }

    // ---- The Properties palette (palette_support) over the tool's maps and the hooks below ----
    static const palette_tables& palette() {
        // Made once per tool class, on the first call. The maps therefore may not depend on an
        // instance, and a map must stay in memory for as long as the tables are used.
        static const palette_tables tables{T::property_map(), tool_defaults::kNoCategories, tool_defaults::kNoCommandButtons,
                                           tool_defaults::display_entries(T::property_display_map()), {}, {}, {}, {}};
        return tables;
    }
    HRESULT palette_display_name(DISPID id, BSTR* name) { return derived().tool_display_name(id, name); }
    HRESULT editable_steps(DISPID id, BOOL* editable) { return derived().tool_editable(id, editable); }
    HRESULT visibility_steps(DISPID id, BOOL* show) { return derived().tool_show_property(id, show); }
    HRESULT palette_display_string(DISPID, BSTR*) { return E_NOTIMPL; }
    // The flyout row opens the class's flyout-shape dialog (IOPMPropertyDialog).
    HRESULT palette_page_of(DISPID id, CLSID* page) {
        // Comes before tool_page_of, so a tool class gets no say on its flyout row. The page named
        // is the tool class's own CLSID, since the class implements IOPMPropertyDialog; the tool
        // is remembered first so that DoModal finds it.
        if (is_special(id, special_.flyout)) {
            if (!page) return E_POINTER;
            current_flyout_tool_ = &derived();
            *page = *Clsid;
            return S_OK;
        }
        return derived().tool_page_of(id, page);
    }
    HRESULT palette_choices(DISPID id, CALPOLESTR* strings, CADWORD* cookies) {
        return derived().tool_predefined_strings(id, strings, cookies);
    }
    HRESULT palette_choice_value(DISPID id, DWORD cookie, VARIANT* value) {
        return derived().tool_predefined_value(id, cookie, value);
    }
    HRESULT palette_category_of(DISPID id, PROPCAT* category) { return derived().tool_category_of(id, category); }
    HRESULT palette_category_name(PROPCAT category, LCID, BSTR* name) { return derived().tool_category_name(category, name); }
    HRESULT palette_category_description(PROPCAT, LCID, BSTR*) { return E_NOTIMPL; }
    HRESULT palette_category_weight(PROPCAT, long*) { return E_NOTIMPL; }
    HRESULT palette_parent_category(PROPCAT category, PROPCAT* parent) {
        return derived().tool_parent_category(category, parent);
    }
    HRESULT palette_unique_id(BSTR* id) { return tool_defaults::copy_text(tool_defaults::kUniqueId, id); }
    HRESULT palette_command_buttons(PROPCAT, VARIANT*) { return E_NOTIMPL; }
    // The tool answers no sub-rows (its list holds no expander).
    HRESULT element_value(DISPID, DWORD, VARIANT*) noexcept { return E_NOTIMPL; }
    HRESULT set_element_value(DISPID, DWORD, const VARIANT&) noexcept { return E_NOTIMPL; }

    // ---- Hooks a tool class may hide. ----
    static const VELO_OPMPROPMAP_ENTRY* property_map() noexcept { return tool_defaults::kEmptyPropertyMap; }
    static const PER_PROP_DISP_ENTRY* property_display_map() noexcept { return tool_defaults::kEmptyDisplayMap; }
    // These are 1-based positions in the property list, so a change in the list's order changes
    // which properties they mean. The span owns nothing, and a tool class has to back it with
    // storage that outlives the call, such as a static array.
    static std::span<const int> reload_positions() noexcept { return {}; }
    IVeloCommandWrapper* command_wrapper() noexcept { return nullptr; }
    bool unspecified_allowed() const noexcept { return true; }
    HRESULT refresh_tool() { return S_OK; }
    // What the tool's properties keep besides the template, copied before a load and moved back
    // when it fails.
    struct no_tool_state {};
    // A tool class with state of its own hides this and restore_tool_state together:
    // all_or_nothing keeps whatever type this returns and moves it into the other.
    no_tool_state tool_state() const { return {}; }
    void restore_tool_state(no_tool_state&&) noexcept {}
    HRESULT accept_drop(IDataObject*, DWORD, POINT, DWORD* accept) {
        if (accept) *accept = 0;
        return S_OK;
    }
    HRESULT drop_data(IDataObject*, DWORD, POINT, DWORD*, REFGUID, REFGUID, VARIANT*) { return E_NOTIMPL; }
    HRESULT tool_display_name(DISPID, BSTR*) { return E_NOTIMPL; }
    HRESULT tool_editable(DISPID, BOOL*) { return E_NOTIMPL; }
    HRESULT tool_show_property(DISPID, BOOL*) { return E_NOTIMPL; }
    HRESULT tool_page_of(DISPID, CLSID*) { return E_NOTIMPL; }
    // S_FALSE: the property map answers (E_NOTIMPL stands, except in the inner part).
    HRESULT tool_predefined_strings(DISPID, CALPOLESTR*, CADWORD*) { return E_NOTIMPL; }
    HRESULT tool_predefined_value(DISPID, DWORD, VARIANT*) { return E_NOTIMPL; }
    HRESULT tool_category_of(DISPID, PROPCAT*) { return E_NOTIMPL; }
    HRESULT tool_category_name(PROPCAT, BSTR*) { return E_NOTIMPL; }
    HRESULT tool_parent_category(PROPCAT, PROPCAT*) { return E_NOTIMPL; }

    // A catalog item on `palette` for what was dropped, holding this tool's properties.
    XrTcTool* create_dropped_tool_item(XrTcCatalogItem* palette, const wchar_t* name, const wchar_t* image,
                                       const wchar_t* description) noexcept {
        dropped_item_request request;
        request.palette = palette;
        request.name = name;
        request.image = image;
        request.description = description;
        request.tool_name = Name;
        request.tool_clsid = *Clsid;
        // The list is built and the properties saved inside the callback, when the item's data
        // node is there to write to. drop_index_ is the place last found by DragOver, or -1.
        return create_dropped_item(request, drop_index_, [this](IUnknown* data) -> HRESULT {
            build_list();
            return Save(data);
        });
    }

    // Runs `load`; when it fails, the tool's own state (tool_state) and what a load changes in
    // the template are put back, so that a refused load changes nothing.
    template <class F>
    HRESULT all_or_nothing(F&& load) noexcept {
        // The outer guard covers the copies: if making them throws, `load` has not run and there
        // is nothing to put back. The inner one turns an exception from `load` into a failure
        // code, so control still reaches the restore. For example, when the third of five
        // properties fails, the first two have already been put, and the copy from tool_state is
        // what can bring their old values back.
        return com::guard([&]() -> HRESULT {
            auto kept = derived().tool_state();
            XrCmColor color = staging_color_;
            const long color_flag = color_unspecified_, layer_flag = layer_unspecified_;
            // A load that throws halfway is a failed one as well.
            const HRESULT hr = com::guard([&]() -> HRESULT { return load(); });
            if (FAILED(hr)) {
                derived().restore_tool_state(std::move(kept));
                staging_color_ = std::move(color);
                color_unspecified_ = color_flag;
                layer_unspecified_ = layer_flag;
            }
            return hr;
        });
    }

    // Lists the persisted properties anew from the type information.
    HRESULT build_list() noexcept {
        com::com_ptr<IDispatch> self;
        // Asks for the tool's own dual interface, whose type information describes the properties;
        // `self` releases the reference at the end.
        if (FAILED(this->QueryInterface(*Iid, self.put_void())) || !self) return E_FAIL;
        return build_property_list(self.get(), list_, special_);
    }
    const std::vector<tool_property>& property_list() const noexcept { return list_; }
    // The list entry at a 1-based position; null outside the list.
    const tool_property* property_at(int position) const noexcept {
        // Position 1 is list_[0]; 0, a negative number or size + 1 gives null. The sign is tested
        // before the cast to size_t, which would turn a negative position into a huge one. The
        // pointer is good until the list is next built.
        return position >= 1 && static_cast<size_t>(position) <= list_.size() ? &list_[position - 1] : nullptr;
    }
    const tool_special_ids& special_ids() const noexcept { return special_; }

protected:
    static constexpr size_t kLayerCapacity = 512;
    static constexpr size_t kFlyoutCapacity = 64;

    // Registering a name that is already registered gives the same format number, so each tool of
    // the process ends up with one common format.
    VodozEziToolImpl() : clip_format_(RegisterClipboardFormatW(xredClipFormatName())) {}
    ~VodozEziToolImpl() override {
        // current_flyout_tool_ holds no reference, so a tool that goes away must take itself out
        // or DoModal would use a dead object. Another tool's entry is left alone. The cast serves
        // only to compare addresses, as the T part is already destroyed here.
        if (current_flyout_tool_ == static_cast<T*>(this)) current_flyout_tool_ = nullptr;
    }

    XrCmColor staging_color_;
    std::wstring layer_text_;
    tool_special_ids special_;
    VARIANT_BOOL edit_flag_ = VARIANT_FALSE;
    com::com_ptr<IVeloToolSite> site_;
    std::wstring flyout_shape_;
    int drop_index_ = -1;
    INT64 palette_value_ = 0;
    // A new tool starts with both unspecified. Loading a layer element without a flag of its own
    // sets the layer's to 0, and SetUnspecified changes either one.
    long color_unspecified_ = 1, layer_unspecified_ = 1;
    std::vector<tool_property> list_;
    UINT clip_format_ = 0;
    INT64 execute_how_ = 0;
    int execute_point_ = 0;

private:
    // Process-wide, per tool class: touched only from the host's user-interface thread.
    static inline bool executing_ = false;
    static inline T* current_flyout_tool_ = nullptr;

    // Hooks are found through this cast at compile time: T's version when T hides the name, else
    // the template's default. A hook in T must be public for that, as the call comes from the base
    // class.
    T& derived() noexcept { return static_cast<T&>(*this); }
    IDispatch* dispatch() noexcept { return static_cast<Iface*>(this); }
    // 0 stands for a property the tool does not have. Without that test the DISPID 0 would pass
    // for a missing colour or layer.
    static bool is_special(DISPID id, DISPID special) noexcept { return special != 0 && id == special; }
    tool_data::property_step load_step() {
        // The step captures `this` without a reference, so it must not outlive the call it is made
        // for. It calls the virtual slot, so an override in the tool class is used.
        return [this](IXMLDOMNode* element, int position) { return LoadPropertyFromXml(element, position); };
    }
    tool_data::property_step save_step() {
        return [this](IXMLDOMNode* element, int position) { return SavePropertyToXml(element, position); };
    }
};
