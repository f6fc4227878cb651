// Room for one more element ahead of a push_back that must not fail (private to XrDb). The
// capacity doubles: reserving one more each time would copy the whole vector on every append.
#pragma once
#include <vector>

template <class T>
void xrdbRoomForOne(std::vector<T>& v) {  // throws std::bad_alloc
    if (v.size() == v.capacity()) v.reserve(v.empty() ? 16 : v.size() * 2);
}
