// The picking modes of xredSSGet (see XrEdPick.h).
#pragma once
#include <vector>

#include "db/objects/XrDbObjectId.h"

namespace xred {
// The objects `mode` picks with the user points pt1 and pt2; false for an unknown mode or a
// missing point.
bool pickByMode(const wchar_t* mode, const double* pt1, const double* pt2, std::vector<XrDbObjectId>& picked);
}  // namespace xred
