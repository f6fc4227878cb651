// The material library's data format and the scene user-interface functions that read it:
// name and description, paste into a drawing, swatches, copying the library's data, the
// properties dialog of a material tool.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "db/dictionaries/XrDbDictionary.h"
#include "db/environment/XrDbHostApplicationServices.h"
#include "db/materials/XrDbMaterial.h"
#include "ed/XrApDocument.h"
#include "ed/XrEdUser.h"
#include "ed/xred_data_object.h"
#include "sceneui/XrSceneUI.h"
#include "sceneui/material_library_data.h"
#include "tc/XrTcCatalogItem.h"

using namespace xrsceneui;

namespace {

// The asset data holds a 0 in front and a 255 at the end, so code that treats it as text or stops
// at a zero byte would lose part of it.
LibraryMaterial brick() {
    LibraryMaterial m;
    m.name = L"Brick";
    m.description = L"Masonry - brick";
    m.red = 150, m.green = 72, m.blue = 50;
    m.mode = 1;
    m.assetData = {0, 1, 2, 255};
    return m;
}

// A field added to LibraryMaterial has to be added here too, or the round trip would pass without
// checking it.
bool same(const LibraryMaterial& a, const LibraryMaterial& b) {
    return a.name == b.name && a.description == b.description && a.red == b.red && a.green == b.green &&
           a.blue == b.blue && a.mode == b.mode && a.assetData == b.assetData;
}

// The module, loaded once, and its functions by name.
HMODULE sceneUi() {
    // The load runs once per process and its result is kept, a failed one included. That is why
    // the tests assert sceneUi() before they look up functions.
    static HMODULE module = LoadLibraryW(kModuleName);
    return module;
}
// Gives null for a name the module does not export, so the callers assert the pointers before
// using them. Nothing checks Fn against the function found: the type and the name constant have to
// be paired by hand.
template <class Fn>
Fn function(const char* name) {
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(sceneUi(), name)));
}

// Holds one reference to a data object and releases it at the end of the scope. Pass p to
// functions and do not copy the struct, since the copy would release the same reference again.
struct Data {
    IDataObject* p = nullptr;
    Data() { xredCreateDataObject(&p); }
    ~Data() { p->Release(); }
};

}  // namespace

TEST(MaterialLibraryData, RoundTripKeepsEveryField) {
    const std::vector<std::uint8_t> bytes = encodeLibraryMaterial(brick());
    ASSERT_GT(bytes.size(), kLibraryDataHeaderSize);
    EXPECT_EQ(std::memcmp(bytes.data(), "VMLD", 4), 0);
    LibraryMaterial back;
    ASSERT_EQ(decodeLibraryMaterial(bytes.data(), bytes.size(), back), LibraryDataStatus::kOk);
    EXPECT_TRUE(same(back, brick()));

    // A material without a name cannot be encoded, and the empty result is the only sign of it.
    LibraryMaterial unnamed = brick();
    unnamed.name.clear();
    EXPECT_TRUE(encodeLibraryMaterial(unnamed).empty());
}

