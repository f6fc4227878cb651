// Extended data through automation: group codes in one array (VT_I2), values in another
// (VT_VARIANT), the way scripts read and write them.
#include <cstdlib>
#include <cwchar>
#include <memory>
#include <vector>

#include "db/xdata/xrdb_xdata_codes.h"
#include "ed/XrEdResbuf.h"
#include "entity_access.h"
#include "hostcom/safearray.h"
#include "hostcom/variant.h"

using namespace xrax;

namespace {

// Lets a unique_ptr hold the head of a resbuf chain, so an early return halfway through still
// hands the buffers to xrutRelRb.
struct ChainFree {
    void operator()(resbuf* rb) const { xrutRelRb(rb); }
};
using Chain = std::unique_ptr<resbuf, ChainFree>;

using Kind = XrDbXDataValue;

// Scripts see the application name as text beside the values.
Kind kindOf(int code) {
    // Reading and writing both go through this mapping, so neither valueOut nor bufferOf gets
    // kApplication from it.
    const Kind kind = xrdbXDataValueOf(code);
    return kind == Kind::kApplication ? Kind::kText : kind;
}

// The value of one buffer as a VARIANT (`out` empty).
HRESULT valueOut(const resbuf& rb, VARIANT* out) {
    switch (kindOf(rb.restype)) {
    case Kind::kText:
        V_VT(out) = VT_BSTR;
        // SysAllocString returns null for a null source, so a missing string becomes an empty one
        // here and a null BSTR afterwards can only mean that memory ran out.
        V_BSTR(out) = SysAllocString(rb.resval.rstring ? rb.resval.rstring : L"");
        return V_BSTR(out) ? S_OK : E_OUTOFMEMORY;
    case Kind::kPoint:
        return XrAxPoint3d(XrGePoint3d{rb.resval.rpoint[0], rb.resval.rpoint[1], rb.resval.rpoint[2]}).toVariant(out);
    case Kind::kReal: V_VT(out) = VT_R8; V_R8(out) = rb.resval.rreal; return S_OK;
    case Kind::kShort: V_VT(out) = VT_I2; V_I2(out) = rb.resval.rint; return S_OK;
    case Kind::kLong: V_VT(out) = VT_I4; V_I4(out) = rb.resval.rlong; return S_OK;
    case Kind::kNone:
    case Kind::kApplication: break;  // read as text
    }
    return E_UNEXPECTED;
}

// A script hands arrays over by reference as often as not.
const VARIANT& dereferenced(const VARIANT& v) {
    // Only one level is unwrapped, and a null reference gives back the VARIANT itself. An array
    // passed by reference has another type tag and is left to vectorOf.
    if (V_VT(&v) == (VT_BYREF | VT_VARIANT) && V_VARIANTREF(&v)) return *V_VARIANTREF(&v);
    return v;
}

// Finds the one-dimensional array in a VARIANT, or null for a non-array, a null array reference or
// another number of dimensions. The array is borrowed: it still belongs to the caller's VARIANT
// and must not be destroyed here.
SAFEARRAY* vectorOf(const VARIANT& given) {
    const VARIANT& v = dereferenced(given);
    SAFEARRAY* sa = nullptr;
    if (V_VT(&v) & VT_ARRAY) sa = (V_VT(&v) & VT_BYREF) ? (V_ARRAYREF(&v) ? *V_ARRAYREF(&v) : nullptr) : V_ARRAY(&v);
    return sa && SafeArrayGetDim(sa) == 1 ? sa : nullptr;
}

// Element `i` (counted from the lower bound) as a VARIANT.
HRESULT elementAt(SAFEARRAY* sa, LONG i, hostcom::variant& out) {
    VARTYPE vt = VT_EMPTY;
    if (FAILED(SafeArrayGetVartype(sa, &vt))) return E_INVALIDARG;
    LONG lb = 0;
    SafeArrayGetLBound(sa, 1, &lb);
    // Scripts may declare arrays with any lower bound: for bounds 1 to 3, `i` = 0 reads index 1
    // and `i` = 2 reads index 3.
    LONG index = lb + i;
    // An array of VARIANTs yields a complete VARIANT, tag included. The typed arrays below yield
    // the bare value, so there the tag is set by hand and the element goes straight into the
    // matching union member.
    if (vt == VT_VARIANT) return SafeArrayGetElement(sa, &index, out.put());
    VARIANT* v = out.put();
    switch (vt) {
    case VT_I2: V_VT(v) = VT_I2; return SafeArrayGetElement(sa, &index, &V_I2(v));
    case VT_I4: V_VT(v) = VT_I4; return SafeArrayGetElement(sa, &index, &V_I4(v));
    case VT_R8: V_VT(v) = VT_R8; return SafeArrayGetElement(sa, &index, &V_R8(v));
    // The pointer is nulled before the read, so that a failed read leaves a VARIANT that can still
    // be cleared.
    case VT_BSTR: V_VT(v) = VT_BSTR; V_BSTR(v) = nullptr; return SafeArrayGetElement(sa, &index, &V_BSTR(v));
    default: return E_INVALIDARG;
    }
}

// Bounds 1 to 3 give 3, and an empty array (0 to -1) gives 0. The starting values also give 0 if
// neither bound can be read.
LONG lengthOf(SAFEARRAY* sa) {
    LONG lb = 0, ub = -1;
    SafeArrayGetLBound(sa, 1, &lb);
    SafeArrayGetUBound(sa, 1, &ub);
    return ub - lb + 1;
}

// One buffer from a group code and its value; E_INVALIDARG for a code or value that does not fit.
HRESULT bufferOf(const VARIANT& codeValue, const VARIANT& given, resbuf*& rb) {
    hostcom::variant code;
    // Scripts often pass codes as Long or Double, so the code is converted rather than required to
    // be VT_I2. A value outside the 16-bit range, such as 40000, fails the conversion and is
    // refused.
    if (FAILED(VariantChangeType(code.put(), const_cast<VARIANT*>(&dereferenced(codeValue)), 0, VT_I2)))
        return E_INVALIDARG;
    const short group = V_I2(&code.get());
    const Kind kind = kindOf(group);
    // Tested before the allocation, so an unknown code leaves the caller's `rb` as it was.
    if (kind == Kind::kNone) return E_INVALIDARG;
    rb = xrutNewRb(group);
    if (!rb) return E_OUTOFMEMORY;
    const VARIANT& value = dereferenced(given);
    if (kind == Kind::kPoint) {
        XrAxPoint3d p;
        if (FAILED(p.setFromVariant(value))) return E_INVALIDARG;
        rb->resval.rpoint[0] = p.x;
        rb->resval.rpoint[1] = p.y;
        rb->resval.rpoint[2] = p.z;
        return S_OK;
    }
    // With kNone refused and kPoint handled above, the final VT_I4 stands for kLong.
    const VARTYPE wanted = kind == Kind::kText ? VT_BSTR : kind == Kind::kReal ? VT_R8 : kind == Kind::kShort ? VT_I2 : VT_I4;
    hostcom::variant converted;
    // The conversion is lenient: the text "12" is accepted for a kShort code and stored as 12,
    // while "abc" gives E_INVALIDARG.
    if (FAILED(VariantChangeType(converted.put(), const_cast<VARIANT*>(&value), 0, wanted))) return E_INVALIDARG;
    const VARIANT* c = &converted.get();
    switch (kind) {
    case Kind::kText: {
        const wchar_t* text = V_BSTR(c) ? V_BSTR(c) : L"";
        const size_t n = std::wcslen(text) + 1;
        // The buffer needs a copy of its own, because the BSTR belongs to `converted`, which ends
        // with this call. The extra character counted in `n` is the terminator.
        rb->resval.rstring = static_cast<wchar_t*>(std::malloc(n * sizeof(wchar_t)));
        if (!rb->resval.rstring) return E_OUTOFMEMORY;
        std::wmemcpy(rb->resval.rstring, text, n);
        return S_OK;
    }
    case Kind::kReal: rb->resval.rreal = V_R8(c); return S_OK;
    case Kind::kShort: rb->resval.rint = V_I2(c); return S_OK;
    case Kind::kLong: rb->resval.rlong = V_I4(c); return S_OK;
    default: return E_UNEXPECTED;
    }
}

}  // namespace

