// The host's true-colour automation object (class VeloXrCmColor): a packed colour value whose
// high byte is the colour method and whose low 24 bits are the RGB value or the colour index,
// plus a colour name and a colour book name.
#pragma once
#include <windows.h>
#include "VeloHost.h"

namespace xrax {

enum ColorMethod : unsigned {
    kByLayer = 0xC0,
    kByBlock = 0xC1,
    kByColor = 0xC2,
    kByACI = 0xC3,
    kNone = 0xC8,
};

constexpr long packColor(unsigned method, unsigned low24) { return static_cast<long>((method << 24) | (low24 & 0xFFFFFFu)); }

HRESULT createColorObject(REFIID iid, void** out);
LONG liveColorObjects();

}  // namespace xrax