TEST(MaterialLibraryData, RefusalsLeaveTheMaterialAsItWas) {
    const std::vector<std::uint8_t> good = encodeLibraryMaterial(brick());
    // Works on a copy of the good bytes, so a case differs from valid data in a single byte and
    // the status can be put down to that byte.
    auto changed = [&](std::size_t at, std::uint8_t v) {
        std::vector<std::uint8_t> b = good;
        b[at] = v;
        return b;
    };
    // One byte too many is enough for a refusal: the body has to end exactly where the data ends.
    std::vector<std::uint8_t> longer = good;
    longer.push_back(0);
    std::vector<std::uint8_t> unnamed = good;
    unnamed[12] = 0;  // the name's count: its units become the description's count, and so on
    const std::uint8_t marker[4] = {1, 0, 0, 0};  // what a copied material tool carries
    // The offsets used below: the magic starts at 0, the version at 4, the header size at 6, and
    // the body at 12 with the name's count. Byte 15 is the high byte of that count, so 0x40 there
    // turns the 5 of "Brick" into 0x40000005, far more than the data holds. The reserved byte is
    // counted back from the end, which ties its offset to the length of brick()'s asset data.
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        LibraryDataStatus expected;
    } cases[] = {
        {"the copy marker", std::vector<std::uint8_t>(marker, marker + 4), LibraryDataStatus::kTruncated},
        {"nothing", {}, LibraryDataStatus::kTruncated},
        {"cut in the body", std::vector<std::uint8_t>(good.begin(), good.end() - 1), LibraryDataStatus::kTruncated},
        {"only the header", std::vector<std::uint8_t>(good.begin(), good.begin() + 12), LibraryDataStatus::kTruncated},
        {"another magic", changed(0, 'X'), LibraryDataStatus::kNotLibraryData},
        {"version 2", changed(4, 2), LibraryDataStatus::kVersion},
        {"version 0", changed(4, 0), LibraryDataStatus::kVersion},
        {"another header size", changed(6, 16), LibraryDataStatus::kVersion},
        {"bytes after the body", longer, LibraryDataStatus::kBadContents},
        {"a name count past the body", changed(15, 0x40), LibraryDataStatus::kTruncated},
        {"a reserved byte set", changed(good.size() - 4 - 4 - 4 - 1, 7), LibraryDataStatus::kBadContents},
    };
    for (const Case& c : cases) {
        // A fresh material with a known name for each case: decoding may write to it only once the
        // whole input has been accepted, so the name must survive.
        LibraryMaterial kept;
        kept.name = L"Kept";
        EXPECT_EQ(decodeLibraryMaterial(c.bytes.data(), c.bytes.size(), kept), c.expected) << c.what;
        EXPECT_EQ(kept.name, L"Kept") << c.what;
    }
    LibraryMaterial m;
    // A null pointer is refused whatever length comes with it.
    EXPECT_EQ(decodeLibraryMaterial(nullptr, 100, m), LibraryDataStatus::kTruncated);
}

TEST(SceneUiMaterials, NameAndDescriptionFromLibraryDataOnly) {
    ASSERT_TRUE(sceneUi());
    auto put = function<PutLibraryMaterialOnDataFn>(kPutLibraryMaterialOnData);
    auto read = function<GetFibrelMaterialNameAndDescFn>(kGetFibrelMaterialNameAndDesc);
    auto format = function<FibrelMaterialClipboardFormatFn>(kFibrelMaterialClipboardFormat);
    ASSERT_TRUE(put && read && format);
    EXPECT_EQ(format(), format());
    // Windows gives 0 when a clipboard format could not be registered.
    EXPECT_NE(format(), 0);

    Data data;
    EXPECT_EQ(put(L"Marble", data.p), 0);
    // The library finds a name whatever its case, and the data carries the library's own spelling,
    // "Brick".
    ASSERT_EQ(put(L"brick", data.p), 1);
    wchar_t name[260] = L"x", description[8] = L"x";
    ASSERT_EQ(read(data.p, name, 260, description, 8), 1);
    EXPECT_STREQ(name, L"Brick");
    EXPECT_STREQ(description, L"Masonry");  // cut to its capacity
    // "Brick" needs six characters with its terminator, one more than there is room for. The
    // description is optional and may be null with a capacity of 0.
    wchar_t tiny[5];
    EXPECT_EQ(read(data.p, tiny, 5, nullptr, 0), 0);  // a name that does not fit is no name
    EXPECT_STREQ(tiny, L"");

    // The marker of a copied tool under the library's format is not library data.
    Data marker;
    const std::uint32_t one = 1;
    ASSERT_EQ(xredSetDataBytes(marker.p, format(), &one, sizeof one), S_OK);
    EXPECT_EQ(read(marker.p, name, 260, description, 8), 0);
    // The buffer still held "Brick" from the read above, so a refusal must clear it and not leave
    // an old name behind.
    EXPECT_STREQ(name, L"");
    EXPECT_EQ(read(nullptr, name, 260, description, 8), 0);
}

class SceneUiDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        // Documents left open by earlier tests are closed first, so the tests work with this one
        // alone.
        for (XrApDocument* d : xrDocManager()->documents()) xrDocManager()->closeDocument(d);
        doc = xrDocManager()->newDocument(L"Materials");
        ASSERT_TRUE(sceneUi());
        paste = function<PasteFibrelMaterialInDBFn>(kPasteFibrelMaterialInDB);
        put = function<PutLibraryMaterialOnDataFn>(kPutLibraryMaterialOnData);
        ASSERT_TRUE(paste && put);
        ASSERT_EQ(put(L"Brick", brickData.p), 1);
    }
    void TearDown() override { xrDocManager()->closeDocument(doc); }

    // Gives a null id for a name that is not in the dictionary, which the check after a refused
    // lock relies on.
    XrDbObjectId find(XrDbDatabase& db, const wchar_t* name) {
        XrDbObjectPointer<XrDbDictionary> dict(db.materialDictionaryId(), XrDb::kForRead);
        XrDbObjectId id;
        if (dict) dict->getAt(name, id);
        return id;
    }

    XrApDocument* doc = nullptr;
    PasteFibrelMaterialInDBFn paste = nullptr;
    PutLibraryMaterialOnDataFn put = nullptr;
    Data brickData;
};

TEST_F(SceneUiDrawing, PasteMakesTheMaterialWithTheLibrarysData) {
    // This database belongs to no document, so pasting into it needs no document lock.
    XrDbDatabase scratch;
    XrDbObjectId id;
    ASSERT_EQ(paste(&id, &scratch, brickData.p, -1), 0);
    EXPECT_EQ(find(scratch, L"Brick"), id);
    {
        // The pointer lives in its own block, so the material is closed again before the next
        // paste.
        XrDbObjectPointer<XrDbMaterial> m(id, XrDb::kForRead);
        ASSERT_TRUE(m);
        EXPECT_NE(m->description().find(L"brick"), std::wstring::npos);
        ASSERT_NE(m->kvskMaterialData(), nullptr);
        EXPECT_FALSE(m->kvskMaterialData()->empty());
        EXPECT_TRUE(m->kvskMaterialDataFlag());
    }
    XrDbObjectId again;
    // The results are 0 for a material made, 1 for a missing argument or an object without library
    // data, 2 for a taken name and 3 for a refused lock.
    EXPECT_EQ(paste(&again, &scratch, brickData.p, -1), 2);  // the name is taken
    EXPECT_TRUE(again.isNull());

    Data none;
    EXPECT_EQ(paste(&again, &scratch, none.p, -1), 1);
    EXPECT_EQ(paste(nullptr, &scratch, brickData.p, -1), 1);
    EXPECT_EQ(paste(&again, nullptr, brickData.p, -1), 1);

    // A document's drawing is changed under a lock, and a refused lock changes nothing.
    doc->setLockRefused(true);
    EXPECT_EQ(paste(&again, doc->database(), brickData.p, -1), 3);
    EXPECT_TRUE(find(*doc->database(), L"Brick").isNull());
    doc->setLockRefused(false);
    // The same name was taken in the other database but is free here: names are compared within
    // one drawing.
    EXPECT_EQ(paste(&again, doc->database(), brickData.p, -1), 0);
    // The lock taken for the paste has to be given back by the time it returns.
    EXPECT_EQ(doc->lockCount(), 0);
}

