// The tool palettes of the script root: a palette object over a palette item of the loaded tool
// catalogs, and a tool-item object that plays its item's tool as the palette does.
#pragma once
#include <windows.h>

#include <string>

#include "VeloHost.h"

namespace xrax {

// A new palette named `name` (a tool catalog of its own, saved) as a script object.
HRESULT addToolPalette(BSTR name, IVeloToolPalette** out);

}  // namespace xrax
