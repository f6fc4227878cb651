/*
 * Goes from a drag record to a path, from the path to a separate database, and from that to the
 * IDs of its model-space entities. A failing step gives null or an empty list, with no error code.
 */
#include "dragged_drawing.h"

#include <string>

#include "db/objects/XrDbObject.h"
#include "drag_record.h"

namespace dragged_drawing {

std::unique_ptr<XrDbDatabase> read(IDataObject* data, CLIPFORMAT format) {
    std::wstring path;
    if (!drag_record::path(data, format, path)) return nullptr;
    auto db = std::make_unique<XrDbDatabase>(false, true);
    // On a failed read `db` goes out of scope and frees the database.
    if (db->readDwgFile(path.c_str(), XrDb::kShareRead, false, nullptr) != Xr::eOk) return nullptr;
    return db;
}

std::vector<XrDbObjectId> model_space_entities(const XrDbDatabase& db) {
    XrDbObjectId space;
    if (db.getBlockTableRecordId(L"*Model_Space", space) != Xr::eOk) return {};
    XrDbObjectPointer<XrDbBlockTableRecord> record(space, XrDb::kForRead);
    if (!record) return {};
    return record->entityIds();
}

}  // namespace dragged_drawing
