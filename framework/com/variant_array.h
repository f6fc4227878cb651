// Builds the one-dimensional VT_ARRAY|VT_VARIANT (or VT_ARRAY of another element type) values
// that automation answers carry: the array is owned until it is handed to a VARIANT.
#pragma once
#include <windows.h>
#include <oleauto.h>

#include "hresult.h"
#include "owners.h"

namespace com {

class variant_array {
public:
    // `count` elements of `vt`, lower bound 0; throws hr_error(E_OUTOFMEMORY).
    explicit variant_array(ULONG count, VARTYPE vt = VT_VARIANT) : vt_(vt), count_(count) {
        array_.reset(SafeArrayCreateVector(vt, 0, count));
        if (!array_) throw hr_error(E_OUTOFMEMORY);
    }

    ULONG size() const noexcept { return count_; }

    // Copies `value` into element `index` (VARIANT elements: a copy of the VARIANT; object
    // elements take their own reference; BSTR elements a copy of the text).
    void set(ULONG index, const VARIANT& value) { put(index, const_cast<VARIANT*>(&value)); }
    void set(ULONG index, double value) { put(index, &value); }
    void set(ULONG index, long value) { put(index, &value); }
    void set(ULONG index, IUnknown* value) { put(index, value); }

    // Moves the array into `out` (cleared first); this builder is left empty.
    void detach_to(VARIANT* out) noexcept {
        VariantClear(out);
        V_VT(out) = static_cast<VARTYPE>(VT_ARRAY | vt_);
        V_ARRAY(out) = array_.release();
    }
    [[nodiscard]] SAFEARRAY* release() noexcept { return array_.release(); }

private:
    void put(ULONG index, void* value) {
        if (!array_ || index >= count_) throw hr_error(DISP_E_BADINDEX);
        LONG i = static_cast<LONG>(index);
        throw_if_failed(SafeArrayPutElement(array_.get(), &i, value));
    }

    VARTYPE vt_;
    ULONG count_;
    unique_safearray array_;
};

}  // namespace com
