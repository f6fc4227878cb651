// The drawing's settings and its scale list.
#include <cmath>
#include <memory>
#include <string>

#include "XrDbDatabase.h"
#include "XrDbScale.h"
#include "db/dictionaries/XrDbDictionary.h"
#include "db/materials/XrDbMaterial.h"
#include "db/objects/xrdb_slot.h"

namespace {

// One row of the table below: `paper` units on the sheet stand for `drawing` units, so "1:50" is 1
// and 50.
struct StandardScale {
    const wchar_t* name;
    double paper, drawing;
};
// The list a new drawing offers, unit scale first.
constexpr StandardScale kStandardScales[] = {
    {L"1:1", 1, 1},   {L"1:2", 1, 2},   {L"1:4", 1, 4},   {L"1:5", 1, 5},   {L"1:10", 1, 10},
    {L"1:20", 1, 20}, {L"1:50", 1, 50}, {L"1:100", 1, 100}, {L"2:1", 2, 1}, {L"4:1", 4, 1},
    {L"10:1", 10, 1},
};

// z is not looked at, because the limit setters replace it with 0.
bool finitePoint(const XrGePoint3d& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// Fills a new scale list; false leaves the caller to drop it.
// The entries are keyed "A0", "A1", ... (a scale's name is not a record name: it holds ':').
bool addStandardScales(XrDbDictionary& dict) {
    int index = 0;
    for (const StandardScale& s : kStandardScales) {
        std::unique_ptr<XrDbScale> scale;
        try {
            scale.reset(new XrDbScale);
        } catch (...) {
            return false;
        }
        if (scale->setScaleName(s.name) != Xr::eOk || scale->setUnits(s.paper, s.drawing) != Xr::eOk) return false;
        XrDbObjectId id;
        // The index follows the table order: "1:1" gets A0, "1:2" gets A1 and the last, "10:1",
        // gets A10.
        const std::wstring key = L"A" + std::to_wstring(index++);
        if (dict.setAt(key.c_str(), scale.get(), id) != Xr::eOk) return false;
        // setAt has put the scale into the database, which deletes it from now on; before that, an
        // early return frees it here.
        scale.release();
    }
    return true;
}

}  // namespace

// A null id clears the current material. Otherwise the checks go from the id to the object: a
// foreign or erased id is invalid input, a live object of another class is the wrong type.
Xr::ErrorStatus XrDbDatabase::setCmaterial(XrDbObjectId id) {
    if (id.isNull()) {
        settings_.cmaterial = id;
        return Xr::eOk;
    }
    XrDbSlot* slot = slotOf(id);
    if (!slot || !slot->object || slot->erased) return Xr::eInvalidInput;
    if (!xrrxCast<XrDbMaterial>(slot->object)) return Xr::eWrongObjectType;
    settings_.cmaterial = id;
    return Xr::eOk;
}

Xr::ErrorStatus XrDbDatabase::setInsunits(int units) {
    if (units < 0 || units > 20) return Xr::eInvalidInput;
    settings_.insunits = units;
    return Xr::eOk;
}

Xr::ErrorStatus XrDbDatabase::setMeasurement(int measurement) {
    if (measurement != 0 && measurement != 1) return Xr::eInvalidInput;
    settings_.measurement = measurement;
    return Xr::eOk;
}

Xr::ErrorStatus XrDbDatabase::setLimmin(const XrGePoint3d& corner) {
    if (!finitePoint(corner)) return Xr::eInvalidInput;
    // The corner (3, 4, 7) is kept as (3, 4, 0).
    settings_.limmin = XrGePoint3d(corner.x, corner.y, 0);
    return Xr::eOk;
}

Xr::ErrorStatus XrDbDatabase::setLimmax(const XrGePoint3d& corner) {
    if (!finitePoint(corner)) return Xr::eInvalidInput;
    settings_.limmax = XrGePoint3d(corner.x, corner.y, 0);
    return Xr::eOk;
}

XrDbObjectId XrDbDatabase::scaleListDictionaryId() {
    if (!settings_.scaleList.isNull()) return settings_.scaleList;
    XrDbDictionary* dict = nullptr;
    try {
        dict = new XrDbDictionary;
    } catch (...) {
        return XrDbObjectId();
    }
    XrDbObjectId added;
    // The dictionary has to be in the database before it is filled, as its setAt refuses to work
    // outside one. If adding fails it is still ours to delete.
    if (addObject(added, dict, XrDbObjectId()) != Xr::eOk) {
        delete dict;
        return XrDbObjectId();
    }
    // Filled open for write; a list left half-filled is still a list.
    XrDbObjectPointer<XrDbDictionary> open(added, XrDb::kForWrite);
    if (open) addStandardScales(*open.get());
    // Remembered even when filling stopped early, so later calls return this list and do not add a
    // second one.
    settings_.scaleList = added;
    return added;
}

Xr::ErrorStatus XrDbDatabase::getScaleListDictionary(XrDbDictionary*& dict, XrDb::OpenMode mode) {
    dict = nullptr;
    XrDbObjectId id = scaleListDictionaryId();
    // The id is null just when the list could not be made, which is why this reads as lack of
    // memory.
    if (id.isNull()) return Xr::eOutOfMemory;
    return xrdbOpenObject(dict, id, mode);
}
