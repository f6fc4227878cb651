#include "xrdb_reserved_strings.h"

namespace {

struct Reserved {
    int id;
    const wchar_t* stored;
    const wchar_t* localized;
};
// Number 11 is the drawing's global material, which the host shows by a longer name.
constexpr Reserved kReserved[] = {
    {0, L"ByLayer", L"ByLayer"},      {1, L"ByBlock", L"ByBlock"},        {2, L"None", L"None"},
    {3, L"Continuous", L"Continuous"}, {4, L"Standard", L"Standard"},    {5, L"Normal", L"Normal"},
    {6, L"Defpoints", L"Defpoints"},  {7, L"Default", L"Default"},        {8, L"Missing", L"Missing"},
    {9, L"ByColor", L"ByColor"},      {10, L"Model", L"Model"},           {11, L"Global", L"Global Material"},
};

}  // namespace

const wchar_t* xrdbGetReservedString(int id, bool localized) {
    for (const Reserved& r : kReserved)
        if (r.id == id) return localized ? r.localized : r.stored;
    return L"";
}
