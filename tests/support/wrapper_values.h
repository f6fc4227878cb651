// Values the wrapper tests make and read: camera resource texts and points as VARIANTs.
#pragma once
#include <windows.h>

#include <string>

#include "com/owners.h"
#include "ge/XrGeGeometry.h"

namespace wrapper_values {

std::wstring text(unsigned id);  // a text of the camera resource library
com::unique_variant point(double x, double y, double z);
XrGePoint3d point_of(const VARIANT& v);

}  // namespace wrapper_values
