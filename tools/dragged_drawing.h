// The drawing a drag from the drawing carries, read into a database of its own, and the entities
// of its model space.
#pragma once
#include <windows.h>
#include <objidl.h>

#include <memory>
#include <vector>

#include "db/database/XrDbDatabase.h"

namespace dragged_drawing {

// The drawing the drag record of `data` names (see drag_record.h), read into a new database made
// for no document; null without a record or when the file does not read. Objects opened from it
// must be closed before it goes.
std::unique_ptr<XrDbDatabase> read(IDataObject* data, CLIPFORMAT format);
// The entities of the database's model space, in order; empty without a model space.
std::vector<XrDbObjectId> model_space_entities(const XrDbDatabase& db);

}  // namespace dragged_drawing
