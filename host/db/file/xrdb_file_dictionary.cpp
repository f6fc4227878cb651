// Dictionaries in drawing files: the entries in order, each a name and a handle (erased
// entries included, as the dictionary keeps them).
#include <set>
#include <string>
#include <utility>

#include "db/materials/XrDbMaterial.h"
#include "xrdb_database_filing.h"
#include "xrdb_file_kinds.h"
#include "db/names/xrdb_names.h"
#include "db/objects/xrdb_slot.h"

namespace {

void writeDictionary(const XrDbObject& obj, XrDbFileWriter& out) {
    const auto& dict = static_cast<const XrDbDictionary&>(obj);
    const auto& entries = XrDbDatabaseFiling::entries(dict);
    out.u32(static_cast<std::uint32_t>(entries.size()));
    for (const auto& [name, id] : entries) {
        out.text(name);
        out.u64(id.handle());
    }
}

// The names wait in the dictionary itself until the handles are ids.
XrDbObject* readDictionary(XrDbFileReader& in, std::vector<std::uint64_t>& refs) {
    std::uint32_t count;
    if (!in.u32(count) || count > in.left() / 12) return nullptr;
    std::vector<std::pair<std::wstring, XrDbObjectId>> entries(count);
    refs.resize(count);
    for (std::uint32_t i = 0; i < count; ++i)
        if (!in.text(entries[i].first) || !in.u64(refs[i])) return nullptr;
    std::unique_ptr<XrDbDictionary> dict(new XrDbDictionary);
    XrDbDatabaseFiling::setEntries(*dict, entries);
    return dict.release();
}

// Each entry names an object this dictionary owns, once; live names are valid and unique, and a
// material is keyed by its own name.
Xr::ErrorStatus linkDictionary(XrDbObject& obj, const std::vector<XrDbObjectId>& ids) {
    auto& dict = static_cast<XrDbDictionary&>(obj);
    std::vector<std::pair<std::wstring, XrDbObjectId>> entries = XrDbDatabaseFiling::entries(dict);
    if (entries.size() != ids.size()) return Xr::eFileContents;
    std::set<XrDbObjectId> seen;
    std::vector<const std::wstring*> live;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const std::wstring& name = entries[i].first;
        entries[i].second = ids[i];
        if (ids[i].isNull() || !seen.insert(ids[i]).second) return Xr::eFileContents;
        const XrDbSlot* slot = ids[i].slot();
        if (!slot->object) continue;  // gone: the entry is kept, never found
        if (slot->object->ownerId() != obj.objectId()) return Xr::eFileContents;
        if (auto* material = xrrxCast<XrDbMaterial>(slot->object); material && material->name() != name)
            return Xr::eFileContents;
        if (slot->erased) continue;
        if (xrdbCheckName(name.c_str()) != Xr::eOk) return Xr::eFileContents;
        for (const std::wstring* other : live)
            if (xrdbSameName(*other, name.c_str())) return Xr::eFileContents;
        live.push_back(&name);
    }
    XrDbDatabaseFiling::setEntries(dict, entries);
    return Xr::eOk;
}

}  // namespace

extern const XrDbFileKind xrdbFileDictionaryKind = {L"dbDictionary", &XrDbDictionary::desc, writeDictionary,
                                                    readDictionary, linkDictionary};
