/*
 * Writes in selection order; S_FALSE from an object without the interface is no failure, so the
 * loop carries on.
 */
#include "selection_writes.h"

HRESULT write_to_selection(const dialog_selection& selection, light_property property, const VARIANT& value) {
    for (const auto& element : selection.elements) {
        const HRESULT hr = write_property(element.get(), selection.kind, property, value);
        if (FAILED(hr)) return hr;
    }
    return S_OK;
}
