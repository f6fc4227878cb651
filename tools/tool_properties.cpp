#include "tool_properties.h"

#include "com/com_ptr.h"
#include "com/hresult.h"
#include "com/number_text.h"
#include "com/owners.h"
#include "com/type_descriptions.h"

namespace {

constexpr size_t kNameCapacity = 512;
// Type information gives the IUnknown and IDispatch members ids from 0x60000000 up, far above this
// limit. The comparison is signed, so negative ids stay below it and are listed.
constexpr DISPID kFirstFrameworkId = 1000;  // IUnknown and IDispatch members

// The type a parameter takes, through any aliases (VELOANGLE is a double).
VARTYPE resolved_type(ITypeInfo* info, const TYPEDESC& desc) {
    // Each alias leads to one more call until a built-in type is reached. An enumeration, an
    // interface or a failed lookup ends as VT_USERDEFINED, which put does not treat as a real
    // number.
    if (desc.vt != VT_USERDEFINED) return desc.vt;
    com::com_ptr<ITypeInfo> ref;
    if (FAILED(info->GetRefTypeInfo(desc.hreftype, ref.put()))) return VT_USERDEFINED;
    com::type_attr attr;
    if (FAILED(attr.load(ref.get()))) return VT_USERDEFINED;
    if (attr->typekind == TKIND_ALIAS) return resolved_type(ref.get(), attr->tdescAlias);
    return VT_USERDEFINED;
}

// A text of an optional '-' and at most nine digits: every locale reads it as this integer.
bool plain_integer(const wchar_t* text, long* out) {
    if (!text) return false;
    const bool negative = *text == L'-';
    const wchar_t* digit = negative ? text + 1 : text;
    long value = 0;
    int count = 0;
    for (; *digit; ++digit, ++count) {
        if (*digit < L'0' || *digit > L'9' || count == 9) return false;
        value = value * 10 + (*digit - L'0');
    }
    if (count == 0) return false;
    *out = negative ? -value : value;
    return true;
}

// The value an integer or Boolean put takes for such a text, typed as the put has it, so that
// the call converts nothing (a conversion from text asks the locale each time); false when the
// text or the type is any other.
bool typed_integer(VARTYPE type, const wchar_t* text, VARIANT* out) {
    long value = 0;
    if (!plain_integer(text, &value)) return false;
    switch (type) {
    case VT_I4:
    case VT_INT:
        V_VT(out) = type;
        V_I4(out) = value;
        return true;
    case VT_I2:
        if (value < -32768 || value > 32767) return false;
        V_VT(out) = VT_I2;
        V_I2(out) = static_cast<SHORT>(value);
        return true;
    case VT_BOOL:
        V_VT(out) = VT_BOOL;
        V_BOOL(out) = value != 0 ? VARIANT_TRUE : VARIANT_FALSE;
        return true;
    default:
        return false;
    }
}

}  // namespace

HRESULT build_property_list(IDispatch* tool, std::vector<tool_property>& list, tool_special_ids& special) noexcept {
    return com::guard([&]() -> HRESULT {
        // The special ids are reset before the first check, whereas the list is emptied only once
        // the type information has loaded. An earlier failure thus leaves the old entries in
        // place.
        special = {};
        if (!tool) return E_FAIL;
        UINT count = 0;
        if (FAILED(tool->GetTypeInfoCount(&count)) || count == 0) return E_FAIL;
        com::com_ptr<ITypeInfo> info;
        if (FAILED(tool->GetTypeInfo(0, 0, info.put())) || !info) return E_FAIL;
        com::type_attr attr;
        if (FAILED(attr.load(info.get()))) return E_FAIL;
        list.clear();
        for (UINT i = 0; i < attr->cFuncs; ++i) {
            com::func_desc func;
            if (FAILED(func.load(info.get(), i))) return E_FAIL;
            // Gets are skipped so that a readable and writable property is not listed twice. A
            // property with a get alone is therefore absent, and a read-only "Color" leaves
            // special.color at 0.
            if (func->memid >= kFirstFrameworkId || func->invkind == INVOKE_PROPERTYGET) continue;
            BSTR names[1] = {};
            UINT got = 0;
            if (FAILED(info->GetNames(func->memid, names, 1, &got))) return E_FAIL;
            // GetNames hands over ownership of the string, so it is wrapped before the next exit
            // from the loop body.
            com::unique_bstr name(names[0]);
            if (got == 0 || !name) continue;
            tool_property entry;
            entry.name = com::bstr_view(name.get()).substr(0, kNameCapacity - 1);
            entry.id = func->memid;
            if (func->invkind == INVOKE_PROPERTYPUT && func->cParams >= 1)
                entry.put_type = resolved_type(info.get(), func->lprgelemdescParam[0].tdesc);
            if (list.size() == list.capacity()) list.reserve(list.size() + 8);
            list.push_back(std::move(entry));
            // The name is read from the list because entry was moved from just above.
            const std::wstring& n = list.back().name;
            if (n == L"Color") special.color = func->memid;
            else if (n == L"Layer") special.layer = func->memid;
            else if (n == L"Flyout") special.flyout = func->memid;
        }
        return S_OK;
    });
}

namespace tool_invoke {

constexpr LCID kInvokeLocale = 0x400;

HRESULT get(IDispatch* tool, DISPID id, VARIANT* value) noexcept {
    if (!value) return E_POINTER;
    // Clears what the caller's variant held, so it must be initialised before the call.
    VariantClear(value);
    if (!tool) return E_POINTER;
    DISPPARAMS none{};
    HRESULT hr = tool->Invoke(id, IID_NULL, kInvokeLocale, DISPATCH_PROPERTYGET, &none, value, nullptr, nullptr);
    if (FAILED(hr)) {
        VariantClear(value);
        VariantInit(value);
    }
    return hr;
}

HRESULT put(IDispatch* tool, const tool_property& property, const VARIANT& value) noexcept {
    if (!tool) return E_POINTER;
    VARIANT arg = value;  // not owned: Invoke only reads it
    // A text for a real is read whole and without the locale: "1,5" is no 15.
    if ((property.put_type == VT_R8 || property.put_type == VT_R4) && V_VT(&value) == VT_BSTR) {
        double number = 0;
        if (!com::parse_number(com::bstr_view(V_BSTR(&value)), &number)) return E_INVALIDARG;
        VariantInit(&arg);
        V_VT(&arg) = VT_R8;
        V_R8(&arg) = number;
    } else if (V_VT(&value) == VT_BSTR) {
        VARIANT typed;
        VariantInit(&typed);
        if (typed_integer(property.put_type, V_BSTR(&value), &typed)) arg = typed;
    }
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS params{&arg, &named, 1, 1};
    EXCEPINFO exception{};
    HRESULT hr =
        tool->Invoke(property.id, IID_NULL, kInvokeLocale, DISPATCH_PROPERTYPUT, &params, nullptr, &exception, nullptr);
    // The type information reports a failing put as an exception: its own answer is the one.
    if (hr == DISP_E_EXCEPTION) {
        if (exception.pfnDeferredFillIn) exception.pfnDeferredFillIn(&exception);
        if (FAILED(exception.scode)) hr = exception.scode;
        SysFreeString(exception.bstrSource);
        SysFreeString(exception.bstrDescription);
        SysFreeString(exception.bstrHelpFile);
    }
    return hr;
}

}  // namespace tool_invoke
