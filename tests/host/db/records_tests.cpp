// Records with group codes, extension dictionaries, reserved names, the drawing's settings and
// its scale list, and all of them through a drawing file.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <cwchar>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "db/database/XrDbDatabase.h"
#include "db/database/XrDbScale.h"
#include "db/dictionaries/XrDbDictionary.h"
#include "db/dictionaries/XrDbXrecord.h"
#include "db/materials/XrDbMaterial.h"
#include "db/names/XrDbSymbolUtilities.h"
#include "db/names/xrdb_reserved_strings.h"
#include "db/units/xrdb_units.h"
#include "ed/XrEdResbuf.h"

namespace {

// A chain on the C heap, as xrutNewRb makes them.
resbuf* text(short code, const wchar_t* value, resbuf* next = nullptr) {
    resbuf* rb = xrutNewRb(code);
    rb->resval.rstring = static_cast<wchar_t*>(std::malloc((std::wcslen(value) + 1) * sizeof(wchar_t)));
    std::wcscpy(rb->resval.rstring, value);
    rb->rbnext = next;
    return rb;
}
template <class Fill>
resbuf* value(short code, Fill fill, resbuf* next = nullptr) {
    resbuf* rb = xrutNewRb(code);
    fill(rb->resval);
    rb->rbnext = next;
    return rb;
}

struct Chain {
    resbuf* head = nullptr;
    ~Chain() { xrutRelRb(head); }
};

// "code:value" per buffer, to compare chains as text.
std::wstring describe(const resbuf* rb) {
    std::wstring out;
    wchar_t buffer[128];
    for (; rb; rb = rb->rbnext) {
        switch (XrDbXrecord::kindOf(rb->restype)) {
        case XrDbXrecord::kText: swprintf(buffer, 128, L"%d:%ls ", rb->restype, rb->resval.rstring); break;
        case XrDbXrecord::kPoint:
            swprintf(buffer, 128, L"%d:(%g,%g,%g) ", rb->restype, rb->resval.rpoint[0], rb->resval.rpoint[1],
                     rb->resval.rpoint[2]);
            break;
        case XrDbXrecord::kReal: swprintf(buffer, 128, L"%d:%g ", rb->restype, rb->resval.rreal); break;
        case XrDbXrecord::kShort: swprintf(buffer, 128, L"%d:%d ", rb->restype, rb->resval.rint); break;
        case XrDbXrecord::kLong: swprintf(buffer, 128, L"%d:%d ", rb->restype, rb->resval.rlong); break;
        default: swprintf(buffer, 128, L"%d:? ", rb->restype); break;
        }
        out += buffer;
    }
    return out;
}

resbuf* everyKind() {
    return text(300, L"<Material name='O&apos;Brien'/>",
                value(10, [](auto& v) { v.rpoint[0] = 1, v.rpoint[1] = -2, v.rpoint[2] = 3.5; },
                      value(40, [](auto& v) { v.rreal = 0.515; },
                            value(70, [](auto& v) { v.rint = -7; },
                                  value(90, [](auto& v) { v.rlong = 123456789; }, text(1, L""))))));
}
const wchar_t* const kEveryKind = L"300:<Material name='O&apos;Brien'/> 10:(1,-2,3.5) 40:0.515 70:-7 90:123456789 1: ";

// A material in the drawing's dictionary; its id.
XrDbObjectId addMaterial(XrDbDatabase& db, const wchar_t* name) {
    XrDbObjectPointer<XrDbDictionary> dict(db.materialDictionaryId(), XrDb::kForWrite);
    auto* material = new XrDbMaterial;
    XrDbObjectId id;
    EXPECT_EQ(dict->setAt(name, material, id), Xr::eOk);
    return id;
}

// Under `owner`'s extension dictionary (made when missing), a record of `chain` under `key`.
XrDbObjectId attachRecord(XrDbObjectId owner, const wchar_t* key, const resbuf* chain) {
    XrDbObjectId dictId;
    {
        XrDbObjectPointer<XrDbObject> obj(owner, XrDb::kForWrite);
        if (obj->extensionDictionary().isNull()) {
            EXPECT_EQ(obj->createExtensionDictionary(), Xr::eOk);
        }
        dictId = obj->extensionDictionary();
    }
    XrDbObjectPointer<XrDbDictionary> dict(dictId, XrDb::kForWrite);
    auto* record = new XrDbXrecord;
    EXPECT_EQ(record->setFromRbChain(chain), Xr::eOk);
    XrDbObjectId id;
    EXPECT_EQ(dict->setAt(key, record, id), Xr::eOk);
    return id;
}

std::wstring recordText(XrDbObjectId owner, const wchar_t* key) {
    XrDbObjectId dictId;
    {
        XrDbObjectPointer<XrDbObject> obj(owner, XrDb::kForRead);
        dictId = obj->extensionDictionary();
    }
    XrDbObjectPointer<XrDbDictionary> dict(dictId, XrDb::kForRead);
    if (!dict) return L"no extension dictionary";
    XrDbObjectId id;
    if (dict->getAt(key, id) != Xr::eOk) return L"no record";
    XrDbObjectPointer<XrDbXrecord> record(id, XrDb::kForRead);
    Chain chain;
    EXPECT_EQ(record->rbChain(chain.head), Xr::eOk);
    return describe(chain.head);
}

std::wstring tempFile(const wchar_t* name) {
    wchar_t folder[MAX_PATH];
    GetTempPathW(MAX_PATH, folder);
    return std::wstring(folder) + L"xr_records_" + std::to_wstring(GetCurrentProcessId()) + L"_" + name;
}

}  // namespace

