// Reading and writing a drawing in the host's file format (xrdb_file_format.h).
#include <algorithm>
#include <memory>
#include <new>

#include "db/database/XrDbDatabase.h"
#include "db/xdata/XrDbRegAppTable.h"
#include "xrdb_database_filing.h"
#include "xrdb_file_format.h"
#include "xrdb_file_io.h"
#include "xrdb_file_kinds.h"
#include "db/names/xrdb_names.h"
#include "db/objects/xrdb_slot.h"

namespace {

using xrdbfile::kHeaderBytes;

constexpr Xr::ErrorStatus kBad = Xr::eFileContents;
// The shortest object record: its handle, flags, owner and an empty kind.
constexpr std::size_t kMinObjectBytes = 8 + 1 + 8 + 4;

// Every object first, so that nothing is written when one cannot be.
Xr::ErrorStatus checkKinds(const XrDbDatabase& db) {
    for (const XrDbSlot* slot : XrDbDatabaseFiling::slots(db))
        if (slot->object && !xrdbFileKindOf(*slot->object)) return Xr::eNotImplemented;
    return Xr::eOk;
}

void writeObject(const XrDbSlot& slot, XrDbFileWriter& out) {
    const XrDbObject* obj = slot.object;
    out.u64(slot.handle);
    out.u8(static_cast<std::uint8_t>((slot.erased ? xrdbfile::kFlagErased : 0) | (obj ? 0 : xrdbfile::kFlagGone)));
    out.u64(obj ? obj->ownerId().handle() : 0);
    if (!obj) {
        out.text(L"");
        return;
    }
    const XrDbFileKind* kind = xrdbFileKindOf(*obj);
    out.text(kind->name);
    out.sized([&] { kind->write(*obj, out); });
    // The count goes in once the parts are written: each part is asked only once.
    const std::size_t countAt = out.size();
    out.u32(0);
    std::uint32_t parts = 0;
    for (const XrDbFilePart* part : xrdbFileParts())
        if (part->has(*obj)) {
            ++parts;
            out.text(part->name);
            out.sized([&] { part->write(*obj, out); });
        }
    out.patch(countAt, parts, 4);
}

// The body goes to the file in pieces of about this size, so that a save touches little memory
// however large the drawing.
constexpr std::size_t kPieceBytes = 1u << 20;

// Into `file`: a header of zeros for the length and checksum, the body, then the header made
// good. eInvalidInput when the drawing is over one of the format's limits, eFileAccess.
Xr::ErrorStatus writeDrawing(const XrDbDatabase& db, XrDbFileOutput& file) {
    const auto& slots = XrDbDatabaseFiling::slots(db);
    const auto& layers = XrDbDatabaseFiling::layers(db);
    if (slots.size() > xrdbfile::kMaxObjects || layers.size() > xrdbfile::kMaxLayers) return Xr::eInvalidInput;
    XrDbFileWriter out;
    out.reserve(kPieceBytes + kPieceBytes / 4);
    for (unsigned char c : xrdbfile::kMagic) out.u8(c);
    out.u32(xrdbfile::kFileVersion);
    out.u64(0);
    out.u32(0);
    std::uint64_t body = 0;
    std::uint32_t crc = 0;
    bool header = true;
    const auto sink = [&](const unsigned char* data, std::size_t size) {
        const std::size_t skip = header ? kHeaderBytes : 0;
        header = false;
        body += size - skip;
        crc = xrdbfile::crc32(data + skip, size - skip, crc);
        return file.append(data, size);
    };
    out.u32(static_cast<std::uint32_t>(layers.size()));
    for (const std::wstring& layer : layers) out.text(layer);
    out.text(db.currentLayer());
    out.u64(db.modelSpaceId().handle());
    out.u64(XrDbDatabaseFiling::materialDictionary(db).handle());
    out.u64(XrDbDatabaseFiling::regAppTable(db).handle());
    out.u64(slots.empty() ? XrDbDatabaseFiling::nextHandle(db) : slots.front()->handle);
    out.u32(static_cast<std::uint32_t>(slots.size()));
    for (const XrDbSlot* slot : slots) {
        writeObject(*slot, out);
        if (out.size() >= kPieceBytes) {
            if (!out.drain(sink)) return Xr::eFileAccess;
            if (body > xrdbfile::kMaxFileBytes - kHeaderBytes) return Xr::eInvalidInput;
        }
    }
    if (!out.drain(sink)) return Xr::eFileAccess;
    if (out.unreadable() || body > xrdbfile::kMaxFileBytes - kHeaderBytes) return Xr::eInvalidInput;
    unsigned char made[12];
    for (int i = 0; i < 8; ++i) made[i] = static_cast<unsigned char>(body >> (8 * i));
    for (int i = 0; i < 4; ++i) made[8 + i] = static_cast<unsigned char>(crc >> (8 * i));
    if (!file.overwrite(sizeof xrdbfile::kMagic + 4, made, sizeof made)) return Xr::eFileAccess;
    return Xr::eOk;
}

// The header, against the file's size and its body's checksum.
Xr::ErrorStatus checkHeader(const std::vector<unsigned char>& bytes, std::uint32_t& version) {
    const std::size_t magicSeen = std::min(bytes.size(), sizeof xrdbfile::kMagic);
    if (std::memcmp(bytes.data(), xrdbfile::kMagic, magicSeen) != 0) return Xr::eNotDrawingFile;
    if (bytes.size() < kHeaderBytes) return Xr::eFileTruncated;
    XrDbFileReader in(bytes.data() + sizeof xrdbfile::kMagic, bytes.data() + kHeaderBytes);
    std::uint32_t crc = 0;
    std::uint64_t length = 0;
    in.u32(version);
    in.u64(length);
    in.u32(crc);
    if (version < xrdbfile::kOldestVersion || version > xrdbfile::kFileVersion) return Xr::eFileVersion;
    const std::uint64_t body = bytes.size() - kHeaderBytes;
    if (body < length) return Xr::eFileTruncated;
    if (body > length) return kBad;
    if (xrdbfile::crc32(bytes.data() + kHeaderBytes, body) != crc) return Xr::eFileChecksum;
    return Xr::eOk;
}

// An object made from its record but not yet linked: what its handles are to become.
struct Pending {
    XrDbObject* obj;
    const XrDbFileKind* kind;
    std::uint64_t owner;
    std::vector<std::uint64_t> refs;
    // Read once every object is in the database and linked, through the class's own setters.
    std::vector<std::pair<const XrDbFilePart*, XrDbFileReader>> parts;
};

// The handle as an id of `db`; false for a handle that names nothing (0 is the null id).
bool resolve(const XrDbDatabase& db, std::uint64_t handle, XrDbObjectId& id) {
    id = XrDbObjectId();
    if (handle == 0) return true;
    id = db.idFromHandle(handle);
    return !id.isNull();
}

Xr::ErrorStatus readObject(XrDbFileReader& in, XrDbDatabase& db, std::vector<Pending>& pending) {
    std::uint64_t handle, owner;
    std::uint8_t flags;
    std::wstring kindName;
    if (!in.u64(handle) || !in.u8(flags) || !in.u64(owner) || !in.text(kindName)) return kBad;
    if (handle != XrDbDatabaseFiling::nextHandle(db) || (flags & ~(xrdbfile::kFlagErased | xrdbfile::kFlagGone)))
        return kBad;
    if (flags & xrdbfile::kFlagGone) {
        if (!kindName.empty() || owner != 0) return kBad;
        return XrDbDatabaseFiling::insertGap(db);
    }
    const XrDbFileKind* kind = xrdbFileKindNamed(kindName);
    XrDbFileReader data(nullptr, nullptr);
    if (!kind || !in.sized(data)) return kBad;
    std::vector<std::uint64_t> refs;
    std::unique_ptr<XrDbObject> obj(kind->read(data, refs));
    if (!obj || !data.ok() || !data.atEnd()) return kBad;
    std::uint32_t partCount;
    if (!in.u32(partCount) || partCount > xrdbfile::kMaxParts) return kBad;
    std::vector<std::pair<const XrDbFilePart*, XrDbFileReader>> parts;
    for (std::uint32_t i = 0; i < partCount; ++i) {
        std::wstring name;
        XrDbFileReader partData(nullptr, nullptr);
        if (!in.text(name) || !in.sized(partData)) return kBad;
        const XrDbFilePart* part = xrdbFilePartNamed(name);
        if (!part) return kBad;
        for (const auto& seen : parts)
            if (seen.first == part) return kBad;
        parts.emplace_back(part, partData);
    }
    pending.push_back({obj.get(), kind, owner, std::move(refs), std::move(parts)});  // room was made by the caller
    if (Xr::ErrorStatus es = XrDbDatabaseFiling::insertQuietly(db, obj.get()); es != Xr::eOk) {
        pending.pop_back();
        return es;
    }
    XrDbObject* inDb = obj.release();
    if (flags & xrdbfile::kFlagErased) XrDbDatabaseFiling::markErased(db, inDb);
    return Xr::eOk;
}

// Layer "0" first among names that are valid and unique, the current one among them.
Xr::ErrorStatus readLayers(XrDbFileReader& in, std::vector<std::wstring>& layers, std::wstring& current) {
    std::uint32_t count;
    if (!in.u32(count) || count == 0 || count > xrdbfile::kMaxLayers) return kBad;
    layers.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        std::wstring name;
        if (!in.text(name) || xrdbCheckName(name.c_str()) != Xr::eOk) return kBad;
        for (const std::wstring& seen : layers)
            if (xrdbSameName(seen, name.c_str())) return kBad;
        layers.push_back(std::move(name));
    }
    if (layers.front() != L"0" || !in.text(current)) return kBad;
    for (const std::wstring& layer : layers)
        if (layer == current) return Xr::eOk;
    return kBad;
}

