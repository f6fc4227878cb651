// The value a property has over the whole selection: the first object's value, and whether
// any later object holds a different one.
#pragma once
#include <windows.h>
#include <oaidl.h>

#include "com/owners.h"
#include "selection_properties.h"

struct common_value {
    com::unique_variant value;  // VT_EMPTY when no object gave one
    bool mixed = false;
};

// Objects without the kind's interface are skipped; a failing read ends the scan there.
common_value common_value_of(const dialog_selection& selection, light_property property);

// Two nulls are equal; otherwise the types must match. Signed 8-bit and unsigned 16-, 32- and
// 64-bit values compare as numbers, everything else through VarCmp in the user's locale.
bool same_value(const VARIANT& a, const VARIANT& b);
