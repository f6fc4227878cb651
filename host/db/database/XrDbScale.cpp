/*
 * Implements a scale as a database object whose setters require it to be open for write and check
 * their input before changing a value.
 */
#include "XrDbScale.h"

#include <cmath>
#include <new>

XrDbScale::XrDbScale() = default;
XrDbScale::~XrDbScale() = default;

const XrRxClass* XrDbScale::desc() {
    static const XrRxClass cls(L"dbScale", XrDbObject::desc());
    return &cls;
}
const XrRxClass* XrDbScale::isA() const { return desc(); }

Xr::ErrorStatus XrDbScale::setScaleName(const wchar_t* name) {
    if (!assertWriteEnabled()) return Xr::eNotOpenForWrite;
    if (!name) return Xr::eInvalidInput;
    try {
        name_ = name;
    } catch (const std::bad_alloc&) {
        return Xr::eOutOfMemory;
    }
    return Xr::eOk;
}

Xr::ErrorStatus XrDbScale::setUnits(double paperUnits, double drawingUnits) {
    if (!assertWriteEnabled()) return Xr::eNotOpenForWrite;
    // The finite test is needed besides the comparisons: NaN <= 0 is false, so NaN would pass
    // them. Both values are checked before either is stored.
    if (!std::isfinite(paperUnits) || !std::isfinite(drawingUnits) || paperUnits <= 0 || drawingUnits <= 0)
        return Xr::eInvalidInput;
    paper_ = paperUnits;
    drawing_ = drawingUnits;
    return Xr::eOk;
}
