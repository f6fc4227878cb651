// A definition record: an automation object whose typed properties are kept as VARIANTs by
// property id. The XR_* macros write the property pairs of a record class in one line each.
#pragma once
#include <windows.h>
#include <oaidl.h>
#include <oleauto.h>

#include <new>
#include <string>

#include "XrDefinition.h"
#include "dispatch_base.h"
#include "error_info.h"

namespace defser {

// A new empty record list (the lists of map lists, coordinates and procedural textures).
HRESULT newRecordList(IXrDefRecordList** out);

// Holds a record's property values in a fixed array indexed by property id. The store owns what
// its VARIANTs hold, so a slot has to be cleared before a new value is written over it, or the old
// string, array or reference leaks.
class ValueStore {
public:
    // Valid property ids run from 1 to 23: XR_SLOT rejects 0 and 24 at compile time.
    static constexpr DISPID kSlots = 24;
    ValueStore() {
        for (VARIANT& v : values_) VariantInit(&v);
    }
    // VariantClear frees strings and byte arrays and releases held records and lists.
    ~ValueStore() {
        for (VARIANT& v : values_) VariantClear(&v);
    }
    // A member-by-member copy would leave two stores freeing the same strings and releasing the
    // same references.
    ValueStore(const ValueStore&) = delete;
    ValueStore& operator=(const ValueStore&) = delete;
    // There is no range check here; the XR_* macros check the id when the record class is
    // compiled.
    VARIANT& at(DISPID id) { return values_[id]; }

private:
    VARIANT values_[kSlots];
};

// Supplies the shared bodies behind the property methods that the XR_* macros generate. The
// getters hand out copies or new references, never the slot's own. The putters that can fail do
// their checking and copying first and clear the slot last, so a refused put leaves the old value
// in place.
template <class I>
class Record : public DispatchBase<I> {
public:
    explicit Record(const IID* base = nullptr) : DispatchBase<I>(base) {}

protected:
    HRESULT refuse(const wchar_t* name, const wchar_t* what, HRESULT hr = E_INVALIDARG) noexcept {
        // The source is this record's own interface, which raise turns into the record's element
        // name. The code comes back unchanged, so callers can write "return refuse(...)".
        return raise(__uuidof(I), hr, name, what);
    }

