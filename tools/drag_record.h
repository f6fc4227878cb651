// The drawing path a drag from the drawing carries: the leading path of the host's drag record.
#pragma once
#include <windows.h>
#include <objidl.h>

#include <string>

namespace drag_record {

// Whether `data` offers the drag format as global memory.
bool offers(IDataObject* data, CLIPFORMAT format);
// The path of the record `data` holds under `format`. The record is copied within the memory's
// real size; a record shorter than the host's, one whose path has no terminator, and an empty
// path are refused (false).
bool path(IDataObject* data, CLIPFORMAT format, std::wstring& out);

}  // namespace drag_record
