#include "value_text.h"

#include <oleauto.h>

#include <charconv>
#include <cwchar>

#include "hostcom/ref.h"
#include "hostcom/variant.h"

namespace xrpalette {
namespace {

// Numbers are written here rather than by the system's conversions, which follow a locale and
// cost a round of checks per value. The forms are those of the United States: "1.5", "1E+20",
// "-1", "1/2/2000 6:00:00 PM".

std::wstring widen(const char* s, const char* end) { return std::wstring(s, end); }

// printf's %.<digits>G: general form, upper-case exponent of at least two digits. A negative
// zero reads as zero.
std::wstring real_text(double d, int digits) {
    if (d == 0) return L"0";
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof(buffer), d, std::chars_format::general, digits);
    if (ec != std::errc()) return L"(value)";
    for (char* c = buffer; c != end; ++c)
        if (*c == 'e') *c = 'E';
    return widen(buffer, end);
}

template <class Integer>
std::wstring integer_text(Integer n) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof(buffer), n);
    return ec == std::errc() ? widen(buffer, end) : L"(value)";
}

// A scaled integer (currency, decimal) with the trailing zeros of its fraction dropped.
std::wstring scaled_text(bool negative, unsigned __int128 magnitude, int scale) {
    std::wstring digits;
    do {
        digits.insert(digits.begin(), static_cast<wchar_t>(L'0' + static_cast<int>(magnitude % 10)));
        magnitude /= 10;
    } while (magnitude);
    if (static_cast<int>(digits.size()) <= scale) digits.insert(0, static_cast<size_t>(scale) - digits.size() + 1, L'0');
    std::wstring out = digits.substr(0, digits.size() - static_cast<size_t>(scale));
    std::wstring fraction = digits.substr(digits.size() - static_cast<size_t>(scale));
    while (!fraction.empty() && fraction.back() == L'0') fraction.pop_back();
    if (!fraction.empty()) out += L"." + fraction;
    return (negative && out != L"0") ? L"-" + out : out;
}

std::wstring currency_text(CY cy) {
    const bool negative = cy.int64 < 0;
    const unsigned __int128 magnitude = negative ? -static_cast<unsigned __int128>(cy.int64)
                                                 : static_cast<unsigned __int128>(cy.int64);
    return scaled_text(negative, magnitude, 4);
}

std::wstring decimal_text(const DECIMAL& d) {
    if (d.scale > 28) return L"(value)";
    const unsigned __int128 magnitude = (static_cast<unsigned __int128>(d.Hi32) << 64) | d.Lo64;
    return scaled_text((d.sign & DECIMAL_NEG) != 0, magnitude, d.scale);
}

// Month/day/year, then the time on a twelve-hour clock; the date alone at midnight, the time
// alone on day zero.
std::wstring date_text(DATE date) {
    SYSTEMTIME t{};
    if (!VariantTimeToSystemTime(date, &t)) return L"(value)";
    const bool midnight = !t.wHour && !t.wMinute && !t.wSecond;
    const bool day_zero = t.wYear == 1899 && t.wMonth == 12 && t.wDay == 30;
    wchar_t buffer[64];
    std::wstring out;
    if (midnight || !day_zero) {
        swprintf(buffer, 64, L"%u/%u/%u", t.wMonth, t.wDay, t.wYear);
        out = buffer;
    }
    if (!midnight) {
        const unsigned hour = t.wHour % 12 ? t.wHour % 12 : 12;
        swprintf(buffer, 64, L"%u:%02u:%02u %ls", hour, t.wMinute, t.wSecond, t.wHour < 12 ? L"AM" : L"PM");
        if (!out.empty()) out += L" ";
        out += buffer;
    }
    return out;
}

// An object shows its value property (DISPID_VALUE), as the system's conversion would read it.
std::wstring object_text(IUnknown* object) {
    auto dispatch = hostcom::query<IDispatch>(object);
    if (!dispatch) return L"(object)";
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    hostcom::variant value;
    if (FAILED(dispatch->Invoke(DISPID_VALUE, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &none,
                                value.put(), nullptr, nullptr)))
        return L"(object)";
    const VARTYPE vt = V_VT(&value.get()) & VT_TYPEMASK;
    if (vt == VT_DISPATCH || vt == VT_UNKNOWN) return L"(object)";
    return value_text(value.get());
}