    // A number or flag as its property's type; 0 (false) before one is put.
    HRESULT getNumber(DISPID id, float* out) {
        if (!out) return E_POINTER;
        const VARIANT& v = store_.at(id);
        *out = V_VT(&v) == VT_R4 ? V_R4(&v) : 0.0f;
        return S_OK;
    }
    HRESULT getNumber(DISPID id, LONG* out) {
        if (!out) return E_POINTER;
        const VARIANT& v = store_.at(id);
        *out = V_VT(&v) == VT_I4 ? V_I4(&v) : 0;
        return S_OK;
    }
    // 16-bit integers and flags (VARIANT_BOOL is a SHORT).
    HRESULT getNumber(DISPID id, SHORT* out) {
        if (!out) return E_POINTER;
        const VARIANT& v = store_.at(id);
        *out = V_VT(&v) == VT_I2 ? V_I2(&v) : V_VT(&v) == VT_BOOL ? V_BOOL(&v) : SHORT(0);
        return S_OK;
    }
    // `value` must point to the type that `vt` names, since the pointer carries no type. Any vt
    // other than VT_R4, VT_I4 and VT_I2 is read as a VARIANT_BOOL, so supporting a new type needs
    // its own case.
    HRESULT putScalar(DISPID id, VARTYPE vt, const void* value) {
        VARIANT& v = store_.at(id);
        VariantClear(&v);
        V_VT(&v) = vt;
        switch (vt) {
        case VT_R4: V_R4(&v) = *static_cast<const float*>(value); break;
        case VT_I4: V_I4(&v) = *static_cast<const LONG*>(value); break;
        case VT_I2: V_I2(&v) = *static_cast<const SHORT*>(value); break;
        default: V_BOOL(&v) = *static_cast<const VARIANT_BOOL*>(value); break;
        }
        return S_OK;
    }
    // The caller owns the returned string. Copying by length keeps embedded nulls, and a property
    // that was never put reads as an empty string, not as null.
    HRESULT getText(DISPID id, BSTR* out) {
        if (!out) return E_POINTER;
        const VARIANT& v = store_.at(id);
        *out = V_VT(&v) == VT_BSTR ? SysAllocStringLen(V_BSTR(&v), SysStringLen(V_BSTR(&v))) : SysAllocString(L"");
        return *out ? S_OK : E_OUTOFMEMORY;
    }
    HRESULT putText(DISPID id, BSTR text) {
        // A null BSTR has length 0 and is stored as an empty string; has() then reports the
        // property as set. The copy is made before the slot is cleared, so running out of memory
        // keeps the old text.
        BSTR copy = SysAllocStringLen(text, SysStringLen(text));
        if (!copy) return E_OUTOFMEMORY;
        VARIANT& v = store_.at(id);
        VariantClear(&v);
        V_VT(&v) = VT_BSTR;
        V_BSTR(&v) = copy;
        return S_OK;
    }
    HRESULT getBytes(DISPID id, SAFEARRAY** out) {
        if (!out) return E_POINTER;
        *out = nullptr;
        const VARIANT& v = store_.at(id);
        // An unset property succeeds with a null array, so callers have to test the pointer as
        // well as the result.
        return V_VT(&v) == (VT_ARRAY | VT_UI1) ? SafeArrayCopy(V_ARRAY(&v), out) : S_OK;
    }
    // A byte array of one dimension from 0, or none.
    HRESULT putBytes(DISPID id, const wchar_t* name, SAFEARRAY* bytes) {
        VARTYPE vt = VT_EMPTY;
        LONG lower = 0;
        // A null array skips these checks and empties the slot. An array of bytes indexed 1 to 4
        // is refused for its lower bound, and an array of 16-bit integers for its element type.
        if (bytes && (SafeArrayGetDim(bytes) != 1 || FAILED(SafeArrayGetVartype(bytes, &vt)) || vt != VT_UI1 ||
                      FAILED(SafeArrayGetLBound(bytes, 1, &lower)) || lower != 0))
            return refuse(name, L" takes bytes in one dimension from 0");
        SAFEARRAY* copy = nullptr;
        if (bytes && FAILED(SafeArrayCopy(bytes, &copy))) return E_OUTOFMEMORY;
        VARIANT& v = store_.at(id);
        VariantClear(&v);
        // With no copy the slot stays VT_EMPTY, as VariantClear left it, so has() returns false.
        if (copy) {
            V_VT(&v) = VT_ARRAY | VT_UI1;
            V_ARRAY(&v) = copy;
        }
        return S_OK;
    }
    HRESULT getVariant(DISPID id, VARIANT* out) {
        if (!out) return E_POINTER;
        // `out` is treated as uninitialized memory. VariantCopy clears its target first, so
        // without this line it could try to free random contents.
        VariantInit(out);
        return VariantCopy(out, &store_.at(id));
    }
    // A record or nothing.
    HRESULT putVariant(DISPID id, const wchar_t* name, const VARIANT& value) {
        const VARIANT* in = &value;
        // Late-bound callers may pass a variable by reference; one level is unwrapped so that the
        // checks below see the value itself.
        if (V_VT(in) == (VT_BYREF | VT_VARIANT)) in = V_VARIANTREF(in);
        IDispatch* record = nullptr;
        if (V_VT(in) == VT_DISPATCH || V_VT(in) == VT_UNKNOWN) {
            IUnknown* unknown = V_VT(in) == VT_DISPATCH ? V_DISPATCH(in) : V_UNKNOWN(in);
            // QueryInterface both tests the object and takes the reference that the slot will own.
            // Because this happens before the slot is cleared, putting back the record already
            // held can't destroy it. A null object pointer leaves `record` null and empties the
            // slot.
            if (unknown && FAILED(unknown->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&record))))
                return refuse(name, L" holds a record or nothing");
        } else if (V_VT(in) != VT_EMPTY && V_VT(in) != VT_NULL) {
            return refuse(name, L" holds a record or nothing");
        }
        VARIANT& v = store_.at(id);
        VariantClear(&v);
        if (record) {
            V_VT(&v) = VT_DISPATCH;
            V_DISPATCH(&v) = record;
        }
        return S_OK;
    }
    template <class R>
    HRESULT getRecord(DISPID id, R** out) {
        if (!out) return E_POINTER;
        *out = nullptr;
        const VARIANT& v = store_.at(id);
        if (V_VT(&v) == VT_DISPATCH && V_DISPATCH(&v))
            return V_DISPATCH(&v)->QueryInterface(__uuidof(R), reinterpret_cast<void**>(out));
        return S_OK;
    }
    template <class R>
    HRESULT putRecord(DISPID id, const wchar_t* name, R* record) {
        IDispatch* held = nullptr;
        hostcom::ref<R> typed;
        // `typed` only proves that the object answers to interface R and gives its reference back
        // on return. The slot keeps the IDispatch reference in `held`. A null record skips both
        // queries and empties the slot.
        if (record && (FAILED(record->QueryInterface(__uuidof(R), typed.put_void())) ||
                       FAILED(record->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&held)))))
            return refuse(name, L" takes a record of its own kind", E_NOINTERFACE);
        VARIANT& v = store_.at(id);
        VariantClear(&v);
        if (held) {
            V_VT(&v) = VT_DISPATCH;
            V_DISPATCH(&v) = held;
        }
        return S_OK;
    }
    // Lists exist from the record's creation on.
    HRESULT getList(DISPID id, IXrDefRecordList** out) {
        if (!out) return E_POINTER;
        *out = nullptr;
        VARIANT& v = store_.at(id);
        // The list is made on the first read and kept, so later reads return the same list and
        // records added through it stay with the property. If creation fails, the slot stays empty
        // and the next read tries again.
        if (V_VT(&v) != VT_DISPATCH) {
            IXrDefRecordList* list = nullptr;
            HRESULT hr = newRecordList(&list);
            if (FAILED(hr)) return hr;
            // The slot takes over the reference from newRecordList; the query below adds a
            // separate one for the caller.
            V_VT(&v) = VT_DISPATCH;
            V_DISPATCH(&v) = list;
        }
        return V_DISPATCH(&v)->QueryInterface(__uuidof(IXrDefRecordList), reinterpret_cast<void**>(out));
    }
    // Tells "never put" from "put as zero": after a put of 0.0 the slot is VT_R4 and this returns
    // true, although getNumber gives 0 in both cases. Reading a list property also fills its slot.
    bool has(DISPID id) { return V_VT(&store_.at(id)) != VT_EMPTY; }

    ValueStore store_;
};

