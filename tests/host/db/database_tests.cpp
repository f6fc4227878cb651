/*
 * Checks how a database creates, finds, erases and frees its objects, and how ids behave through
 * all of it. An object gets its id, owner and handle when it is appended to a block open for
 * write, and erasing marks it without giving up the id. Ids may outlive the database: they then
 * report themselves invalid and open nothing.
 */
#include <memory>

#include "hostdb_testing.h"

namespace {

TEST(Database, StartsWithBothSpacesAndLayerZero) {
    XrDbDatabase db;
    XrDbObjectId id;
    // The two spaces are looked up in different letter cases, and both spellings have to be found.
    ASSERT_EQ(db.getBlockTableRecordId(L"*MODEL_SPACE", id), Xr::eOk);
    EXPECT_EQ(id, db.modelSpaceId());
    ASSERT_EQ(db.getBlockTableRecordId(L"*Paper_Space", id), Xr::eOk);
    EXPECT_NE(id, db.modelSpaceId());
    EXPECT_EQ(db.getBlockTableRecordId(L"Door", id), Xr::eKeyNotFound);
    EXPECT_TRUE(db.hasLayer(L"0"));
    EXPECT_EQ(db.currentLayer(), L"0");
}

TEST(Database, AppendGivesIdOwnerAndPlaceInTheBlock) {
    XrDbDatabase db;
    auto* light = new XrDbLight;
    const XrDbObjectId id = appendToModelSpace(db, light);
    ASSERT_FALSE(id.isNull());
    EXPECT_EQ(light->objectId(), id);
    EXPECT_EQ(light->ownerId(), db.modelSpaceId());
    EXPECT_EQ(id.database(), &db);

    XrDbObjectPointer<XrDbBlockTableRecord> modelSpace(db.modelSpaceId(), XrDb::kForWrite);
    ASSERT_TRUE(modelSpace);
    EXPECT_EQ(modelSpace->entityIds(), std::vector<XrDbObjectId>{id});
    XrDbObjectId again;
    // A refused append leaves the output id untouched, so it stays null, and the block does not
    // list the light twice.
    EXPECT_EQ(modelSpace->appendXrDbEntity(again, light), Xr::eAlreadyInDb);
    EXPECT_TRUE(again.isNull());
    EXPECT_EQ(modelSpace->entityIds().size(), 1u);
}

TEST(Database, AppendNeedsTheBlockOpenForWrite) {
    XrDbDatabase db;
    XrDbObjectPointer<XrDbBlockTableRecord> modelSpace(db.modelSpaceId(), XrDb::kForRead);
    ASSERT_TRUE(modelSpace);
    // On the stack, which works because the refused append does not take the light over.
    XrDbLight light;
    XrDbObjectId id;
    EXPECT_EQ(modelSpace->appendXrDbEntity(id, &light), Xr::eNotOpenForWrite);
    EXPECT_TRUE(light.objectId().isNull());
}

TEST(Database, HandlesAreUniqueAndFindTheirIds) {
    XrDbDatabase db;
    const XrDbObjectId ids[] = {db.modelSpaceId(), addLight(db), addLight(db)};
    // Handles rise in the order of creation: model space comes with the database, the two lights
    // after it.
    for (int i = 1; i < 3; ++i) EXPECT_GT(ids[i].handle(), ids[i - 1].handle());
    for (const XrDbObjectId& id : ids) {
        EXPECT_EQ(db.idFromHandle(id.handle()), id);
        EXPECT_EQ(XrDbObjectId::fromOldId(id.asOldId()), id);
    }
    EXPECT_TRUE(db.idFromHandle(0).isNull());
    EXPECT_TRUE(XrDbObjectId::fromOldId(0).isNull());
    EXPECT_TRUE(XrDbObjectId::fromOldId(ids[1].asOldId() + 1).isNull()) << "an integer that names no slot";
}

TEST(Database, ErasedObjectsKeepTheirIds) {
    XrDbDatabase db;
    const XrDbObjectId id = addLight(db);
    ASSERT_EQ(changeLight(id, [](XrDbLight& l) { return l.erase(); }), Xr::eOk);
    EXPECT_FALSE(id.isNull());
    EXPECT_TRUE(id.isValid());
    EXPECT_TRUE(id.isErased());
    EXPECT_TRUE(db.objectsOfClass(XrDbLight::desc()).empty());

    XrDbObject* obj = nullptr;
    EXPECT_EQ(xrdbOpenObject(obj, id, XrDb::kForRead), Xr::eWasErased);
    // The last argument lets an erased object be opened. Erasing it again is an error, while
    // erase(false) brings it back under the same id.
    ASSERT_EQ(xrdbOpenObject(obj, id, XrDb::kForWrite, true), Xr::eOk);
    EXPECT_EQ(obj->erase(), Xr::eWasErased);
    EXPECT_EQ(obj->erase(false), Xr::eOk);
    obj->close();
    EXPECT_FALSE(id.isErased());
    EXPECT_EQ(db.objectsOfClass(XrDbEntity::desc()), std::vector<XrDbObjectId>{id});
}

TEST(Database, DeletingItFreesItsObjectsAndLeavesIdsSafe) {
    const long before = xrHeapBlockCount();
    auto db = std::make_unique<XrDbDatabase>();
    const XrDbObjectId kept[] = {addLight(*db, L"A"), addLight(*db, L"B"), db->modelSpaceId()};
    ASSERT_GT(xrHeapBlockCount(), before);
    db.reset();
    // The ids in kept are still alive here, so the count shows that they hold no heap memory of
    // the deleted database.
    EXPECT_EQ(xrHeapBlockCount(), before);
    for (const XrDbObjectId& id : kept) {
        EXPECT_FALSE(id.isNull());
        EXPECT_FALSE(id.isValid());
        EXPECT_TRUE(id.isErased());
        EXPECT_EQ(id.database(), nullptr);
        XrDbObject* obj = nullptr;
        // Even asking for erased objects does not help: the object is gone, not just marked.
        EXPECT_EQ(xrdbOpenObject(obj, id, XrDb::kForRead, true), Xr::eWasErased);
    }
}

}  // namespace
