/*
 * Does the work of a tool's click that needs no knowledge of the tool class, along with two array
 * conversions for the palette. In a click, a running command is cancelled first, then the working
 * database is found, the data of a chosen flyout shape is fetched, and the wrapper is run as a
 * command. The shape ID used there is one that last_flyout_shape took from the host's array
 * earlier. The functions share no state; the caller keeps the ID and the order.
 */
#include "tool_execute.h"

#include "com/hresult.h"
#include "com/owners.h"
#include "com/variant_array.h"
#include "db/environment/XrDbHostApplicationServices.h"
#include "ed/XrApDocument.h"
#include "ed/xred_doc_window.h"
#include "rx/XrRxDynamicLinker.h"
#include "rx/XrRxObject.h"
#include "rx/xrrx_modules.h"
#include "shape_ids.h"
#include "tc/XrTcManager.h"
#include "toolpalette/XrToolPalette.h"

namespace tool_execute {

namespace {
constexpr int kCommandFlags = 26;
constexpr wchar_t kCancelCommand[] = L"\x03\x03";
}  // namespace

void focus_drawing_and_cancel_command() {
    // Without a drawing window the focus stays where it is (SetFocus(null) would take it away).
    if (HWND window = kvsw_veloDocWnd()) SetFocus(window);
    XrApDocManager* docs = xrDocManagerPtr();
    XrApDocument* doc = docs ? docs->curDocument() : nullptr;
    if (doc && !doc->isQuiescent()) docs->sendStringToExecute(doc, kCancelCommand, false);
}

XrDbDatabase* working_database() {
    XrDbHostApplicationServices* services = xrdbHostApplicationServices();
    return services ? services->workingDatabase() : nullptr;
}

com::com_ptr<IXMLDOMNode> flyout_tool_data(const wchar_t* shape_id) {
    GUID id;
    if (!shape_id_from_text(shape_id, id)) return {};
    XrTcManager* manager = XrTcGetManager();
    XrTcCatalogItem* item = manager ? manager->FindItem(id) : nullptr;
    // The type test must come before the cast below: an ID can name a catalog item that is no
    // tool, and static_cast checks nothing.
    if (!item || item->GetItemType() != XrTcCatalogItem::kTool) return {};
    com::com_ptr<IXMLDOMNode> data;
    if (static_cast<XrTcTool*>(item)->GetToolData(data.put()) != Xr::eOk) return {};
    return data;
}

HRESULT execute_as_command(IVeloCommandWrapper* wrapper) noexcept {
    return com::guard([&]() -> HRESULT {
        com::com_ptr<IVeloCommandWrapper> held(wrapper);  // the command may release the tool
        if (!xrrxServiceIsRegistered(xrtoolpalette::kServiceName)) return E_FAIL;
        auto* linker = xrrxCast<XrRxDynamicLinker>(xrrxSysRegistry()->at(L"DynamicLinker"));
        if (!linker) return S_OK;
        auto run = reinterpret_cast<xrtoolpalette::ExecuteAsCommandFn>(
            linker->getSymbolAddress(xrtoolpalette::kServiceName, xrtoolpalette::kExecuteAsCommand));
        if (run) run(held.get(), nullptr, nullptr, kCommandFlags);
        return S_OK;
    });
}

HRESULT property_objects(IUnknown* tool, VARIANT* objects, VARIANT* sub_objects) noexcept {
    if (!objects || !sub_objects) return E_POINTER;
    return com::guard([&]() -> HRESULT {
        VARIANT self;
        VariantInit(&self);
        V_VT(&self) = VT_UNKNOWN;
        V_UNKNOWN(&self) = tool;
        com::variant_array first(1);
        first.set(0, self);
        VARIANT none;
        VariantInit(&none);
        V_VT(&none) = VT_UNKNOWN;
        V_UNKNOWN(&none) = nullptr;
        com::variant_array inner(1);
        inner.set(0, none);
        com::unique_variant inner_value;
        inner.detach_to(inner_value.get());
        com::variant_array second(1);
        second.set(0, *inner_value.get());
        // Both arrays are complete before either is handed over, so an exception while they are
        // built leaves the outputs untouched.
        first.detach_to(objects);
        second.detach_to(sub_objects);
        return S_OK;
    });
}

HRESULT last_flyout_shape(const VARIANT* shapes, size_t capacity, std::wstring& id) noexcept {
    id.clear();
    if (!shapes) return S_OK;
    return com::guard([&]() -> HRESULT {
        const VARTYPE vt = V_VT(shapes);
        if (!(vt & VT_ARRAY)) return E_INVALIDARG;
        SAFEARRAY* array = (vt & VT_BYREF) ? (V_ARRAYREF(shapes) ? *V_ARRAYREF(shapes) : nullptr) : V_ARRAY(shapes);
        if (!array || SafeArrayGetDim(array) != 1) return E_INVALIDARG;
        // The mask drops the array and by-reference bits: VT_ARRAY | VT_BSTR is 0x2008 and leaves
        // 8, VT_BSTR.
        const VARTYPE element = static_cast<VARTYPE>(vt & VT_TYPEMASK);
        if (element != VT_BSTR && element != VT_VARIANT) return E_INVALIDARG;
        // An empty array has its upper bound one below the lower, so the loop does not run and
        // `id` stays empty.
        LONG low = 0, high = -1;
        RETURN_IF_FAILED(SafeArrayGetLBound(array, 1, &low));
        RETURN_IF_FAILED(SafeArrayGetUBound(array, 1, &high));
        for (LONG i = low; i <= high; ++i) {
            com::unique_variant text;
            if (element == VT_BSTR) {
                BSTR b = nullptr;
                // SafeArrayGetElement gives a copy of the string, which `text` takes over at once.
                RETURN_IF_FAILED(SafeArrayGetElement(array, &i, &b));
                V_VT(text.get()) = VT_BSTR;
                V_BSTR(text.get()) = b;
            } else {
                RETURN_IF_FAILED(SafeArrayGetElement(array, &i, text.get()));
                // An element that does not convert to text is passed over and the one before it
                // stands: {"A", null} gives "A".
                if (V_VT(text.get()) != VT_BSTR && FAILED(VariantChangeType(text.get(), text.get(), 0, VT_BSTR)))
                    continue;
            }
            std::wstring_view view = com::bstr_view(V_BSTR(text.get()));
            // One place is left for a terminator: capacity 64 keeps 63 characters.
            if (capacity > 0 && view.size() > capacity - 1) view = view.substr(0, capacity - 1);
            id.assign(view);
        }
        return S_OK;
    });
}

}  // namespace tool_execute