TEST(Xrecord, ChainsKeepEveryGroupCodeKindInOrder) {
    Chain in{everyKind()};
    XrDbXrecord record;
    ASSERT_EQ(record.setFromRbChain(in.head), Xr::eOk);
    Chain out;
    ASSERT_EQ(record.rbChain(out.head), Xr::eOk);
    EXPECT_EQ(describe(out.head), kEveryKind);
    // The record keeps copies: the chain handed out is the caller's.
    EXPECT_NE(out.head->resval.rstring, in.head->resval.rstring);

    ASSERT_EQ(record.setFromRbChain(nullptr), Xr::eOk);
    Chain none;
    EXPECT_EQ(record.rbChain(none.head), Xr::eOk);
    EXPECT_EQ(none.head, nullptr);
}

TEST(Xrecord, ARefusedChainChangesNothing) {
    XrDbXrecord record;
    Chain good{text(300, L"kept")};
    ASSERT_EQ(record.setFromRbChain(good.head), Xr::eOk);
    struct Case {
        const char* what;
        resbuf* chain;
    };
    Case cases[] = {
        {"a code records do not take", text(300, L"a", value(1071, [](auto& v) { v.rlong = 1; }))},
        {"an editor result code", value(RTSHORT, [](auto& v) { v.rint = 1; })},
        {"a text code without its text", xrutNewRb(301)},
    };
    for (Case& c : cases) {
        EXPECT_EQ(record.setFromRbChain(c.chain), Xr::eInvalidInput) << c.what;
        xrutRelRb(c.chain);
        Chain out;
        record.rbChain(out.head);
        EXPECT_EQ(describe(out.head), L"300:kept ") << c.what;
    }
}

TEST(ExtensionDictionary, MadeOnceOpenForWriteAndOwnedByItsObject) {
    XrDbDatabase db;
    const XrDbObjectId material = addMaterial(db, L"Wood");
    {
        XrDbObjectPointer<XrDbObject> read(material, XrDb::kForRead);
        EXPECT_TRUE(read->extensionDictionary().isNull());
        EXPECT_EQ(read->createExtensionDictionary(), Xr::eNotOpenForWrite);
    }
    XrDbMaterial loose;
    EXPECT_EQ(loose.createExtensionDictionary(), Xr::eNotInDatabase);

    XrDbObjectPointer<XrDbObject> obj(material, XrDb::kForWrite);
    ASSERT_EQ(obj->createExtensionDictionary(), Xr::eOk);
    const XrDbObjectId dict = obj->extensionDictionary();
    EXPECT_EQ(obj->createExtensionDictionary(), Xr::eAlreadyInDb);
    EXPECT_EQ(obj->extensionDictionary(), dict);
    XrDbObjectPointer<XrDbDictionary> opened(dict, XrDb::kForRead);
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->ownerId(), material);
}

