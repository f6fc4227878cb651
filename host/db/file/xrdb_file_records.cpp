// Records, scales, extension dictionaries, the material library's data and the drawing's
// settings in drawing files.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "db/database/XrDbDatabase.h"
#include "db/database/XrDbScale.h"
#include "db/dictionaries/XrDbDictionary.h"
#include "db/dictionaries/XrDbXrecord.h"
#include "db/materials/XrDbMaterial.h"
#include "xrdb_database_filing.h"
#include "xrdb_file_kinds.h"

namespace {

// A group code and the shortest value (a text's count or an integer).
constexpr std::size_t kMinItemBytes = 6;

// Each item is its group code followed by a value whose form depends on the code alone. No type is
// stored, so readXrecord asks kindOf for the same answer to know what to read.
void writeXrecord(const XrDbObject& obj, XrDbFileWriter& out) {
    const auto& record = static_cast<const XrDbXrecord&>(obj);
    out.u32(static_cast<std::uint32_t>(record.items().size()));
    for (const XrDbXrecord::Item& item : record.items()) {
        // The code travels as its 16 bits: -3 goes out as 65533 and the cast on reading makes it
        // -3 again.
        out.u16(static_cast<std::uint16_t>(item.code));
        switch (XrDbXrecord::kindOf(item.code)) {
        case XrDbXrecord::kText: out.text(item.text); break;
        case XrDbXrecord::kPoint:
            for (double v : item.values) out.f64(v);
            break;
        case XrDbXrecord::kReal: out.f64(item.values[0]); break;
        // Both integer kinds take four bytes, so a short is no smaller on file than a long.
        case XrDbXrecord::kShort:
        case XrDbXrecord::kLong: out.i32(item.integer); break;
        case XrDbXrecord::kNone: break;
        }
    }
}

XrDbObject* readXrecord(XrDbFileReader& in, std::vector<std::uint64_t>&) {
    std::uint32_t count;
    // With 600 bytes left at most 100 items can follow, so a larger count is refused before the
    // loop. Dividing the bytes left avoids a product that could overflow.
    if (!in.u32(count) || count > in.left() / kMinItemBytes) return nullptr;
    // Made as they are read: an item takes many times the bytes it is read from, so a count
    // is no measure of what to make before its items are there.
    std::vector<XrDbXrecord::Item> items;
    for (std::uint32_t i = 0; i < count; ++i) {
        XrDbXrecord::Item& item = items.emplace_back();
        std::uint16_t code;
        if (!in.u16(code)) return nullptr;
        item.code = static_cast<short>(code);
        bool ok = false;
        switch (XrDbXrecord::kindOf(item.code)) {
        case XrDbXrecord::kText: ok = in.text(item.text); break;
        case XrDbXrecord::kPoint: ok = in.f64(item.values[0]) && in.f64(item.values[1]) && in.f64(item.values[2]); break;
        case XrDbXrecord::kReal: ok = in.f64(item.values[0]); break;
        case XrDbXrecord::kShort:
        case XrDbXrecord::kLong: {
            // Read through a local, because the reader fills a 32-bit integer.
            std::int32_t v = 0;
            ok = in.i32(v);
            item.integer = v;
            break;
        }
        // Without a kind the length of the value is unknown, so the reader could not find the next
        // item.
        case XrDbXrecord::kNone: ok = false; break;
        }
        if (!ok) return nullptr;
    }
    std::unique_ptr<XrDbXrecord> record(new XrDbXrecord);
    // The items are handed over in one move, and the record can still refuse them as a whole.
    if (record->setItems(std::move(items)) != Xr::eOk) return nullptr;
    return record.release();
}

void writeScale(const XrDbObject& obj, XrDbFileWriter& out) {
    const auto& scale = static_cast<const XrDbScale&>(obj);
    out.text(scale.scaleName());
    out.f64(scale.paperUnits());
    out.f64(scale.drawingUnits());
}

// Both units are set in one call after the name; a refusal of either deletes the scale and gives
// null.
XrDbObject* readScale(XrDbFileReader& in, std::vector<std::uint64_t>&) {
    std::wstring name;
    double paper, drawing;
    if (!in.text(name) || !in.f64(paper) || !in.f64(drawing)) return nullptr;
    std::unique_ptr<XrDbScale> scale(new XrDbScale);
    if (scale->setScaleName(name.c_str()) != Xr::eOk || scale->setUnits(paper, drawing) != Xr::eOk) return nullptr;
    return scale.release();
}

// The extension dictionary as its handle; it must be a dictionary the object owns.
bool hasExtensionDictionary(const XrDbObject& obj) { return !obj.extensionDictionary().isNull(); }
// Only the handle is written here; the dictionary is filed as an object of its own kind.
void writeExtensionDictionary(const XrDbObject& obj, XrDbFileWriter& out) { out.u64(obj.extensionDictionary().handle()); }
// Runs once all objects are in the database and linked, so the handle can be resolved and the
// owner compared. A dictionary owned by something else refuses the file, which keeps two objects
// from sharing one.
bool readExtensionDictionary(XrDbObject& obj, XrDbFileReader& in) {
    std::uint64_t handle;
    if (!in.u64(handle) || !obj.database()) return false;
    XrDbObjectId id = obj.database()->idFromHandle(handle);
    XrDbObjectPointer<XrDbDictionary> dict(id, XrDb::kForRead, true);
    if (!dict || dict->ownerId() != obj.objectId()) return false;
    obj.setExtensionDictionary(id);
    return true;
}

// The library's data of a material: present, its flag, the bytes and the material flags.
bool hasLibraryData(const XrDbObject& obj) {
    if (!obj.isKindOf(XrDbMaterial::desc())) return false;
    const auto* m = static_cast<const XrDbMaterial*>(&obj);
    // One of the three is enough: a material with no data and a false flag but with flags of 1
    // still gets this part.
    return (m->kvskMaterialData() || m->kvskMaterialDataFlag() || m->kvskMaterialFlags() != 0);
}
// The cast has no check of its own, so this may be called only where hasLibraryData was true.
void writeLibraryData(const XrDbObject& obj, XrDbFileWriter& out) {
    const auto& m = static_cast<const XrDbMaterial&>(obj);
    const std::vector<std::uint8_t>* data = m.kvskMaterialData();
    // Tells missing data from an empty block, since both have a size of 0.
    out.boolean(data != nullptr);
    out.boolean(m.kvskMaterialDataFlag());
    out.u32(m.kvskMaterialFlags());
    out.u32(data ? static_cast<std::uint32_t>(data->size()) : 0);
    if (data) out.bytes(*data);
}
bool readLibraryData(XrDbObject& obj, XrDbFileReader& in) {
    bool present, flag;
    std::uint32_t flags, size;
    // The object must be a material, the size must fit in the bytes left before memory is taken,
    // and data marked missing may not have a size.
    if (!xrrxCast<XrDbMaterial>(&obj) || !in.boolean(present) || !in.boolean(flag) || !in.u32(flags) || !in.u32(size) ||
        size > in.left() || (!present && size != 0))
        return false;
    std::vector<std::uint8_t> data(size);
    for (auto& b : data) in.u8(b);
    // The loop above does not look at single reads, so this check catches any that failed.
    if (!in.ok()) return false;
    XrDbObjectPointer<XrDbMaterial> open(obj.objectId(), XrDb::kForWrite, true);
    // A null pointer stands for no data; a present block of size 0 is passed as a pointer to an
    // empty vector.
    return open && open->setKvskMaterialData(present ? &data : nullptr, flag) == Xr::eOk &&
           open->setKvskMaterialFlags(flags) == Xr::eOk;
}

// The drawing's settings ride on its model space: insertion units, measurement, the limits, the
// current material's and the scale list's handles.
bool isModelSpace(const XrDbObject& obj) {
    // The null test matters because a null id would equal a model space id that is null itself.
    return obj.database() && !obj.objectId().isNull() && obj.database()->modelSpaceId() == obj.objectId();
}
bool hasSettings(const XrDbObject& obj) { return isModelSpace(obj); }
// Uses the database without a check, relying on hasSettings, which is true only for an object in
// one.
void writeSettings(const XrDbObject& obj, XrDbFileWriter& out) {
    const XrDbDatabase& db = *obj.database();
    out.i32(db.insunits());
    out.i32(db.measurement());
    // Only x and y are kept; readSettings puts z back as 0.
    for (const XrGePoint3d& p : {db.limmin(), db.limmax()}) {
        out.f64(p.x);
        out.f64(p.y);
    }
    out.u64(db.cmaterial().handle());
    out.u64(XrDbDatabaseFiling::scaleList(db).handle());
}
// Reads all eight values before changing the database. The setters then run in turn, and a refusal
// returns false without undoing the earlier ones, since false refuses the whole file.
bool readSettings(XrDbObject& obj, XrDbFileReader& in) {
    std::int32_t units, measurement;
    double x0, y0, x1, y1;
    std::uint64_t material, scales;
    if (!isModelSpace(obj) || !in.i32(units) || !in.i32(measurement) || !in.f64(x0) || !in.f64(y0) || !in.f64(x1) ||
        !in.f64(y1) || !in.u64(material) || !in.u64(scales))
        return false;
    XrDbDatabase& db = *obj.database();
    if (db.setInsunits(units) != Xr::eOk || db.setMeasurement(measurement) != Xr::eOk ||
        db.setLimmin(XrGePoint3d(x0, y0, 0)) != Xr::eOk || db.setLimmax(XrGePoint3d(x1, y1, 0)) != Xr::eOk)
        return false;
    // A handle of 0 means none was stored and leaves the current material as it is; any other must
    // be accepted by the setter.
    if (material != 0 && db.setCmaterial(db.idFromHandle(material)) != Xr::eOk) return false;
    if (scales != 0) {
        XrDbObjectId id = db.idFromHandle(scales);
        XrDbObjectPointer<XrDbDictionary> dict(id, XrDb::kForRead);
        // The scale list has to be a dictionary without an owner, the opposite of an extension
        // dictionary, which must belong to its object.
        if (!dict || !dict->ownerId().isNull()) return false;
        XrDbDatabaseFiling::setScaleList(db, id);
    }
    return true;
}

}  // namespace

// The string is the key xrdbFilePartNamed looks for, so it must not change once files use it.
extern const XrDbFilePart xrdbFileSettingsPart = {L"settings", hasSettings, writeSettings, readSettings};
extern const XrDbFileKind xrdbFileXrecordKind = {L"dbXrecord", &XrDbXrecord::desc, writeXrecord, readXrecord, nullptr};
extern const XrDbFileKind xrdbFileScaleKind = {L"dbScale", &XrDbScale::desc, writeScale, readScale, nullptr};
// This part applies to any object with an extension dictionary, whatever its kind.
extern const XrDbFilePart xrdbFileExtensionDictionaryPart = {L"extdict", hasExtensionDictionary,
                                                             writeExtensionDictionary, readExtensionDictionary};
extern const XrDbFilePart xrdbFileLibraryDataPart = {L"libdata", hasLibraryData, writeLibraryData, readLibraryData};