HRESULT XrAxGetXData(XrAxObjectRef& ref, BSTR appName, VARIANT* types, VARIANT* values) {
    if (!types || !values) return E_POINTER;
    // Both results start as VT_EMPTY without being cleared first, so whatever they held before is
    // overwritten, not released.
    VariantInit(types);
    VariantInit(values);
    return readAs<XrDbObject>(ref, [&](const XrDbObject& obj) -> HRESULT {
        Chain chain(obj.xData(appName));
        if (!chain) return S_OK;  // no extended data: both stay empty
        ULONG count = 0;
        // The arrays are created at their full size, so the chain is walked once to count it and a
        // second time to fill them.
        for (const resbuf* rb = chain.get(); rb; rb = rb->rbnext) ++count;
        hostcom::array_builder codes(VT_I2, count), items(VT_VARIANT, count);
        if (!codes.ok() || !items.ok()) return E_OUTOFMEMORY;
        LONG i = 0;
        for (const resbuf* rb = chain.get(); rb; rb = rb->rbnext, ++i) {
            if (HRESULT hr = codes.put_value<short>(i, rb->restype); FAILED(hr)) return hr;
            hostcom::variant value;
            if (HRESULT hr = valueOut(*rb, value.put()); FAILED(hr)) return hr;
            if (HRESULT hr = items.put(i, value.ptr()); FAILED(hr)) return hr;
        }
        // The results are handed over only after the whole chain has been converted, so an error
        // at any element leaves both VARIANTs empty instead of one filled without the other.
        codes.into(types);
        items.into(values);
        return S_OK;
    });
}

HRESULT XrAxSetXData(XrAxObjectRef& ref, VARIANT types, VARIANT values) {
    return guarded([&]() -> HRESULT {
        SAFEARRAY* codes = vectorOf(types);
        SAFEARRAY* items = vectorOf(values);
        if (!codes || !items) return E_INVALIDARG;
        const LONG count = lengthOf(codes);
        // Codes and values are paired by position, so the lengths must match, though the lower
        // bounds may differ. Empty arrays are refused, so this call cannot be used with them to
        // remove extended data.
        if (count < 1 || count != lengthOf(items)) return E_INVALIDARG;
        Chain chain;
        resbuf* tail = nullptr;
        for (LONG i = 0; i < count; ++i) {
            hostcom::variant code, value;
            if (FAILED(elementAt(codes, i, code)) || FAILED(elementAt(items, i, value))) return E_INVALIDARG;
            resbuf* rb = nullptr;
            HRESULT hr = bufferOf(code.get(), value.get(), rb);
            // The buffer is linked before `hr` is checked: bufferOf can fail after allocating, and
            // only a linked buffer is released along with `chain`.
            if (rb) {
                if (tail) tail->rbnext = rb;
                else chain.reset(rb);
                tail = rb;
            }
            if (FAILED(hr)) return hr;
        }
        // The object is opened for writing only once the whole chain is built, so a bad code or
        // value leaves its data unchanged. `chain` keeps ownership during the call and releases
        // the buffers afterwards.
        return writeAs<XrDbObject>(ref, [&](XrDbObject& obj) { return obj.setXData(chain.get()); });
    });
}
