// Writing one value to every selected object through the interface of the selection's kind.
#pragma once
#include "selection_properties.h"

// Objects without the interface are skipped; the first failing write stops the loop, and its
// answer is returned (the objects before it keep the value).
HRESULT write_to_selection(const dialog_selection& selection, light_property property, const VARIANT& value);
