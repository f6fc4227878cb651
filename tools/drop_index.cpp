#include "drop_index.h"

int drop_index_at(POINT, int current) noexcept { return current; }
