// The lights of a drawing's model space, in the order they were appended.
#pragma once
#include <vector>

#include "db/database/XrDbDatabase.h"

namespace xrax {
std::vector<XrDbObjectId> modelSpaceLights(const XrDbDatabase& db);
}
