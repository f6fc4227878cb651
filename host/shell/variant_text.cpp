/*
 * Turns typed words into VARIANTs and VARIANTs into text for display. parse_value hands its text
 * to parse_at, which tries the written forms in a fixed order and calls itself for the items that
 * array_items splits out of a bracketed list. format_value goes the other way: an array goes to
 * format_array, which passes each element to format_scalar, and a single value goes to
 * format_scalar directly. The printed form ends with a type in parentheses, so it does not parse
 * back into the same value.
 */
#include "variant_text.h"

#include <windows.h>
#include <oleauto.h>

#include <cwchar>
#include <cwctype>
#include <vector>

#include "hostcom/bstr.h"
#include "hostcom/safearray.h"
#include "hostcom/variant.h"

namespace shell {
namespace {

// The whole text must be a number: "12a" stops at the a and is refused. Base 0 lets the prefix
// choose the base, so 0x1F is 31 and 010 is 8. out is written only on success.
bool parse_long(const std::wstring& s, long* out) {
    if (s.empty()) return false;
    wchar_t* end = nullptr;
    long v = wcstol(s.c_str(), &end, 0);
    if (*end) return false;
    *out = v;
    return true;
}

// Follows the same rule as parse_long: text left over after the number refuses it, and so does an
// empty text, which wcstod would otherwise read as 0.
bool parse_double(const std::wstring& s, double* out) {
    if (s.empty()) return false;
    wchar_t* end = nullptr;
    double v = wcstod(s.c_str(), &end);
    if (*end) return false;
    *out = v;
    return true;
}

const wchar_t* type_name(VARTYPE vt) {
    // The mask takes off flags such as VT_BYREF, so a long passed by reference is still named
    // "long".
    switch (vt & VT_TYPEMASK) {
    case VT_EMPTY: return L"empty";
    case VT_NULL: return L"null";
    case VT_I2: return L"short";
    case VT_I4: return L"long";
    case VT_R4: return L"float";
    case VT_R8: return L"double";
    case VT_BSTR: return L"string";
    case VT_BOOL: return L"bool";
    case VT_DISPATCH: return L"object";
    case VT_UNKNOWN: return L"unknown";
    case VT_VARIANT: return L"variant";
    case VT_I8: return L"longlong";
    default: return L"value";
    }
}

std::wstring format_scalar(const VARIANT& v) {
    switch (V_VT(&v)) {
    case VT_EMPTY: return L"(empty)";
    case VT_NULL: return L"(null)";
    case VT_BOOL: return std::to_wstring(V_BOOL(&v));  // raw 16-bit value: -1 is true
    case VT_BSTR: return L"\"" + std::wstring(V_BSTR(&v) ? V_BSTR(&v) : L"") + L"\"";
    case VT_DISPATCH:
    // Both kinds of pointer lie at the same place in the VARIANT's union, so V_UNKNOWN can test
    // either for null.
    case VT_UNKNOWN: return V_UNKNOWN(&v) ? L"<object>" : L"<nothing>";
    default: break;
    }
    hostcom::variant text;
    // The result goes into a separate variant, so v is only read despite the cast. The fixed
    // locale keeps numbers looking the same whatever the machine's regional settings are. A value
    // with no text form prints as "?".
    if (FAILED(VariantChangeTypeEx(text.put(), const_cast<VARIANT*>(&v), 0x0409, 0, VT_BSTR))) return L"?";
    return hostcom::bstr::text_of(V_BSTR(&text.get()));
}

std::wstring format_array(const VARIANT& v) {
    // A by-reference VARIANT holds a pointer to the array pointer, so it needs one more step.
    // Arrays of more than one dimension are not listed and print as [array].
    SAFEARRAY* sa = (V_VT(&v) & VT_BYREF) ? *V_ARRAYREF(&v) : V_ARRAY(&v);
    if (!sa || SafeArrayGetDim(sa) != 1) return L"[array]";
    // Both bounds are inclusive: three elements from 0 give lo 0 and hi 2. Starting at 0 and -1
    // makes the loop run zero times if the bounds cannot be read, as it does for an empty array.
    LONG lo = 0, hi = -1;
    SafeArrayGetLBound(sa, 1, &lo);
    SafeArrayGetUBound(sa, 1, &hi);
    VARTYPE vt = VT_EMPTY;
    SafeArrayGetVartype(sa, &vt);
    std::wstring out = L"[";
    for (LONG i = lo; i <= hi; ++i) {
        hostcom::variant element;
        if (vt == VT_VARIANT) {
            SafeArrayGetElement(sa, &i, element.put());
        } else {
            // A typed array hands out bare values with no type, so the type is set here and the
            // value is written straight into the union. V_I4 serves only as the union's address,
            // which doubles and strings share. An array of VARIANTs hands out whole VARIANTs,
            // hence the other branch.
            V_VT(element.ptr()) = vt;
            SafeArrayGetElement(sa, &i, &V_I4(element.ptr()));
        }
        if (i > lo) out += L", ";
        out += format_scalar(element.get());
    }
    return out + L"]";
}

// Items of an array text (without its brackets), split at the commas of its own level: an item
// may itself be an array or a point.
std::vector<std::wstring> array_items(const std::wstring& inner) {
    std::vector<std::wstring> items;
    std::wstring item;
    // Only commas at nesting 0 split, so 1,(2,3,4),[5,6] gives three items.
    int nesting = 0;
    for (wchar_t c : inner) {
        if (c == L'[' || c == L'(') ++nesting;
        // A stray closing bracket must not take the count below 0, or the commas after it would no
        // longer split.
        if ((c == L']' || c == L')') && nesting > 0) --nesting;
        if (c == L',' && nesting == 0) {
            items.push_back(item);
            item.clear();
        } else if (!iswspace(c)) {
            item += c;
        }
    }
    // An empty text gives no items, so [] is an empty array. After a comma the last item is added
    // even when empty, so "1," gives two.
    if (!item.empty() || !items.empty()) items.push_back(item);
    return items;
}

// Arrays are read level by level; the bound keeps a hostile line from exhausting the stack.
constexpr int kMaxArrayDepth = 16;

// The order of the tests decides the type: quotes come first, so '12' stays a string, integers
// come before other numbers, and a bare word is what remains. out must not own anything on entry,
// since VariantInit overwrites it without freeing.
HRESULT parse_at(const std::wstring& text, VARIANT* out, int depth, std::wstring& why) {
    VariantInit(out);
    long n = 0;
    double d = 0;
    if (text.size() >= 2 && (text.front() == L'"' || text.front() == L'\'') && text.back() == text.front()) {
        V_VT(out) = VT_BSTR;
        V_BSTR(out) = SysAllocStringLen(text.data() + 1, static_cast<UINT>(text.size() - 2));
        return V_BSTR(out) ? S_OK : E_OUTOFMEMORY;
    }
    if (text.size() >= 2 && text.front() == L'(' && text.back() == L')') {
        double xyz[3];
        if (swscanf(text.c_str(), L"(%lf,%lf,%lf)", &xyz[0], &xyz[1], &xyz[2]) != 3) {
            why = L"points are written (x,y,z)";
            return E_INVALIDARG;
        }
        hostcom::array_builder point(VT_R8, 3);
        for (LONG i = 0; i < 3; ++i) point.put(i, &xyz[i]);
        return point.into(out);
    }
    if (text.size() >= 2 && text.front() == L'[' && text.back() == L']') {
        // The outermost array has depth 0, so the sixteenth level has depth 15 and is read, while
        // the seventeenth is refused before its items are split.
        if (depth >= kMaxArrayDepth) {
            why = L"arrays nest at most " + std::to_wstring(kMaxArrayDepth) + L" deep";
            return E_INVALIDARG;
        }
        const std::vector<std::wstring> items = array_items(text.substr(1, text.size() - 2));
        hostcom::array_builder array(VT_VARIANT, static_cast<ULONG>(items.size()));
        if (!array.ok()) return E_OUTOFMEMORY;
        for (LONG i = 0; i < static_cast<LONG>(items.size()); ++i) {
            hostcom::variant element;
            // One bad item refuses the whole array. Its own reason is passed up in why, and out is
            // still empty because it is filled only at the end.
            HRESULT hr = parse_at(items[i], element.put(), depth + 1, why);
            if (SUCCEEDED(hr)) hr = array.put(i, element.ptr());
            if (FAILED(hr)) return hr;
        }
        return array.into(out);
    }
    if (text == L"true" || text == L"false") {
        V_VT(out) = VT_BOOL;
        V_BOOL(out) = text == L"true" ? VARIANT_TRUE : VARIANT_FALSE;
        return S_OK;
    }
    // The number is stored as it is, so bool:1 holds 1 where true holds -1. When what follows the
    // colon is not an integer, the text falls through and ends as a plain string.
    if (text.rfind(L"bool:", 0) == 0 && parse_long(text.substr(5), &n)) {
        V_VT(out) = VT_BOOL;
        V_BOOL(out) = static_cast<VARIANT_BOOL>(n);
        return S_OK;
    }
    if (text == L"null") {
        V_VT(out) = VT_NULL;
        return S_OK;
    }
    // "1" becomes a long here; "1.0" stops at the point, is refused and goes on to become a
    // double.
    if (parse_long(text, &n)) {
        V_VT(out) = VT_I4;
        V_I4(out) = n;
        return S_OK;
    }
    // wcstod also reads inf and nan, so those words become doubles unless they are quoted.
    if (parse_double(text, &d)) {
        V_VT(out) = VT_R8;
        V_R8(out) = d;
        return S_OK;
    }
    // An empty text ends here as well and gives an empty string.
    V_VT(out) = VT_BSTR;
    V_BSTR(out) = SysAllocString(text.c_str());
    return V_BSTR(out) ? S_OK : E_OUTOFMEMORY;
}

}  // namespace

HRESULT parse_value(const std::wstring& text, VARIANT* out, std::wstring& why) {
    // Cleared so that a reason from an earlier call cannot be taken for this one's. It stays empty
    // when a failure, such as lack of memory, sets no reason.
    why.clear();
    return parse_at(text, out, 0, why);
}

// For callers that need only the HRESULT; the reason is dropped.
HRESULT parse_value(const std::wstring& text, VARIANT* out) {
    std::wstring why;
    return parse_value(text, out, why);
}

// The array flag is tested first, because format_scalar handles single values only. A long 5
// prints as 5 (long), true as -1 (bool), and a point as [1, 2, 3] (array).
std::wstring format_value(const VARIANT& v) {
    if (V_VT(&v) & VT_ARRAY) return format_array(v) + L" (array)";
    return format_scalar(v) + L" (" + type_name(V_VT(&v)) + L")";
}

}  // namespace shell