TEST(ExtensionDictionary, ATakenKeyGoesToTheNewRecordAndTheOldIsErased) {
    XrDbDatabase db;
    const XrDbObjectId material = addMaterial(db, L"Wood");
    Chain first{text(300, L"one")};
    const XrDbObjectId one = attachRecord(material, L"Definition", first.head);
    EXPECT_EQ(recordText(material, L"definition"), L"300:one ");
    EXPECT_EQ(recordText(material, L"Other"), L"no record");

    Chain second{text(300, L"two")};
    const XrDbObjectId two = attachRecord(material, L"DEFINITION", second.head);
    EXPECT_NE(two, one);
    EXPECT_TRUE(one.isErased());
    EXPECT_EQ(recordText(material, L"Definition"), L"300:two ");

    XrDbObjectId dictId;
    {
        XrDbObjectPointer<XrDbObject> obj(material, XrDb::kForRead);
        dictId = obj->extensionDictionary();
    }
    {
        // A record that is open cannot give way: nothing changes.
        XrDbObjectPointer<XrDbXrecord> reading(two, XrDb::kForRead);
        XrDbObjectPointer<XrDbDictionary> dict(dictId, XrDb::kForWrite);
        auto* third = new XrDbXrecord;
        XrDbObjectId id;
        EXPECT_EQ(dict->setAt(L"Definition", third, id), Xr::eWasOpenForRead);
        delete third;
        EXPECT_EQ(dict->numEntries(), 1);
    }
    EXPECT_EQ(recordText(material, L"Definition"), L"300:two ");

    // The drawing's own dictionaries still refuse a taken name.
    XrDbObjectPointer<XrDbDictionary> materials(db.materialDictionaryId(), XrDb::kForWrite);
    auto* again = new XrDbMaterial;
    XrDbObjectId id;
    EXPECT_EQ(materials->setAt(L"wood", again, id), Xr::eDuplicateRecordName);
    delete again;
}

TEST(ReservedStrings, StoredAndLocalizedForms) {
    EXPECT_STREQ(xrdbGetReservedString(11), L"Global");
    EXPECT_STREQ(xrdbGetReservedString(11, true), L"Global Material");
    EXPECT_STREQ(xrdbGetReservedString(0), L"ByLayer");
    EXPECT_STREQ(xrdbGetReservedString(1, true), L"ByBlock");
    EXPECT_STREQ(xrdbGetReservedString(-1), L"");
    EXPECT_STREQ(xrdbGetReservedString(999, true), L"");
}

TEST(ScaleList, StandardScalesAndTheUnitScale) {
    XrDbDatabase db;
    const XrDbObjectId id = db.scaleListDictionaryId();
    ASSERT_FALSE(id.isNull());
    EXPECT_EQ(db.scaleListDictionaryId(), id);

    // A scratch drawing keeps only the unit scales of the list.
    XrDbDictionary* dict = nullptr;
    ASSERT_EQ(db.getScaleListDictionary(dict, XrDb::kForWrite), Xr::eOk);
    std::vector<std::wstring> removed;
    for (const auto& [name, scaleId] : dict->entries()) {
        XrDbObjectPointer<XrDbScale> scale(scaleId, XrDb::kForRead);
        ASSERT_TRUE(scale);
        if (!scale->isUnitScale()) removed.push_back(name);
    }
    for (const std::wstring& name : removed) EXPECT_EQ(dict->remove(name.c_str()), Xr::eOk);
    ASSERT_EQ(dict->entries().size(), 1u);
    EXPECT_GT(removed.size(), 5u);
    {
        XrDbObjectPointer<XrDbScale> kept(dict->entries().front().second, XrDb::kForRead);
        EXPECT_EQ(kept->scaleName(), L"1:1");
    }
    dict->close();

    struct Case {
        double paper, drawing;
        bool unit;
    } cases[] = {{1, 1, true}, {2, 2, true}, {1, 2, false}, {10, 1, false}};
    for (const Case& c : cases) {
        XrDbScale scale;
        ASSERT_EQ(scale.setUnits(c.paper, c.drawing), Xr::eOk);
        EXPECT_EQ(scale.isUnitScale(), c.unit) << c.paper << ":" << c.drawing;
    }
    XrDbScale bad;
    EXPECT_EQ(bad.setUnits(0, 1), Xr::eInvalidInput);
    EXPECT_EQ(bad.setUnits(1, -1), Xr::eInvalidInput);
}

