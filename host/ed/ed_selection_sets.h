// The selection sets' table, shared by the selection functions of this library.
#pragma once
#include <vector>

#include "XrApDocument.h"

namespace xred {
// A new set holding `ids` (ss receives its name): RTNORM, or RTERROR for no ids.
int newSelectionSet(std::vector<XrDbObjectId> ids, xr_name ss);
const std::vector<XrDbObjectId>* findSelectionSet(const xr_name ss);
}  // namespace xred
