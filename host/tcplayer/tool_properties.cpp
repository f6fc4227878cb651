/*
 * Lists the property rows of a tool's objects and sets one of them as if the user had edited it.
 * Both entry points fetch the objects from the player and build a palette from them. A set then
 * resolves the row's name, works out a value for each object in turn and puts it through
 * IDispatch. Failures come back as an HRESULT, or as a null row, with the reason in `why`. A set
 * stops at the first object that fails, and objects put before it are not rolled back.
 */
#include "tool_properties.h"

#include <ocidl.h>

#include <cwchar>
#include <vector>

#include "hostcom/bstr.h"
#include "hostcom/variant.h"
#include "property_list.h"

namespace xrtcplayer {
namespace {

// `raw` borrows the pointers that `objects` holds references to, so `objects` must live at least
// as long as `raw` is used.
HRESULT objects_of(tool_player& player, std::vector<hostcom::ref<IUnknown>>& objects, std::vector<IUnknown*>& raw,
                   std::wstring& why) {
    HRESULT hr = player.property_objects(objects);
    if (FAILED(hr)) return why = player.failure(), hr;
    for (const auto& o : objects) raw.push_back(o.get());
    return S_OK;
}

// The type the object's put of `id` takes; VT_EMPTY when its type information does not say.
VARTYPE put_type(IUnknown* object, DISPID id) {
    auto dispatch = hostcom::query<IDispatch>(object);
    hostcom::ref<ITypeInfo> info;
    // A GUID_NULL answer means no usable type information, so `info` is not read.
    if (!dispatch || xrpalette::type_of(dispatch.get(), info.put()) == GUID_NULL) return VT_EMPTY;
    const xrpalette::property_list list = xrpalette::read_properties(info.get());
    const xrpalette::property_info* p = list.find(id);
    return p ? p->put_type : VARTYPE(VT_EMPTY);
}

// The integer, floating-point and truth types, for which a cookie can stand as the value. For
// others, such as strings, the cookie would be a meaningless number.
bool converts_by_cookie(VARTYPE type) {
    switch (type) {
    case VT_BOOL: case VT_I1: case VT_I2: case VT_I4: case VT_I8: case VT_INT: case VT_UI1: case VT_UI2:
    case VT_UI4: case VT_UI8: case VT_UINT: case VT_R4: case VT_R8: return true;
    default: return false;
    }
}

// The value the object gives for the choice shown as `text`, as the type its put takes: a
// choice's value that does not convert to a number or truth value stands for its cookie (the
// choices "On" and "Off" of a truth value are its cookies 1 and 0). Empty when it has no such
// choice.
void choice_value(IUnknown* object, DISPID id, const std::wstring& text, hostcom::variant& value) {
    auto browsing = hostcom::query<IPerPropertyBrowsing>(object);
    if (!browsing) return;
    CALPOLESTR strings{};
    CADWORD cookies{};
    if (FAILED(browsing->GetPredefinedStrings(id, &strings, &cookies))) return;
    bool found = false;
    DWORD cookie = 0;
    // The two arrays carry their own counts, so the index stays below both. The first matching
    // text wins when a choice appears twice.
    for (ULONG i = 0; i < strings.cElems && i < cookies.cElems && !found; ++i)
        if (strings.pElems[i] && text == strings.pElems[i]) {
            found = true;
            cookie = cookies.pElems[i];
            browsing->GetPredefinedValue(id, cookie, value.put());
        }
    // The caller owns what GetPredefinedStrings returned: every string, then both arrays. This
    // loop runs over the full string count because the search may have stopped early.
    for (ULONG i = 0; i < strings.cElems; ++i) CoTaskMemFree(strings.pElems[i]);
    CoTaskMemFree(strings.pElems);
    CoTaskMemFree(cookies.pElems);
    // GetPredefinedValue's result is not tested above; a value still empty here counts as no
    // choice, and set_tool_row then puts the text itself.
    if (!found || value.vt() == VT_EMPTY) return;
    const VARTYPE type = put_type(object, id);
    // Nothing to convert: the put's type is unknown, it takes any variant, or the value already
    // has that type.
    if (type == VT_EMPTY || type == VT_VARIANT || type == value.vt()) return;
    constexpr LCID kFixedLocale = 0x0409;  // choice values are locale-free texts
    hostcom::variant converted;
    if (SUCCEEDED(VariantChangeTypeEx(converted.put(), value.ptr(), kFixedLocale, 0, type))) {
        converted.detach_to(value.put());
    } else if (converts_by_cookie(type)) {
        // For a VT_BOOL put whose choice value is a text that does not convert, cookie 1 becomes
        // VT_I4 1 and then VARIANT_TRUE, cookie 0 VARIANT_FALSE. If this fails too, say cookie 300
        // for a VT_UI1 put, `value` keeps what the object gave.
        hostcom::variant number;
        V_VT(number.put()) = VT_I4;
        V_I4(number.ptr()) = static_cast<LONG>(cookie);
        if (SUCCEEDED(VariantChangeTypeEx(converted.put(), number.ptr(), kFixedLocale, 0, type)))
            converted.detach_to(value.put());
    }
}

}  // namespace

HRESULT tool_palette(tool_player& player, xrpalette::palette& rows, std::wstring& why) {
    std::vector<hostcom::ref<IUnknown>> objects;
    std::vector<IUnknown*> raw;
    HRESULT hr = objects_of(player, objects, raw, why);
    // `rows` is replaced only on success; after a failure it holds what the caller passed in.
    if (SUCCEEDED(hr)) rows = xrpalette::build_palette(raw);
    return hr;
}

// The result points into `rows`, so it is valid only while that palette lives and its row list is
// unchanged.
const xrpalette::palette_row* find_tool_row(const xrpalette::palette& rows, const std::wstring& address,
                                            std::wstring& why) {
    std::vector<const xrpalette::palette_row*> named;
    for (const auto& r : rows.rows)
        if (r.name == address) named.push_back(&r);
    // The whole address is tried as a plain name first, so a row whose own name contains the
    // separator is still found.
    if (named.empty()) {
        // Splitting at the last separator keeps a category path whole: "Category 0 > General >
        // Type" gives category "Category 0 > General" and name "Type".
        const size_t cut = address.rfind(kCategorySeparator);
        if (cut != std::wstring::npos) {
            const std::wstring category = address.substr(0, cut);
            const std::wstring name = address.substr(cut + std::wcslen(kCategorySeparator));
            for (const auto& r : rows.rows)
                if (r.name == name && (r.category == category || r.category_path == category)) named.push_back(&r);
        }
    }
    if (named.size() == 1) return named.front();
    if (named.empty()) return why = L"the palette shows no row \"" + address + L"\"", nullptr;
    why = L"the palette shows " + std::to_wstring(named.size()) + L" rows \"" + address + L"\": name one as";
    for (size_t i = 0; i < named.size(); ++i)
        why += (i ? L"," : L"") + std::wstring(L" \"") + named[i]->category + kCategorySeparator + address + L"\"";
    return nullptr;
}

HRESULT set_tool_row(tool_player& player, const std::wstring& row, const std::wstring& text, std::wstring& why) {
    std::vector<hostcom::ref<IUnknown>> objects;
    std::vector<IUnknown*> raw;
    HRESULT hr = objects_of(player, objects, raw, why);
    if (FAILED(hr)) return hr;
    const xrpalette::palette rows = xrpalette::build_palette(raw);
    const xrpalette::palette_row* found = find_tool_row(rows, row, why);
    if (!found) return DISP_E_UNKNOWNNAME;
    if (!found->editable) return why = L"the row \"" + row + L"\" is read-only", E_ACCESSDENIED;

    for (IUnknown* object : raw) {
        auto dispatch = hostcom::query<IDispatch>(object);
        if (!dispatch) return why = L"a property object has no automation interface", E_NOINTERFACE;
        hostcom::variant value;
        // The choices come from the merged row, but each object is asked for its own value, since
        // objects may give different values for the same text.
        for (const std::wstring& choice : found->choices)
            if (choice == text) choice_value(object, found->id, text, value);
        // Either the text is no choice or this object gave no value for it, so it goes in as a
        // string.
        if (value.vt() == VT_EMPTY) {
            V_VT(value.put()) = VT_BSTR;
            V_BSTR(value.ptr()) = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
            if (!V_BSTR(value.ptr())) return why = L"out of memory", E_OUTOFMEMORY;
        }
        // Automation requires the new value of a property put to be a named argument with this ID.
        // `params` only borrows `value`, which must outlive the call.
        DISPID named = DISPID_PROPERTYPUT;
        DISPPARAMS params{value.ptr(), &named, 1, 1};
        hostcom::excepinfo excep;
        hr = dispatch->Invoke(found->id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYPUT, &params, nullptr, &excep,
                              nullptr);
        if (FAILED(hr)) {
            if (hr == DISP_E_EXCEPTION) {
                // A server may postpone filling in the details, so this must run before `scode`
                // and the description are read. A zero `scode` leaves DISP_E_EXCEPTION as the
                // result.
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
