// Selection sets, named by the pair of integers the caller holds until it frees the set.
#include <cwchar>
#include <map>
#include <utility>

#include "XrApDocument.h"
#include "ed_boundary.h"
#include "ed_selection_sets.h"
#include "xred_pick_modes.h"

namespace {

using Key = std::pair<long long, long long>;

// Holds the sets of the whole session, not of one document; lastName is the first half of the
// newest name.
struct SelectionSets {
    std::map<Key, std::vector<XrDbObjectId>> sets;
    long long lastName = 0;
};

SelectionSets& selectionSets() {
    static SelectionSets table;
    return table;
}

// The second half tells a set name from a stray pair of integers.
constexpr long long kSetTag = 0x5353;

const std::vector<XrDbObjectId>* findSet(const xr_name ss) { return xred::findSelectionSet(ss); }

// No filter is supported: nothing here could apply one.
int select(const wchar_t* mode, const void* pt1, const void* pt2, const resbuf* filter, xr_name ss) {
    if (!ss) return RTERROR;
    // Zeroed before the other checks, so a failed call leaves a name that finds no set: stored
    // names carry kSetTag in the second half.
    ss[0] = ss[1] = 0;
    XrApDocument* doc = xrCurDoc();
    if (!mode || filter || !doc) return RTERROR;
    // The ids are copied into the new set, so later changes to the implied selection do not alter
    // it.
    if (_wcsicmp(mode, L"_I") == 0) return xred::newSelectionSet(doc->impliedSelection(), ss);
    std::vector<XrDbObjectId> picked;
    if (!xred::pickByMode(mode, static_cast<const double*>(pt1), static_cast<const double*>(pt2), picked))
        return RTERROR;
    return xred::newSelectionSet(std::move(picked), ss);
}

}  // namespace

namespace xred {

// Empty lists are refused, so a stored set has at least one id. The first set is named {1,
// kSetTag} and numbers only go up: a freed name is not given out again. The counter and `ss`
// change after the insertion, so an exception there leaves both as they were.
int newSelectionSet(std::vector<XrDbObjectId> ids, xr_name ss) {
    if (ids.empty()) return RTERROR;
    SelectionSets& table = selectionSets();
    Key name{table.lastName + 1, kSetTag};
    table.sets.emplace(name, std::move(ids));
    table.lastName = name.first;
    ss[0] = name.first;
    ss[1] = name.second;
    return RTNORM;
}

// The pointer leads into the table and holds until that set is freed; adding or freeing other sets
// does not move it.
const std::vector<XrDbObjectId>* findSelectionSet(const xr_name ss) {
    if (!ss) return nullptr;
    auto& sets = selectionSets().sets;
    auto it = sets.find({ss[0], ss[1]});
    return it == sets.end() ? nullptr : &it->second;
}

}  // namespace xred

int xredSSGet(const wchar_t* mode, const void* pt1, const void* pt2, const resbuf* filter, xr_name ss) {
    return xred::guarded(int(RTERROR), [&] { return select(mode, pt1, pt2, filter, ss); });
}

int xredSSLength(const xr_name ss, int* length) {
    const auto* set = findSet(ss);
    if (!set || !length) return RTERROR;
    *length = static_cast<int>(set->size());
    return RTNORM;
}

int xredSSNameX(const xr_name ss, int index, XrDbObjectId* id) {
    const auto* set = findSet(ss);
    // The sign is tested before the cast, which would turn -1 into a huge index. A set of three
    // accepts 0 to 2.
    if (!set || !id || index < 0 || static_cast<size_t>(index) >= set->size()) return RTERROR;
    *id = (*set)[index];
    return RTNORM;
}

int xredSSFree(const xr_name ss) {
    // Freeing the same name twice answers RTERROR the second time.
    if (!findSet(ss)) return RTERROR;
    selectionSets().sets.erase({ss[0], ss[1]});
    return RTNORM;
}

void xredSetImpliedSelection(const std::vector<XrDbObjectId>& ids) {
    xred::guarded(0, [&] {
        // Replaces the selection without checking the ids, unlike xredSetCurrentSelectionSet.
        // Without a current document nothing happens.
        if (XrApDocument* doc = xrCurDoc()) doc->impliedSelection() = ids;
        return 0;
    });
}
