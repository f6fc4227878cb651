// The OLE link manager and the reactor that passes database changes to linked wrappers.
#include "fakes.h"
#include "hostax_testing.h"

using namespace hostax;

namespace {

// Checks that the link manager maps a database object to an IUnknown and a database to an
// IDispatch, and that a write through an object reference calls the linked wrapper back. Setup
// adds one light, links a fake wrapper to it and points `ref` at the same light, so a test writes
// through `ref` and reads the effect in the fake's counter. The link holds no reference, so the
// release in teardown ends the fake while the document is still open.
class LinkTest : public AxTest {
protected:
    void SetUp() override {
        AxTest::SetUp();
        light = addLight(L"Lamp", {0, 0, 0}, {0, 0, -1});
        fake = new FakeWrapper;
        // Bound by hand, because no lookup makes this wrapper; the callbacks open the light
        // through this id.
        fake->bound = light;
        link(static_cast<IVeloBaseObject*>(fake));
        ref.setObjectId(light);
    }
    void TearDown() override {
        fake->Release();
        AxTest::TearDown();
    }
    void link(IUnknown* unk) {
        XrDbObjectPointer<XrDbObject> obj(light, XrDb::kForNotify);
        ASSERT_TRUE(XrAxGetOleLinkManager()->SetIUnknown(obj.get(), unk));
    }

    XrDbObjectId light;
    FakeWrapper* fake = nullptr;
    XrAxObjectRef ref;
};

}  // namespace

TEST_F(LinkTest, ObjectLinksAreKeyedByIdAndHoldNoReference) {
    XrAxOleLinkManager* links = XrAxGetOleLinkManager();
    IUnknown* unk = static_cast<IVeloBaseObject*>(fake);
    EXPECT_EQ(links->GetIUnknown(light), unk);
    {
        XrDbObjectPointer<XrDbObject> obj(light, XrDb::kForRead);
        EXPECT_EQ(links->GetIUnknown(obj.get()), unk);
    }
    // The count is still the one from creation: neither linking nor the two lookups added a
    // reference, so a caller must not release what GetIUnknown answers.
    EXPECT_EQ(fake->refs, 1u);

    XrDbLight loose;
    EXPECT_FALSE(links->SetIUnknown(&loose, unk)) << "an object in no database has no link";
    EXPECT_EQ(links->GetIUnknown(&loose), nullptr);
    EXPECT_EQ(links->GetIUnknown(XrDbObjectId()), nullptr);

    link(nullptr);
    EXPECT_EQ(links->GetIUnknown(light), nullptr);
}

TEST_F(LinkTest, DocumentLinksAreKeyedByDatabase) {
    XrAxOleLinkManager* links = XrAxGetOleLinkManager();
    IDispatch* disp = fake;
    EXPECT_TRUE(links->SetDocIDispatch(db(), disp));
    EXPECT_EQ(links->GetDocIDispatch(db()), disp);
    XrDbDatabase other;
    EXPECT_EQ(links->GetDocIDispatch(&other), nullptr);
    EXPECT_TRUE(links->SetDocIDispatch(db(), nullptr));
    EXPECT_EQ(links->GetDocIDispatch(db()), nullptr);
    EXPECT_FALSE(links->SetDocIDispatch(nullptr, disp));
}

TEST_F(LinkTest, AWriteThroughTheReferenceReachesTheWrapperOnce) {
    EXPECT_EQ(XrAxPutColor(ref, 4), S_OK);
    EXPECT_EQ(fake->modified, 1);
    long index = 0;
    EXPECT_EQ(XrAxGetColor(ref, &index), S_OK);
    EXPECT_EQ(XrAxHighlight(ref, VARIANT_TRUE), S_OK);
    EXPECT_EQ(fake->modified, 1) << "reads and highlighting change nothing";

    link(nullptr);
    EXPECT_EQ(XrAxPutColor(ref, 5), S_OK);
    EXPECT_EQ(fake->modified, 1) << "an unlinked object tells no one";
}

TEST_F(LinkTest, AWrapperThatLooksAtItsObjectWhileToldIsToldOnce) {
    int reads = 0;
    fake->onModified = [&](FakeWrapper& self) {
        XrDbObjectPointer<XrDbLight> readBack(self.bound, XrDb::kForRead);
        if (readBack) ++reads;
        // A notify open inside the callback is not a change, so the count stays at 1.
        XrDbObjectPointer<XrDbLight> again(self.bound, XrDb::kForNotify);
    };
    EXPECT_EQ(XrAxPutColor(ref, 4), S_OK);
    EXPECT_EQ(fake->modified, 1);
    EXPECT_EQ(reads, 1) << "the write open has ended when the wrapper is told";
}

TEST_F(LinkTest, AWrapperThatChangesItsObjectWhileToldDoesNotLoop) {
    fake->onModified = [](FakeWrapper& self) {
        // Changes the light from inside its own notification. The count of 1 below shows that this
        // nested change is not passed back to the wrapper.
        XrDbObjectPointer<XrDbLight> writer(self.bound, XrDb::kForWrite);
        if (writer) writer->setIntensity(writer->intensity() + 1);
    };
    EXPECT_EQ(XrAxPutColor(ref, 4), S_OK);
    EXPECT_EQ(fake->modified, 1);
    EXPECT_EQ(XrAxPutColor(ref, 6), S_OK);
    EXPECT_EQ(fake->modified, 2) << "the guard ends with the notification";
}
