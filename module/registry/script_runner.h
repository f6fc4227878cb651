// Applies a parsed registry script to the registry.
#pragma once
#include "registry/script_model.h"

namespace registry::detail {

// Throws com::hr_error(HRESULT_FROM_WIN32(status)) at the first registry failure; what was
// written before it stays.
void register_script(const script& s);
void unregister_script(const script& s);

}  // namespace registry::detail
