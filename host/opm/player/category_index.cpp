#include "category_index.h"

namespace xrpalette {
namespace {

// The palette's own categories, for objects that use them without naming them. They come first,
// and the catch-all last.
struct host_category {
    long id;
    const wchar_t* name;
    long weight;
};

constexpr host_category kHostCategories[] = {
    {-12, L"General", -30},
    {-25, L"Geometry", -20},
    {kMiscCategory, L"Misc", 1000},
};

const host_category* host_category_of(long id) {
    for (const host_category& c : kHostCategories)
        if (c.id == id) return &c;
    return nullptr;
}

constexpr int kMaxDepth = 8;

}  // namespace

const category_place& category_index::place(long category) { return resolve(category, 0); }

const category_place& category_index::resolve(long category, int depth) {
    auto found = places_.find(category);
    if (found != places_.end()) return found->second;

    category_facts facts = object_.category_of(category);
    const host_category* host = host_category_of(category);
    category_place p;
    p.id = category;
    p.name = !facts.name.empty() ? facts.name
             : host             ? std::wstring(host->name)
                                : L"Category " + std::to_wstring(category);
    long weight = facts.has_weight ? facts.weight : host ? host->weight : 0;
    p.path = p.name;
    // A parent chain that loops or runs too deep ends where it would turn back.
    if (facts.has_parent && depth < kMaxDepth && !resolving_.count(facts.parent)) {
        resolving_.insert(category);
        const category_place& parent = resolve(facts.parent, depth + 1);
        resolving_.erase(category);
        p.key = parent.key;
        p.path = parent.path + L" > " + p.name;
    }
    p.key.emplace_back(weight, p.name, category);
    return places_[category] = std::move(p);
}

}  // namespace xrpalette