// A new record of class T handed out as IDispatch.
template <class T>
HRESULT makeRecord(IDispatch** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    T* record = new (std::nothrow) T();
    if (!record) return E_OUTOFMEMORY;
    HRESULT hr = record->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(out));
    // Drops the reference from creation. After a successful query the caller's reference keeps the
    // record alive; after a failed one this call destroys it.
    record->Release();
    return hr;
}

}  // namespace defser

// Every property id is a slot of the record's value store.
#define XR_SLOT(D) static_assert((D) > 0 && (D) < ::defser::ValueStore::kSlots, "property id out of the store");
// N is the property's name in the interface and D its id. XR_FLOAT(level, 3) would define
// get_level and put_level on slot 3. Because both are marked override, a name or type that differs
// from the interface fails to compile.
#define XR_FLOAT(N, D)                                                                             \
    XR_SLOT(D)                                                                                     \
    HRESULT STDMETHODCALLTYPE get_##N(float* v) override { return this->getNumber(D, v); }         \
    HRESULT STDMETHODCALLTYPE put_##N(float v) override { return this->putScalar(D, VT_R4, &v); }
// The pointer type picks the getNumber overload, and that overload expects the VARTYPE put here.
// If the two disagreed, the property would read back as 0.
#define XR_LONG(N, D)                                                                              \
    XR_SLOT(D)                                                                                     \
    HRESULT STDMETHODCALLTYPE get_##N(LONG* v) override { return this->getNumber(D, v); }          \
    HRESULT STDMETHODCALLTYPE put_##N(LONG v) override { return this->putScalar(D, VT_I4, &v); }
