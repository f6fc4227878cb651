// The scene library's exports answer failure instead of letting anything thrown out.
#pragma once
#include "rx/xr_guarded.h"

namespace xrscene {
using xrrx::guarded;
}
