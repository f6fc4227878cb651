// The material dictionary: materials found by name without case, names unique, the key following
// a rename, erased materials giving their names up.
#include "material_testing.h"

namespace {

// Opens the material for read just for this call. When the open fails it returns a marker text
// instead of following a null pointer, so the caller's comparison fails with something readable.
std::wstring nameOf(XrDbObjectId id) {
    XrDbObjectPointer<XrDbMaterial> m(id, XrDb::kForRead);
    return m ? m->name() : L"<not open>";
}

TEST(MaterialDictionary, IsMadeOnceAndFindsMaterialsByNameWithoutCase) {
    XrDbDatabase db;
    const XrDbObjectId dictId = db.materialDictionaryId();
    ASSERT_FALSE(dictId.isNull());
    // A second call must return the same id, not make another dictionary.
    EXPECT_EQ(db.materialDictionaryId(), dictId);

    const XrDbObjectId brick = addMaterial(db, L"Brick");
    const XrDbObjectId glass = addMaterial(db, L"Glass");
    ASSERT_FALSE(brick.isNull());
    ASSERT_FALSE(glass.isNull());
    EXPECT_EQ(nameOf(brick), L"Brick") << "the material takes its key as its name";

    XrDbObjectPointer<XrDbDictionary> dict(dictId, XrDb::kForRead);
    XrDbObjectId found;
    ASSERT_EQ(dict->getAt(L"bRICK", found), Xr::eOk);
    EXPECT_EQ(found, brick);
    EXPECT_EQ(dict->getAt(L"Stone", found), Xr::eKeyNotFound);
    std::wstring key;
    ASSERT_EQ(dict->nameAt(glass, key), Xr::eOk);
    EXPECT_EQ(key, L"Glass");
    auto entries = dict->entries();
    // The order in which the names were added is also their alphabetical order, so these checks do
    // not tell which of the two entries() follows.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].first, L"Brick");
    EXPECT_EQ(entries[1].first, L"Glass");

    XrDbObjectPointer<XrDbMaterial> m(brick, XrDb::kForRead);
    EXPECT_EQ(m->ownerId(), dictId);
    EXPECT_EQ(m->isA()->name(), std::wstring(L"dbMaterial"));
}

TEST(MaterialDictionary, RefusesTakenAndInvalidNamesAndNeedsWrite) {
    XrDbDatabase db;
    addMaterial(db, L"Brick");
    // The expected status is checked inside addMaterial, which also deletes the refused material.
    // Here only the null id is left to check.
    EXPECT_TRUE(addMaterial(db, L"BRICK", Xr::eDuplicateRecordName).isNull());
    EXPECT_TRUE(addMaterial(db, L"a|b", Xr::eInvalidName).isNull());
    EXPECT_TRUE(addMaterial(db, L"", Xr::eInvalidName).isNull());

    XrDbObjectPointer<XrDbDictionary> dict(db.materialDictionaryId(), XrDb::kForRead);
    // One entry shows that none of the three refused names left a key behind.
    EXPECT_EQ(dict->numEntries(), 1);
    // This material lives on the stack, so the dictionary must not take it over. The read open
    // makes setAt refuse it first.
    XrDbMaterial loose;
    XrDbObjectId id;
    EXPECT_EQ(dict->setAt(L"Loose", &loose, id), Xr::eNotOpenForWrite);
}

TEST(MaterialDictionary, RenamingAMaterialMovesItsKeyAndKeepsNamesUnique) {
    XrDbDatabase db;
    const XrDbObjectId brick = addMaterial(db, L"Brick");
    addMaterial(db, L"Glass");
    {
        XrDbObjectPointer<XrDbMaterial> m(brick, XrDb::kForWrite);
        // Glass holds this key in another case, so the rename is refused and the old name has to
        // stay.
        EXPECT_EQ(m->setName(L"glass"), Xr::eDuplicateRecordName);
        EXPECT_EQ(m->name(), L"Brick");
        EXPECT_EQ(m->setName(L"Red Brick"), Xr::eOk);
        // The check for taken names must leave out the material's own entry, or a change of case
        // alone would be refused.
        EXPECT_EQ(m->setName(L"RED BRICK"), Xr::eOk) << "its own name in another case";
    }
    XrDbObjectPointer<XrDbDictionary> dict(db.materialDictionaryId(), XrDb::kForRead);
    XrDbObjectId found;
    EXPECT_EQ(dict->getAt(L"Brick", found), Xr::eKeyNotFound);
    ASSERT_EQ(dict->getAt(L"red brick", found), Xr::eOk);
    EXPECT_EQ(found, brick);
}

TEST(MaterialDictionary, AnErasedMaterialGivesItsNameUpAndRemoveLetsGo) {
    XrDbDatabase db;
    const XrDbObjectId first = addMaterial(db, L"Brick");
    {
        // The scope ends the write open before the name is used again.
        XrDbObjectPointer<XrDbMaterial> m(first, XrDb::kForWrite);
        ASSERT_EQ(m->erase(), Xr::eOk);
    }
    const XrDbObjectId second = addMaterial(db, L"Brick");
    ASSERT_FALSE(second.isNull());
    {
        XrDbObjectPointer<XrDbDictionary> dict(db.materialDictionaryId(), XrDb::kForWrite);
        // Two materials were added as Brick, but the erased one does not count.
        EXPECT_EQ(dict->numEntries(), 1);
        EXPECT_EQ(dict->remove(L"brick"), Xr::eOk);
        EXPECT_EQ(dict->remove(L"brick"), Xr::eKeyNotFound);
        EXPECT_EQ(dict->numEntries(), 0);
    }
    XrDbObjectPointer<XrDbMaterial> m(second, XrDb::kForRead);
    // Removing the entry does not erase the material: it still opens, now without an owner.
    EXPECT_TRUE(m->ownerId().isNull());
}

}  // namespace
