// The properties of a record kind, read from the type library in declaration order (those of a
// base interface first): the XML names and value types come from there, not from a second list.
#pragma once
#include <windows.h>
#include <oaidl.h>

#include <string>
#include <vector>

#include "record_kinds.h"

namespace defser {

enum class ValueType { Long, Short, Float, Bool, Text, Bytes, Variant, Record, List };

struct Property {
    std::wstring name;
    DISPID id;
    ValueType type;
    IID recordIid;  // Record: the interface the property takes
};

// Empty when the type library cannot be read.
const std::vector<Property>& propertiesOf(const RecordKind& kind);
bool isScalar(ValueType type);

}  // namespace defser
