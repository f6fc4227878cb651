// Cameras of a drawing as scripts make and find them: a camera with its view in the view table,
// and a camera by the name of its view.
#pragma once
#include "db/objects/XrDbObject.h"

class XrDbDatabase;

namespace xrax {

// A camera at `location` looking at `target`, in model space, with its view in the drawing's
// view table. An empty name takes the next free "CameraN". Refused (nothing added): a taken
// or invalid name (the view table's status), the location on the target (eInvalidInput), the
// document lock.
Xr::ErrorStatus addCamera(XrDbDatabase* db, const wchar_t* name, const XrGePoint3d& location,
                          const XrGePoint3d& target, XrDbObjectId& id);

// The camera whose view has this name (without case, as the view table compares), or null: a
// view that is no camera's is not a camera.
XrDbObjectId cameraNamed(XrDbDatabase* db, const wchar_t* name);

}  // namespace xrax
