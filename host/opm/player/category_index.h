// Where the palette puts a category: its name, its heading with its parents, and its place among
// the others (by weight, then name; a sub-category right under its parent).
#pragma once
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "object_view.h"

namespace xrpalette {

// A property the object maps to no category stands under this one.
inline constexpr long kMiscCategory = -2;

struct category_place {
    long id = 0;
    std::wstring name;
    std::wstring path;
    std::vector<std::tuple<long, std::wstring, long>> key;  // (weight, name, id) from the top down
};

class category_index {
public:
    explicit category_index(const object_view& object) : object_(object) {}
    const category_place& place(long category);

private:
    const category_place& resolve(long category, int depth);

    const object_view& object_;
    std::map<long, category_place> places_;
    std::set<long> resolving_;
};

}  // namespace xrpalette
