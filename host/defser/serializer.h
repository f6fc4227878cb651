// The DefinitionSerializer class: reads and writes definition text and makes records by kind.
#pragma once
#include <windows.h>

namespace defser {

HRESULT createSerializer(REFIID iid, void** out);

}  // namespace defser
