// The view table in drawing files: its records in order; the lookup by name reads that list.
#include <set>

#include "db/cameras/XrDbViewTableRecord.h"
#include "xrdb_database_filing.h"
#include "xrdb_file_kinds.h"
#include "db/names/xrdb_names.h"

namespace {

void writeTable(const XrDbObject& obj, XrDbFileWriter& out) {
    const auto& table = static_cast<const XrDbViewTable&>(obj);
    out.u32(static_cast<std::uint32_t>(table.recordIds().size()));
    for (XrDbObjectId id : table.recordIds()) out.u64(id.handle());
}

// Gives back an empty table: the handles go into `refs`, and `linkTable` fills the list once they
// are ids.
XrDbObject* readTable(XrDbFileReader& in, std::vector<std::uint64_t>& refs) {
    std::uint32_t count;
    // A handle takes 8 bytes. With 24 left a count of 3 passes and 4 is refused, so each read in
    // the loop below has its bytes.
    if (!in.u32(count) || count > in.left() / 8) return nullptr;
    refs.resize(count);
    for (auto& h : refs) in.u64(h);
    return new XrDbViewTable;
}

// Each record listed is one this table owns, listed once; the names of those not erased are
// valid and unique.
Xr::ErrorStatus linkTable(XrDbObject& obj, const std::vector<XrDbObjectId>& ids) {
    auto& table = static_cast<XrDbViewTable&>(obj);
    std::set<XrDbObjectId> seen;
    std::vector<std::wstring> names;
    for (XrDbObjectId id : ids) {
        XrDbObject* target = nullptr;
        // Erased records are opened too, since they keep their place in the list.
        if (xrdbOpenObject(target, id, XrDb::kForNotify, true) != Xr::eOk) return Xr::eFileContents;
        auto* record = xrrxCast<XrDbViewTableRecord>(target);
        const bool fits = record && target->ownerId() == obj.objectId();
        // The name is copied while the record is open; it is closed before any check can return.
        std::wstring name = fits ? record->getName() : std::wstring();
        const bool erased = target->isErased();
        target->close();
        if (!fits || !seen.insert(id).second) return Xr::eFileContents;
        // An erased record's name is neither checked nor reserved, so an erased and a live record
        // may share one.
        if (erased) continue;
        if (xrdbCheckName(name.c_str()) != Xr::eOk) return Xr::eFileContents;
        for (const std::wstring& other : names)
            if (xrdbSameName(other, name.c_str())) return Xr::eFileContents;
        names.push_back(std::move(name));
    }
    std::vector<XrDbObjectId> list(ids);
    // Reached only when every id has passed, so a refused list leaves the table's own untouched.
    XrDbDatabaseFiling::setRecords(table, list);
    return Xr::eOk;
}

}  // namespace

extern const XrDbFileKind xrdbFileViewTableKind = {L"XrDbViewTable", &XrDbViewTable::desc, writeTable, readTable,
                                                   linkTable};