#define XR_SHORT(N, D)                                                                             \
    XR_SLOT(D)                                                                                     \
    HRESULT STDMETHODCALLTYPE get_##N(SHORT* v) override { return this->getNumber(D, v); }         \
    HRESULT STDMETHODCALLTYPE put_##N(SHORT v) override { return this->putScalar(D, VT_I2, &v); }
// Any non-zero flag is kept as automation true.
#define XR_BOOL(N, D)                                                                              \
    XR_SLOT(D)                                                                                     \
    HRESULT STDMETHODCALLTYPE get_##N(VARIANT_BOOL* v) override { return this->getNumber(D, v); }  \
    HRESULT STDMETHODCALLTYPE put_##N(VARIANT_BOOL v) override {                                   \
        VARIANT_BOOL b = v ? VARIANT_TRUE : VARIANT_FALSE;                                         \
        return this->putScalar(D, VT_BOOL, &b);                                                    \
    }
// The store keeps a copy of the text, so the caller still owns the string it passed.
#define XR_TEXT(N, D)                                                                              \
    XR_SLOT(D)                                                                                     \
    HRESULT STDMETHODCALLTYPE get_##N(BSTR* v) override { return this->getText(D, v); }            \
    HRESULT STDMETHODCALLTYPE put_##N(BSTR v) override { return this->putText(D, v); }
// L## #N turns the property name into a wide string for the refusal text, as in "data takes bytes
// in one dimension from 0" for a property called data.
#define XR_BYTES(N, D)                                                                             \
    XR_SLOT(D)                                                                                     \
    HRESULT STDMETHODCALLTYPE get_##N(SAFEARRAY** v) override { return this->getBytes(D, v); }     \
    HRESULT STDMETHODCALLTYPE put_##N(SAFEARRAY* v) override { return this->putBytes(D, L## #N, v); }
// Put and put-by-reference do the same thing, so late-bound callers can assign a record with or
// without Set.
#define XR_VARIANT(N, D)                                                                           \
    XR_SLOT(D)                                                                                     \
    HRESULT STDMETHODCALLTYPE get_##N(VARIANT* v) override { return this->getVariant(D, v); }      \
    HRESULT STDMETHODCALLTYPE put_##N(VARIANT v) override { return this->putVariant(D, L## #N, v); } \
    HRESULT STDMETHODCALLTYPE putref_##N(VARIANT v) override { return this->putVariant(D, L## #N, v); }
// There is only a put by reference, so a call through putProperty has to pass
// DISPATCH_PROPERTYPUTREF.
#define XR_RECORD(N, D, R)                                                                         \
    XR_SLOT(D)                                                                                     \
    HRESULT STDMETHODCALLTYPE get_##N(R** v) override { return this->getRecord(D, v); }            \
    HRESULT STDMETHODCALLTYPE putref_##N(R* v) override { return this->putRecord(D, L## #N, v); }
// The property has no put: its content changes through the list's own add method.
#define XR_LIST(N, D) \
    XR_SLOT(D)        \
    HRESULT STDMETHODCALLTYPE get_##N(IXrDefRecordList** v) override { return this->getList(D, v); }