TEST(DrawingSettings, RangesAndTheCurrentMaterial) {
    XrDbDatabase db;
    EXPECT_EQ(db.insunits(), 1);
    EXPECT_EQ(db.setInsunits(4), Xr::eOk);
    EXPECT_EQ(db.insunits(), 4);
    EXPECT_EQ(db.setInsunits(21), Xr::eInvalidInput);
    EXPECT_EQ(db.setInsunits(-1), Xr::eInvalidInput);
    EXPECT_EQ(db.insunits(), 4);
    EXPECT_EQ(db.setMeasurement(1), Xr::eOk);
    EXPECT_EQ(db.setMeasurement(2), Xr::eInvalidInput);
    EXPECT_EQ(db.measurement(), 1);
    EXPECT_EQ(db.setLimmin(XrGePoint3d(-5, -6, 7)), Xr::eOk);
    EXPECT_EQ(db.limmin().x, -5);
    EXPECT_EQ(db.limmin().z, 0);

    EXPECT_TRUE(db.cmaterial().isNull());
    const XrDbObjectId wood = addMaterial(db, L"Wood");
    EXPECT_EQ(db.setCmaterial(wood), Xr::eOk);
    EXPECT_EQ(db.cmaterial(), wood);
    EXPECT_EQ(db.setCmaterial(db.modelSpaceId()), Xr::eWrongObjectType);
    XrDbDatabase other;
    EXPECT_EQ(other.setCmaterial(wood), Xr::eInvalidInput);
    EXPECT_EQ(db.cmaterial(), wood);
}

