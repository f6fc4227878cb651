#include "hostdb_testing.h"

namespace {

struct Recorder : XrDbDatabaseReactor {
    int appended = 0, modified = 0, erased = 0, unerased = 0;
    Xr::ErrorStatus readDuringModified = Xr::eOk;
    void objectAppended(const XrDbDatabase*, const XrDbObject*) override { ++appended; }
    void objectModified(const XrDbDatabase*, const XrDbObject* obj) override {
        ++modified;
        // The wrapper side reads the object back while it is told of the change.
        XrDbObjectPointer<XrDbObject> again(obj->objectId(), XrDb::kForRead);
        readDuringModified = again.openStatus();
    }
    void objectErased(const XrDbDatabase*, const XrDbObject*, bool erasing) override { ++(erasing ? erased : unerased); }
};

class Reactors : public testing::Test {
protected:
    void SetUp() override {
        db.addReactor(&local);
        XrDbDatabase::addGlobalReactor(&global);
    }
    void TearDown() override { XrDbDatabase::removeGlobalReactor(&global); }

    void expectBoth(int appended, int modified, int erased, int unerased) {
        for (const Recorder* r : {&local, &global}) {
            EXPECT_EQ(r->appended, appended);
            EXPECT_EQ(r->modified, modified);
            EXPECT_EQ(r->erased, erased);
            EXPECT_EQ(r->unerased, unerased);
        }
    }

    XrDbDatabase db;
    Recorder local, global;
};

TEST_F(Reactors, ModifiedOncePerWriteCloseOnly) {
    const XrDbObjectId id = addLight(db);
    expectBoth(1, 1, 0, 0);  // the light appended; model space closed after the append

    for (XrDb::OpenMode mode : {XrDb::kForRead, XrDb::kForNotify}) {
        XrDbObjectPointer<XrDbLight> light(id, mode);
    }
    expectBoth(1, 1, 0, 0);

    ASSERT_EQ(changeLight(id, [](XrDbLight& l) {
                  l.setIntensity(3.0);
                  return l.setOn(false);
              }),
              Xr::eOk);
    expectBoth(1, 2, 0, 0);
    EXPECT_EQ(local.readDuringModified, Xr::eOk);
}

TEST_F(Reactors, EraseAndUnerase) {
    const XrDbObjectId id = addLight(db);
    ASSERT_EQ(changeLight(id, [](XrDbLight& l) { return l.erase(true); }), Xr::eOk);
    expectBoth(1, 2, 1, 0);
    XrDbObjectPointer<XrDbLight> light(id, XrDb::kForWrite, true);
    ASSERT_EQ(light->erase(false), Xr::eOk);
    expectBoth(1, 2, 1, 1);
}

TEST_F(Reactors, RemovedReactorsHearNothing) {
    db.removeReactor(&local);
    XrDbDatabase::removeGlobalReactor(&global);
    addLight(db);
    expectBoth(0, 0, 0, 0);
}

}  // namespace
