// The one owner of a result-buffer chain: the chain goes back to the host (xrutRelRb) with its
// owner, whichever host library made it.
#pragma once
#include "com/owners.h"
#include "db/xdata/XrResbuf.h"
#include "ed/XrEdResbuf.h"

inline void release_result_chain(resbuf* chain) noexcept { xrutRelRb(chain); }
using unique_resbuf = com::unique_handle<resbuf*, &release_result_chain>;