TEST(DrawingFileRecords, RecordsScalesSettingsAndLibraryDataComeBack) {
    const std::wstring file = tempFile(L"records.xrdraw");
    {
        XrDbDatabase db;
        const XrDbObjectId wood = addMaterial(db, L"Wood");
        Chain chain{everyKind()};
        attachRecord(wood, L"Definition", chain.head);
        {
            XrDbObjectPointer<XrDbMaterial> m(wood, XrDb::kForWrite);
            const std::vector<std::uint8_t> data{1, 2, 3};
            ASSERT_EQ(m->setKvskMaterialData(&data, true), Xr::eOk);
            ASSERT_EQ(m->setKvskMaterialFlags(2), Xr::eOk);
        }
        ASSERT_EQ(db.setInsunits(4), Xr::eOk);
        ASSERT_EQ(db.setMeasurement(1), Xr::eOk);
        ASSERT_EQ(db.setLimmax(XrGePoint3d(420, 297, 0)), Xr::eOk);
        ASSERT_EQ(db.setCmaterial(wood), Xr::eOk);
        {
            XrDbDictionary* scales = nullptr;
            ASSERT_EQ(db.getScaleListDictionary(scales, XrDb::kForWrite), Xr::eOk);
            EXPECT_EQ(scales->remove(L"A1"), Xr::eOk);
            scales->close();
        }
        ASSERT_EQ(db.saveAs(file.c_str()), Xr::eOk);
    }
    XrDbDatabase back(false, true);
    ASSERT_EQ(back.readDwgFile(file.c_str()), Xr::eOk);
    DeleteFileW(file.c_str());
    XrDbObjectId wood;
    {
        XrDbObjectPointer<XrDbDictionary> dict(back.materialDictionaryId(), XrDb::kForRead);
        ASSERT_EQ(dict->getAt(L"Wood", wood), Xr::eOk);
    }
    EXPECT_EQ(recordText(wood, L"Definition"), kEveryKind);
    // The drawing's settings, and the scale list as it was left (not a new standard list).
    EXPECT_EQ(back.insunits(), 4);
    EXPECT_EQ(back.measurement(), 1);
    EXPECT_EQ(back.limmax().x, 420);
    EXPECT_EQ(back.limmax().y, 297);
    EXPECT_EQ(back.cmaterial(), wood);
    {
        XrDbDictionary* scales = nullptr;
        ASSERT_EQ(back.getScaleListDictionary(scales, XrDb::kForRead), Xr::eOk);
        XrDbObjectId id;
        EXPECT_EQ(scales->getAt(L"A1", id), Xr::eKeyNotFound);
        EXPECT_EQ(scales->getAt(L"A2", id), Xr::eOk);
        scales->close();
    }
    XrDbObjectPointer<XrDbMaterial> m(wood, XrDb::kForRead);
    ASSERT_NE(m->kvskMaterialData(), nullptr);
    EXPECT_EQ(*m->kvskMaterialData(), (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_TRUE(m->kvskMaterialDataFlag());
    EXPECT_EQ(m->kvskMaterialFlags(), 2u);
}

TEST(DictionaryIterator, WalksTheEntriesInOrderSkippingErasedOnes) {
    XrDbDatabase db;
    const XrDbObjectId a = addMaterial(db, L"A");
    const XrDbObjectId b = addMaterial(db, L"B");
    const XrDbObjectId c = addMaterial(db, L"C");
    std::unique_ptr<XrDbDictionaryIterator> it;
    {
        XrDbObjectPointer<XrDbDictionary> dict(db.materialDictionaryId(), XrDb::kForRead);
        it.reset(dict->newIterator());
    }
    ASSERT_TRUE(it);
    {
        XrDbObjectPointer<XrDbMaterial> m(b, XrDb::kForWrite);
        ASSERT_EQ(m->erase(), Xr::eOk);
    }
    std::vector<std::wstring> names;
    std::vector<XrDbObjectId> ids;
    for (; !it->done(); it->next()) {
        names.push_back(it->name());
        ids.push_back(it->objectId());
        XrDbObject* obj = nullptr;
        ASSERT_EQ(it->getObject(obj, XrDb::kForRead), Xr::eOk);
        obj->close();
    }
    EXPECT_EQ(names, (std::vector<std::wstring>{L"A", L"C"}));
    EXPECT_EQ(ids, (std::vector<XrDbObjectId>{a, c}));
    EXPECT_FALSE(it->next());
    XrDbObject* none = nullptr;
    EXPECT_EQ(it->getObject(none, XrDb::kForRead), Xr::eInvalidIndex);
    EXPECT_TRUE(it->objectId().isNull());
}

TEST(UnitsConversion, FactorsBetweenInsertionUnits) {
    struct Case {
        int from, to;
        double factor;
    } cases[] = {{1, 4, 25.4}, {4, 1, 1 / 25.4}, {2, 1, 12}, {6, 4, 1000}, {10, 2, 3}, {3, 2, 5280}, {4, 4, 1}};
    for (const Case& c : cases) {
        double factor = 0;
        ASSERT_EQ(xrdbGetUnitsConversion(c.from, c.to, factor), Xr::eOk) << c.from << "->" << c.to;
        EXPECT_DOUBLE_EQ(factor, c.factor) << c.from << "->" << c.to;
    }
    double untouched = -1;
    for (auto [from, to] : {std::pair{0, 1}, std::pair{1, 0}, std::pair{21, 1}, std::pair{1, -3}})
        EXPECT_EQ(xrdbGetUnitsConversion(from, to, untouched), Xr::eInvalidInput);
    EXPECT_EQ(untouched, -1);
}

TEST(ResultBuffers, NewStringsLiveOnTheCHeap) {
    wchar_t* copy = nullptr;
    ASSERT_EQ(xrutNewString(L"Zorvic", copy), RTNORM);
    EXPECT_STREQ(copy, L"Zorvic");
    // A buffer takes it and the chain frees it.
    resbuf* rb = xrutNewRb(300);
    rb->resval.rstring = copy;
    EXPECT_EQ(xrutRelRb(rb), RTNORM);
    wchar_t* none = reinterpret_cast<wchar_t*>(1);
    EXPECT_EQ(xrutNewString(nullptr, none), RTERROR);
    EXPECT_EQ(none, nullptr);
    xrutDelBuffer(nullptr);
}

TEST(SymbolUtilities, TheNameCheckIsSlotThirtyEight) {
    const XrDbSymbolUtilities::Services* services = XrDbSymbolUtilities::servicesPtr();
    ASSERT_TRUE(services);
    // Called the way a module calls it: through the virtual table.
    using Check = Xr::ErrorStatus (*)(const XrDbSymbolUtilities::Services*, const wchar_t*, bool);
    auto slot38 = reinterpret_cast<Check>((*reinterpret_cast<void* const* const*>(services))[38]);
    struct Case {
        const wchar_t* name;
        bool allowVerticalBar;
        Xr::ErrorStatus expected;
    } cases[] = {
        {L"Brick(1)", false, Xr::eOk},  {L"O'Brien", false, Xr::eOk},     {L"", false, Xr::eInvalidName},
        {nullptr, false, Xr::eInvalidName}, {L"a<b", false, Xr::eInvalidName}, {L"x|y", false, Xr::eInvalidName},
        {L"x|y", true, Xr::eOk},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(slot38(services, c.name, c.allowVerticalBar), c.expected) << (c.name ? c.name : L"(null)");
        EXPECT_EQ(services->validateMaterialName(c.name, c.allowVerticalBar), c.expected);
    }
    std::wstring repaired;
    ASSERT_EQ(services->repairMaterialName(L"a:b*c", repaired), Xr::eOk);
    EXPECT_EQ(repaired, L"a_b_c");
    EXPECT_EQ(services->compareLayerNames(L"Wood", L"WOOD"), 0);
}