// The handle as the id of an object of class T, or null for 0; false for anything else.
template <class T>
bool resolveTable(const XrDbDatabase& db, std::uint64_t handle, XrDbObjectId& id) {
    if (!resolve(db, handle, id)) return false;
    if (id.isNull()) return true;
    const XrDbSlot* slot = id.slot();
    return slot->object && slot->object->isA() == T::desc();
}

// Reactors hear nothing of a read, not even of the changes parts make through setters.
struct Quiet {
    XrDbDatabase& db;
    explicit Quiet(XrDbDatabase& d) : db(d) { XrDbDatabaseFiling::setQuiet(db, true); }
    ~Quiet() { XrDbDatabaseFiling::setQuiet(db, false); }
};

Xr::ErrorStatus readDrawing(const std::vector<unsigned char>& bytes, std::uint32_t version, XrDbDatabase& db) {
    const Quiet quiet(db);
    XrDbFileReader in(bytes.data() + kHeaderBytes, bytes.data() + bytes.size());
    std::vector<std::wstring> layers;
    std::wstring current;
    if (Xr::ErrorStatus es = readLayers(in, layers, current); es != Xr::eOk) return es;
    XrDbDatabaseFiling::setLayers(db, layers, current);
    std::uint64_t modelSpace, dictionary = 0, regApps = 0, first;
    std::uint32_t count;
    if (!in.u64(modelSpace)) return kBad;
    if (version >= 2 && (!in.u64(dictionary) || !in.u64(regApps))) return kBad;
    if (!in.u64(first) || !in.u32(count)) return kBad;
    if (first != XrDbDatabaseFiling::nextHandle(db) || count > xrdbfile::kMaxObjects ||
        count > in.left() / kMinObjectBytes)
        return kBad;
    // Sized up front, which the count's check against the bytes left keeps to what the file holds.
    std::vector<Pending> pending;
    pending.reserve(count);
    XrDbDatabaseFiling::reserve(db, count);
    for (std::uint32_t i = 0; i < count; ++i)
        if (Xr::ErrorStatus es = readObject(in, db, pending); es != Xr::eOk) return es;
    if (!in.ok() || !in.atEnd()) return kBad;

    for (Pending& p : pending) {
        XrDbObjectId owner;
        if (!resolve(db, p.owner, owner)) return kBad;
        p.obj->setOwnerId(owner);
    }
    for (Pending& p : pending) {
        if (!p.kind->link) {
            if (!p.refs.empty()) return kBad;
            continue;
        }
        std::vector<XrDbObjectId> ids(p.refs.size());
        for (std::size_t i = 0; i < ids.size(); ++i)
            if (!resolve(db, p.refs[i], ids[i])) return kBad;
        if (Xr::ErrorStatus es = p.kind->link(*p.obj, ids); es != Xr::eOk) return es;
    }
    XrDbObjectId modelSpaceId;
    if (!resolve(db, modelSpace, modelSpaceId)) return kBad;
    if (!modelSpaceId.isNull()) {
        const XrDbSlot* slot = modelSpaceId.slot();
        if (!slot->object || !slot->object->isKindOf(XrDbBlockTableRecord::desc())) return kBad;
    }
    XrDbDatabaseFiling::setModelSpace(db, modelSpaceId);
    XrDbObjectId dictionaryId, regAppsId;
    if (!resolveTable<XrDbDictionary>(db, dictionary, dictionaryId) ||
        !resolveTable<XrDbRegAppTable>(db, regApps, regAppsId))
        return kBad;
    XrDbDatabaseFiling::setTables(db, dictionaryId, regAppsId);
    // Extended data needs the registered applications; so parts come last.
    for (Pending& p : pending)
        for (auto& [part, data] : p.parts)
            if (!part->read(*p.obj, data) || !data.ok() || !data.atEnd()) return kBad;
    return Xr::eOk;
}

}  // namespace

