// The link tables behind XrAxOleLinkManager, for the rest of XrAx.
#pragma once
#include <windows.h>
#include <oaidl.h>

#include "db/objects/XrDbObjectId.h"

namespace xrax {
// Links `unk` to the object of `id` (null removes the link); false for a null id or no memory.
bool linkObject(XrDbObjectId id, IUnknown* unk);
// Drops every object link into `db` and its document link: the drawing is about to go.
void forgetDatabaseLinks(const XrDbDatabase* db);
}  // namespace xrax
