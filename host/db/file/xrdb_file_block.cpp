// Block table records in drawing files: the name and the entities in order.
#include <set>

#include "db/database/XrDbDatabase.h"
#include "xrdb_database_filing.h"
#include "xrdb_file_kinds.h"

namespace {

// Only handles go into the file, so the list can name entities whose records come later; linkBlock
// gets them back as ids.
void writeBlock(const XrDbObject& obj, XrDbFileWriter& out) {
    const auto& record = static_cast<const XrDbBlockTableRecord&>(obj);
    out.text(record.name());
    out.u32(static_cast<std::uint32_t>(record.entityIds().size()));
    for (XrDbObjectId id : record.entityIds()) out.u64(id.handle());
}

XrDbObject* readBlock(XrDbFileReader& in, std::vector<std::uint64_t>& refs) {
    std::wstring name;
    std::uint32_t count;
    // A handle takes 8 bytes: with 80 bytes left, a count of 11 is refused before refs is sized
    // from it. The same test means the handle reads below cannot run short, so their results go
    // unchecked.
    if (!in.text(name) || !in.u32(count) || count > in.left() / 8) return nullptr;
    refs.resize(count);
    for (auto& h : refs) in.u64(h);
    auto* record = new XrDbBlockTableRecord;
    record->setName(name.c_str());
    return record;
}

// Each entity listed is one this record owns, and listed once.
Xr::ErrorStatus linkBlock(XrDbObject& obj, const std::vector<XrDbObjectId>& ids) {
    auto& record = static_cast<XrDbBlockTableRecord&>(obj);
    std::set<XrDbObjectId> seen;
    for (XrDbObjectId id : ids) {
        XrDbObject* target = nullptr;
        if (xrdbOpenObject(target, id, XrDb::kForNotify, true) != Xr::eOk) return Xr::eFileContents;
        // Worked out before close(), after which target is not used.
        const bool fits = target->isKindOf(XrDbEntity::desc()) && target->ownerId() == obj.objectId();
        target->close();
        if (!fits || !seen.insert(id).second) return Xr::eFileContents;
    }
    // setEntities swaps its argument in and ids is const, hence the copy. The record is touched
    // only after every id has passed.
    std::vector<XrDbObjectId> list(ids);
    XrDbDatabaseFiling::setEntities(record, list);
    return Xr::eOk;
}

}  // namespace

extern const XrDbFileKind xrdbFileBlockKind = {L"XrDbBlockTableRecord", &XrDbBlockTableRecord::desc, writeBlock,
                                               readBlock, linkBlock};
