// The text the palette shows for a value it reads itself: a string as it is, a number, truth
// value or date in one fixed form whatever the thread's or the user's locale (so that a table
// reads the same everywhere), an object as its value property, an array as "[a, b]".
#pragma once
#include <windows.h>
#include <oaidl.h>

#include <string>

namespace xrpalette {

std::wstring value_text(const VARIANT& value);
// The text of a read that failed.
std::wstring error_text(HRESULT hr);

}  // namespace xrpalette
