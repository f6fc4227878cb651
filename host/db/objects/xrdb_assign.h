// Stores a value into a field without letting an allocation failure escape (private to XrDb).
#pragma once
#include "db/XrStatus.h"

template <class Field, class Value>
Xr::ErrorStatus xrdbAssign(Field& field, const Value& value) {
    try {
        field = value;
    } catch (...) {
        return Xr::eOutOfMemory;
    }
    return Xr::eOk;
}