Xr::ErrorStatus XrDbDatabase::readDwgFile(const wchar_t* path, int openMode, bool, const wchar_t*) {
    if (!path || !*path) return Xr::eInvalidInput;
    if (openMode < XrDb::kShareRead || openMode > XrDb::kShareAll) return Xr::eInvalidInput;
    if (!XrDbDatabaseFiling::slots(*this).empty()) return Xr::eNotApplicable;
    try {
        std::vector<unsigned char> bytes;
        if (Xr::ErrorStatus es = xrdbReadWholeFile(path, openMode, xrdbfile::kMaxFileBytes, bytes); es != Xr::eOk)
            return es;
        std::uint32_t version = 0;
        if (Xr::ErrorStatus es = checkHeader(bytes, version); es != Xr::eOk) return es;
        std::wstring name(path);
        // Read into a database of its own: a refusal anywhere leaves this one untouched.
        auto fresh = std::make_unique<XrDbDatabase>(false, true);
        if (Xr::ErrorStatus es = readDrawing(bytes, version, *fresh); es != Xr::eOk) return es;
        XrDbDatabaseFiling::takeContents(*this, *fresh);
        filename_.swap(name);
    } catch (const std::bad_alloc&) {
        return Xr::eOutOfMemory;
    } catch (...) {
        // Nothing may leave the exported class; the drawing stays as it was.
        return Xr::eFileContents;
    }
    return Xr::eOk;
}

Xr::ErrorStatus XrDbDatabase::saveAs(const wchar_t* path) {
    if (!path || !*path) return Xr::eInvalidInput;
    if (Xr::ErrorStatus es = checkKinds(*this); es != Xr::eOk) return es;
    try {
        std::wstring name(path);
        // Beside the old file until the whole drawing is written and flushed.
        XrDbFileOutput file;
        if (Xr::ErrorStatus es = file.open(path); es != Xr::eOk) return es;
        if (Xr::ErrorStatus es = writeDrawing(*this, file); es != Xr::eOk) return es;
        if (Xr::ErrorStatus es = file.commit(); es != Xr::eOk) return es;
        filename_.swap(name);
    } catch (const std::bad_alloc&) {
        return Xr::eOutOfMemory;
    } catch (...) {
        return Xr::eFileAccess;
    }
    return Xr::eOk;
}
