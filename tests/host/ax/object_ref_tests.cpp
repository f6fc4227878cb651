// What an object reference owns: a held object in no database, never one a database owns.
#include "fakes.h"
#include "hostax_testing.h"

using namespace hostax;

// Checks ownership in XrAxObjectRef, which either holds an object directly or names one by its id.
// A held object in no database belongs to the reference, which deletes it on reset, on a change of
// id and on destruction. Once the object is in a database, the reference goes by the id and leaves
// deletion to the database. The tests judge this by counting live markers before and after.
class ObjectRefTest : public AxTest {};

TEST_F(ObjectRefTest, DeletesAHeldObjectOnResetAndOnSetObjectId) {
    const int before = TestMarker::alive;
    {
        XrAxObjectRef ref;
        XrDbObject* obj = new TestMarker;
        ref.acquire(obj);
        EXPECT_EQ(obj, nullptr) << "the caller's pointer is taken";
        EXPECT_FALSE(ref.isNull());
        ref.reset();
        EXPECT_EQ(TestMarker::alive, before);
        EXPECT_TRUE(ref.isNull());

        obj = new TestMarker;
        ref.acquire(obj);
        const XrDbObjectId other = append(new TestMarker);
        ref.setObjectId(other);
        // With 0 markers at the start, the held one and the appended one make 2, and setting the
        // id deletes the held one, which leaves 1.
        EXPECT_EQ(TestMarker::alive, before + 1) << "only the one in the drawing is left";
        EXPECT_EQ(ref.objectId(), other);
        EXPECT_EQ(ref.heldObject(), nullptr);

        // Left held at the end of the block, so that the destructor has something to delete.
        obj = new TestMarker;
        ref.acquire(obj);
    }
    EXPECT_EQ(TestMarker::alive, before + 1) << "the destructor deletes a held object too";
}

TEST_F(ObjectRefTest, NeverDeletesAnObjectThatIsInADatabase) {
    const int before = TestMarker::alive;
    auto* marker = new TestMarker;
    {
        XrAxObjectRef ref;
        XrDbObject* obj = marker;
        ref.acquire(obj);
        // Appended while held, as a wrapper adds its light to a drawing.
        XrDbObjectId id;
        {
            XrDbObjectPointer<XrDbBlockTableRecord> ms(db()->modelSpaceId(), XrDb::kForWrite);
            ASSERT_EQ(ms->appendXrDbEntity(id, marker), Xr::eOk);
        }
        XrDbObject* open = nullptr;
        // The marker was not closed after the append, yet an open for write through the reference
        // has to succeed.
        ASSERT_EQ(ref.open(open, XrDb::kForWrite), Xr::eOk) << "opened by its id now";
        EXPECT_EQ(open, marker);
        EXPECT_TRUE(marker->isWriteEnabled());
        open->close();
        ref.reset();
    }
    EXPECT_EQ(TestMarker::alive, before + 1);

    XrAxObjectRef byObject;
    XrDbObject* inDb = marker;
    byObject.acquire(inDb);
    EXPECT_EQ(byObject.heldObject(), nullptr) << "an object with an id is referred to by it";
    EXPECT_EQ(byObject.objectId(), marker->objectId());
}

TEST_F(ObjectRefTest, ReleaseHandsTheHeldObjectBack) {
    XrAxObjectRef ref;
    auto* marker = new TestMarker;
    XrDbObject* obj = marker;
    ref.acquire(obj);
    XrDbObject* open = nullptr;
    ASSERT_EQ(ref.open(open, XrDb::kForRead), Xr::eOk);
    EXPECT_EQ(open, marker) << "a held object opens as itself";
    open->close();

    EXPECT_EQ(ref.release(), marker);
    EXPECT_TRUE(ref.isNull());
    EXPECT_EQ(ref.open(open, XrDb::kForRead), Xr::eNullObjectId);
    // After release the marker is owned by the test again.
    delete marker;

    XrAxObjectRef byId(append(new TestMarker));
    // A reference by id has nothing to hand back; it only forgets the id, and the marker stays
    // with the database.
    EXPECT_EQ(byId.release(), nullptr);
    EXPECT_TRUE(byId.isNull());
}
