/*
 * Turns a tool's property objects into palette rows and writes one row back. Both entry points ask
 * the player for the objects first, then build the rows from them, so a row is judged by what the
 * tool shows at that moment. A write goes through each object's IDispatch, with the text turned
 * into a predefined value where the object offers one. Errors come back as an HRESULT with a
 * readable reason in `why`.
 */
#include "tool_properties.h"

#include <ocidl.h>

#include <vector>

#include "hostcom/bstr.h"
#include "hostcom/variant.h"

namespace xrtcplayer {
namespace {

// `raw` borrows the pointers that `objects` holds references to, so callers must keep `objects`
// alive as long as they use `raw`.
HRESULT objects_of(tool_player& player, std::vector<hostcom::ref<IUnknown>>& objects, std::vector<IUnknown*>& raw,
                   std::wstring& why) {
    HRESULT hr = player.property_objects(objects);
    if (FAILED(hr)) return why = player.failure(), hr;
    for (const auto& o : objects) raw.push_back(o.get());
    return S_OK;
}

// The value the object gives for the choice shown as `text`; empty when it has no such choice.
void choice_value(IUnknown* object, DISPID id, const std::wstring& text, hostcom::variant& value) {
    auto browsing = hostcom::query<IPerPropertyBrowsing>(object);
    if (!browsing) return;
    CALPOLESTR strings{};
    CADWORD cookies{};
    if (FAILED(browsing->GetPredefinedStrings(id, &strings, &cookies))) return;
    // The two arrays carry their own counts, so the shorter one bounds the search. If
    // GetPredefinedValue fails, `value` stays empty and the caller sends the text as a string.
    for (ULONG i = 0; i < strings.cElems && i < cookies.cElems; ++i)
        if (strings.pElems[i] && text == strings.pElems[i]) {
            browsing->GetPredefinedValue(id, cookies.pElems[i], value.put());
            break;
        }
    // COM hands these arrays to the caller, so each string is freed before the array that holds
    // it.
    for (ULONG i = 0; i < strings.cElems; ++i) CoTaskMemFree(strings.pElems[i]);
    CoTaskMemFree(strings.pElems);
    CoTaskMemFree(cookies.pElems);
}

}  // namespace

HRESULT tool_palette(tool_player& player, xrpalette::palette& rows, std::wstring& why) {
    std::vector<hostcom::ref<IUnknown>> objects;
    std::vector<IUnknown*> raw;
    HRESULT hr = objects_of(player, objects, raw, why);
    if (SUCCEEDED(hr)) rows = xrpalette::build_palette(raw);
    return hr;
}

HRESULT set_tool_row(tool_player& player, const std::wstring& row, const std::wstring& text, std::wstring& why) {
    std::vector<hostcom::ref<IUnknown>> objects;
    std::vector<IUnknown*> raw;
    HRESULT hr = objects_of(player, objects, raw, why);
    if (FAILED(hr)) return hr;
    const xrpalette::palette rows = xrpalette::build_palette(raw);
    const xrpalette::palette_row* found = nullptr;
    // The loop runs to the end, so of several rows with the same name the last one is used.
    for (const auto& r : rows.rows)
        if (r.name == row) found = &r;
    if (!found) return why = L"the palette shows no row \"" + row + L"\"", DISP_E_UNKNOWNNAME;
    if (!found->editable) return why = L"the row \"" + row + L"\" is read-only", E_ACCESSDENIED;

    // Objects are set in turn and the first failure ends the call; those set before it keep the
    // new value.
    for (IUnknown* object : raw) {
        auto dispatch = hostcom::query<IDispatch>(object);
        if (!dispatch) return why = L"a property object has no automation interface", E_NOINTERFACE;
        hostcom::variant value;
        for (const std::wstring& choice : found->choices)
            if (choice == text) choice_value(object, found->id, text, value);
        if (value.vt() == VT_EMPTY) {
            V_VT(value.put()) = VT_BSTR;
            V_BSTR(value.ptr()) = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
            if (!V_BSTR(value.ptr())) return why = L"out of memory", E_OUTOFMEMORY;
        }
        // Automation wants the new value of a property put passed as a named argument with this
        // ID.
        DISPID named = DISPID_PROPERTYPUT;
        DISPPARAMS params{value.ptr(), &named, 1, 1};
        hostcom::excepinfo excep;
        hr = dispatch->Invoke(found->id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYPUT, &params, nullptr, &excep,
                              nullptr);
        if (FAILED(hr)) {
            if (hr == DISP_E_EXCEPTION) {
                // A server may put off filling in the error details until asked, so this must run
                // before scode and the description are read.
                if (excep.pfnDeferredFillIn) excep.pfnDeferredFillIn(&excep);
                if (excep.scode) hr = excep.scode;
            }
            why = L"the row \"" + row + L"\" refused \"" + text + L"\"" +
                  (excep.bstrDescription ? L": " + hostcom::bstr::text_of(excep.bstrDescription) : std::wstring()) +
                  L" (" + hresult_text(hr) + L")";
            return hr;
        }
    }
    return S_OK;
}

}  // namespace xrtcplayer