TEST_F(SceneUiDrawing, SwatchesCopiesAndInvalidation) {
    auto image = function<XrMtGenerateImageFn>(kXrMtGenerateImage);
    auto copy = function<XrMtCopyMaterialAssetInstanceFn>(kXrMtCopyMaterialAssetInstance);
    auto invalidate = function<InvalidateInSceneMaterialsFn>(kInvalidateInSceneMaterials);
    auto invalidations = function<SceneMaterialInvalidationsFn>(kSceneMaterialInvalidations);
    ASSERT_TRUE(image && copy && invalidate && invalidations);

    XrDbObjectId source;
    ASSERT_EQ(paste(&source, doc->database(), brickData.p, -1), 0);
    XrTcImageList images;
    // An entry that is not a swatch, put in first to show that generating images leaves it alone
    // and in its place.
    images.Add({L"RCDATA_OWN", L"Other.dll", 16, 16});
    EXPECT_EQ(image(L"Marble", 0, &images), 0);
    ASSERT_EQ(image(L"Brick", 0, &images), 1);
    // The entry from above and two swatches, so the swatches stand at 1 and 2.
    ASSERT_EQ(images.Count(), 3);
    EXPECT_EQ(images.At(1)->width, 32);
    EXPECT_NE(images.At(2)->resourceName.find(L"Brick"), std::wstring::npos);
    ASSERT_EQ(image(L"Brick", 3, &images), 1);  // regenerated: the swatches replaced, the rest kept
    // Appending a second pair would have given 5.
    EXPECT_EQ(images.Count(), 3);
    EXPECT_EQ(images.At(0)->resourceName, L"RCDATA_OWN");
    EXPECT_EQ(image(L"Brick", 0, nullptr), 0);

    XrDbObjectId target;
    {
        // The dictionary is open for writing only within this block, so it is closed again before
        // the copy runs.
        XrDbObjectPointer<XrDbDictionary> dict(doc->database()->materialDictionaryId(), XrDb::kForWrite);
        ASSERT_EQ(dict->setAt(L"Copy", new XrDbMaterial, target), Xr::eOk);
    }
    ASSERT_NE(copy(L"Brick", source, target), 0);
    {
        XrDbObjectPointer<XrDbMaterial> s(source, XrDb::kForRead), t(target, XrDb::kForRead);
        ASSERT_NE(t->kvskMaterialData(), nullptr);
        // The contents are compared, not the pointers, since the two materials may hold separate
        // blocks.
        EXPECT_EQ(*t->kvskMaterialData(), *s->kvskMaterialData());
    }
    EXPECT_EQ(copy(L"Brick", XrDbObjectId(), target), 0);

    // The module stays loaded across tests, so its count may already be above zero and only the
    // difference tells anything.
    const int before = invalidations();
    invalidate();
    EXPECT_EQ(invalidations(), before + 1);
}

TEST_F(SceneUiDrawing, ThePropertiesDialogSetsTheItemsNameAndDescription) {
    auto dialog = function<InvokeFibrelMaterialToolPropertiesDialogFn>(kInvokeFibrelMaterialToolPropertiesDialog);
    ASSERT_TRUE(dialog);
    XrTcTool tool;
    tool.SetName(L"Brick");
    tool.SetDescription(L"old");
    xruser::clearLog();
    // One answer is queued, the name first and then the description. The first dialog uses it up,
    // so the second finds none and is cancelled with the tool unchanged.
    xruser::push(XrEdAnswer::Values({L"Red Brick", L""}));
    EXPECT_EQ(dialog(&tool, xredGetMainWindow()), IDOK);
    EXPECT_EQ(tool.GetName(), L"Red Brick");
    EXPECT_EQ(tool.GetDescription(), L"old");  // an empty entry keeps it
    ASSERT_FALSE(xruser::log().empty());
    EXPECT_EQ(xruser::log().back().name, L"InvokeFibrelMaterialToolPropertiesDialog");

    EXPECT_EQ(dialog(&tool, xredGetMainWindow()), IDCANCEL);  // unscripted
    EXPECT_EQ(tool.GetName(), L"Red Brick");
    EXPECT_EQ(dialog(nullptr, nullptr), IDCANCEL);
}
