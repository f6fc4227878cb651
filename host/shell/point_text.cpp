#include "point_text.h"

#include <cwchar>

namespace shell {

bool parse_point(const std::wstring& text, XrGePoint3d& p) {
    return swscanf(text.c_str(), L"(%lf,%lf,%lf)", &p.x, &p.y, &p.z) == 3;
}

bool parse_pixel(const std::wstring& text, POINT& point) {
    long x = 0, y = 0;
    wchar_t tail = 0;
    if (swscanf(text.c_str(), L"%ld,%ld%lc", &x, &y, &tail) != 2) return false;
    point = {x, y};
    return true;
}

std::wstring point_text(const XrGePoint3d& p) {
    wchar_t buffer[96];
    swprintf(buffer, 96, L"(%g,%g,%g)", p.x, p.y, p.z);
    return buffer;
}

}  // namespace shell
