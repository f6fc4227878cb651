// The default answers over a property-display map. The palette names the property by a VARIANT;
// only a DISPID held as a number finds a row.
#include "XrOpmTables.h"
#include "opm_table_lookup.h"

namespace {

// Unlike the property map, DISPID 0 is an ordinary key here, since this table ends at -1.
const PER_PROP_DISP_ENTRY* row_of(const PER_PROP_DISP_ENTRY* entries, const VARIANT& id) {
    DISPID dispId = 0;
    switch (V_VT(&id)) {
    case VT_I4: dispId = V_I4(&id); break;
    // Widening keeps the sign, so a 16-bit -1 becomes DISPID -1 and is turned away below.
    case VT_I2: dispId = V_I2(&id); break;
    // DISPIDs are signed: 0xFFFFFFFF becomes -1 and is turned away too.
    case VT_UI4: dispId = static_cast<DISPID>(V_UI4(&id)); break;
    // The type must match exactly, so a by-reference number (VT_BYREF | VT_I4) or a numeric string
    // finds no row.
    default: return nullptr;
    }
    // -1 is the end marker, never a property.
    if (dispId == -1) return nullptr;
    return xropm::find_row(entries, [dispId](const PER_PROP_DISP_ENTRY& e) { return e.dispId == dispId; });
}

}  // namespace

HRESULT XrOpmGetCustomPropertyCtrl(const PER_PROP_DISP_ENTRY* entries, VARIANT id, long, BSTR* progId) {
    if (!progId) return E_POINTER;
    *progId = nullptr;
    const PER_PROP_DISP_ENTRY* row = row_of(entries, id);
    // No row and a row without a control give the same answer, S_FALSE with null.
    if (!row || !row->customControl) return S_FALSE;
    *progId = SysAllocString(row->customControl);
    // The source text is not null here, so a null result means that memory ran out. The caller
    // frees the string.
    return *progId ? S_OK : E_OUTOFMEMORY;
}

// No icons are drawn: every property answers "no icon".
HRESULT XrOpmGetPropertyIcon(HINSTANCE, const PER_PROP_DISP_ENTRY*, VARIANT, IUnknown** icon) {
    if (!icon) return E_POINTER;
    *icon = nullptr;
    return S_FALSE;
}

HRESULT XrOpmGetPropTextColor(const PER_PROP_DISP_ENTRY* entries, VARIANT id, OLE_COLOR* color) {
    if (!color) return E_POINTER;
    *color = 0;
    const PER_PROP_DISP_ENTRY* row = row_of(entries, id);
    // The colour stays 0 on failure, which is also the value of black, so callers must check the
    // HRESULT.
    if (!row) return E_FAIL;
    *color = row->textColor;
    return S_OK;
}

HRESULT XrOpmIsPropFullView(const PER_PROP_DISP_ENTRY* entries, VARIANT id, VARIANT_BOOL* fullView,
                            DWORD* integralHeight) {
    // Both pointers are checked before either is written, so E_POINTER leaves the caller's values
    // untouched.
    if (!fullView || !integralHeight) return E_POINTER;
    *fullView = VARIANT_FALSE;
    *integralHeight = 0;
    const PER_PROP_DISP_ENTRY* row = row_of(entries, id);
    // Failure leaves VARIANT_FALSE and height 0. On success any nonzero BOOL in the row becomes
    // VARIANT_TRUE (-1), so a stored 1 is not passed on as it is.
    if (!row) return E_FAIL;
    *fullView = row->fullView ? VARIANT_TRUE : VARIANT_FALSE;
    *integralHeight = static_cast<DWORD>(row->integralHeight);
    return S_OK;
}

HRESULT XrOpmGetPropertyWeight(const PER_PROP_DISP_ENTRY* entries, VARIANT id, long* weight) {
    if (!weight) return E_POINTER;
    *weight = 0;
    const PER_PROP_DISP_ENTRY* row = row_of(entries, id);
    // As with the colour, 0 may be a real weight; E_FAIL is what marks an unknown property.
    if (!row) return E_FAIL;
    *weight = row->weight;
    return S_OK;
}
