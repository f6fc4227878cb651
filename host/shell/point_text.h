// Points and pixels as the shell's commands write them.
#pragma once
#include <windows.h>

#include <string>

#include "ge/XrGeGeometry.h"

namespace shell {

// "(x,y,z)"; what follows the closing parenthesis is not read.
bool parse_point(const std::wstring& text, XrGePoint3d& p);
// "X,Y" in pixels of a view, nothing after it.
bool parse_pixel(const std::wstring& text, POINT& point);
// "(x,y,z)" with %g numbers.
std::wstring point_text(const XrGePoint3d& p);

}  // namespace shell