// A value held directly or by reference: `p` points at the value itself.
std::wstring scalar_text(VARTYPE vt, const void* p) {
    switch (vt) {
    case VT_EMPTY:
    case VT_NULL: return std::wstring();
    case VT_BSTR: {
        BSTR s = *static_cast<const BSTR*>(p);
        return s ? std::wstring(s, SysStringLen(s)) : std::wstring();
    }
    case VT_R8: return real_text(*static_cast<const double*>(p), 15);
    case VT_R4: return real_text(*static_cast<const float*>(p), 7);
    case VT_I1: return integer_text(static_cast<int>(*static_cast<const signed char*>(p)));
    case VT_UI1: return integer_text(static_cast<unsigned>(*static_cast<const unsigned char*>(p)));
    case VT_I2: return integer_text(*static_cast<const SHORT*>(p));
    case VT_UI2: return integer_text(*static_cast<const USHORT*>(p));
    case VT_I4:
    case VT_INT: return integer_text(*static_cast<const LONG*>(p));
    case VT_UI4:
    case VT_UINT: return integer_text(*static_cast<const ULONG*>(p));
    case VT_I8: return integer_text(*static_cast<const LONGLONG*>(p));
    case VT_UI8: return integer_text(*static_cast<const ULONGLONG*>(p));
    // As a number: a VARIANT_BOOL that holds neither -1 nor 0 shows what it holds.
    case VT_BOOL: return integer_text(*static_cast<const VARIANT_BOOL*>(p));
    case VT_CY: return currency_text(*static_cast<const CY*>(p));
    case VT_DECIMAL: return decimal_text(*static_cast<const DECIMAL*>(p));
    case VT_DATE: return date_text(*static_cast<const DATE*>(p));
    case VT_DISPATCH:
    case VT_UNKNOWN: return object_text(*static_cast<IUnknown* const*>(p));
    default: return L"(value)";
    }
}

// The elements are read in place, under the array's lock: no copy of each one.
std::wstring array_text(SAFEARRAY* sa) {
    if (!sa) return L"[]";
    VARTYPE vt = VT_EMPTY;
    if (FAILED(SafeArrayGetVartype(sa, &vt)) || SafeArrayGetDim(sa) != 1) return L"[array]";
    LONG lo = 0, hi = -1;
    SafeArrayGetLBound(sa, 1, &lo);
    SafeArrayGetUBound(sa, 1, &hi);
    const UINT size = SafeArrayGetElemsize(sa);
    void* raw = nullptr;
    if (hi >= lo && FAILED(SafeArrayAccessData(sa, &raw))) return L"[array]";
    const auto* data = static_cast<const BYTE*>(raw);
    std::wstring out = L"[";
    for (LONG i = lo; i <= hi; ++i) {
        const BYTE* element = data + static_cast<size_t>(i - lo) * size;
        if (i > lo) out += L", ";
        out += vt == VT_VARIANT ? value_text(*reinterpret_cast<const VARIANT*>(element)) : scalar_text(vt, element);
    }
    if (data) SafeArrayUnaccessData(sa);
    return out + L"]";
}

}  // namespace

std::wstring value_text(const VARIANT& value) {
    const VARIANT* v = &value;
    if (V_VT(v) == (VT_BYREF | VT_VARIANT)) v = V_VARIANTREF(v);
    if (!v) return std::wstring();
    if (V_VT(v) & VT_ARRAY) return array_text((V_VT(v) & VT_BYREF) ? (V_ARRAYREF(v) ? *V_ARRAYREF(v) : nullptr) : V_ARRAY(v));
    const VARTYPE vt = V_VT(v) & VT_TYPEMASK;
    if (V_VT(v) & VT_BYREF) return V_BYREF(v) ? scalar_text(vt, V_BYREF(v)) : L"(value)";
    // A DECIMAL fills the whole VARIANT, its type field included.
    return scalar_text(vt, vt == VT_DECIMAL ? static_cast<const void*>(&V_DECIMAL(v)) : static_cast<const void*>(&V_I4(v)));
}

std::wstring error_text(HRESULT hr) {
    wchar_t text[32];
    swprintf(text, 32, L"(error 0x%08lX)", static_cast<unsigned long>(hr));
    return text;
}

}  // namespace xrpalette
