// Finding the COM object of a database object: the linked one, or a new wrapper of the class
// the ActiveXCLSID table names for the object's run-time class.
#include "db/cameras/XrDbCamera.h"
#include "db/cameras/XrDbImpCamera.h"
#include "fakes.h"
#include "hostax_testing.h"

using namespace hostax;

namespace {

// Follows XrAxGetObjectFromId from a database id to an IDispatch: it answers the linked object if
// there is one, and otherwise creates a wrapper of the class registered for the object's run-time
// class, binds it to the id and links it. The fixture puts a marker in model space and registers
// the fake wrapper class for it. Each object answered carries a reference that the test releases,
// and the last release of a wrapper also removes its link.
class ObjectLookupTest : public AxTest {
protected:
    void SetUp() override {
        AxTest::SetUp();
        marker = append(new TestMarker);
    }
    FakeWrapperClass wrappers{FakeWrapperClass::kClsid, L"xrHostAxTestMarker"};
    XrDbObjectId marker;
};

}  // namespace

TEST_F(ObjectLookupTest, MakesBindsAndLinksAWrapperOfTheRegisteredClass) {
    IDispatch* app = nullptr;
    ASSERT_EQ(XrAxGetApplication(&app), S_OK);
    IDispatch* first = nullptr;
    ASSERT_EQ(XrAxGetObjectFromId(marker, app, &first), S_OK);
    FakeWrapper* fake = FakeWrapper::from(first);
    ASSERT_TRUE(fake);
    EXPECT_EQ(fake->bound, marker);
    EXPECT_EQ(fake->application, app);

    IDispatch* again = nullptr;
    ASSERT_EQ(XrAxGetObjectFromId(marker, nullptr, &again), S_OK);
    EXPECT_EQ(again, first) << "the linked wrapper is answered while it lives";
    again->Release();

    const int before = FakeWrapper::alive;
    // Each of the two lookups gave a reference and the second is already released, so this one is
    // the last and destroys the wrapper.
    first->Release();
    EXPECT_EQ(FakeWrapper::alive, before - 1);
    EXPECT_EQ(XrAxGetOleLinkManager()->GetIUnknown(marker), nullptr) << "the wrapper unlinked itself";
    ASSERT_EQ(XrAxGetObjectFromId(marker, nullptr, &again), S_OK);
    EXPECT_EQ(FakeWrapper::from(again)->application, nullptr) << "no application given, none set";
    again->Release();
    app->Release();
}

TEST_F(ObjectLookupTest, AnswersTheLinkedObjectWhateverItsClass) {
    // This class has no table entry, so a successful lookup can only come from the link.
    const XrDbObjectId unwrapped = append(new UnwrappedMarker);
    auto* fake = new FakeWrapper;
    {
        XrDbObjectPointer<XrDbObject> obj(unwrapped, XrDb::kForRead);
        XrAxGetOleLinkManager()->SetIUnknown(obj.get(), static_cast<IVeloBaseObject*>(fake));
    }
    fake->bound = unwrapped;
    IDispatch* found = nullptr;
    ASSERT_EQ(XrAxGetObjectFromId(unwrapped, nullptr, &found), S_OK);
    EXPECT_EQ(found, static_cast<IDispatch*>(fake));
    found->Release();
    // The lookup's reference went above; this is the one from creation.
    fake->Release();
}

TEST_F(ObjectLookupTest, AClassWithoutATableEntryIsNotRegistered) {
    const XrDbObjectId unwrapped = append(new UnwrappedMarker);
    // A junk value that is not null shows that a failed lookup sets the answer to null.
    IDispatch* found = reinterpret_cast<IDispatch*>(1);
    EXPECT_EQ(XrAxGetObjectFromId(unwrapped, nullptr, &found), REGDB_E_CLASSNOTREG);
    EXPECT_EQ(found, nullptr);
    EXPECT_EQ(XrAxGetObjectFromId(XrDbObjectId(), nullptr, &found), E_INVALIDARG);

    XrDbObject* writer = nullptr;
    // The marker's class does have a table entry, so the failure below comes from the object being
    // open for write. It is closed by hand, as no smart pointer holds it.
    ASSERT_EQ(xrdbOpenObject(writer, marker, XrDb::kForWrite), Xr::eOk);
    EXPECT_EQ(XrAxGetObjectFromId(marker, nullptr, &found), E_FAIL) << "its class cannot be read";
    writer->close();
}

TEST_F(ObjectLookupTest, ACameraGetsTheClassNamedForXrDbCamera) {
    FakeWrapperClass cameraWrappers{FakeWrapperClass::kClsid, L"XrDbCamera"};
    auto* camera = new XrDbCamera;
    XrDbObjectId id;
    {
        // The block closes model space again before the lookup starts.
        XrDbObjectPointer<XrDbBlockTableRecord> modelSpace(db()->modelSpaceId(), XrDb::kForWrite);
        ASSERT_EQ(XrDbImpCamera::appendCamera(camera, modelSpace.get(), &id), Xr::eOk);
    }
    IDispatch* wrapper = nullptr;
    ASSERT_EQ(XrAxGetObjectFromId(id, nullptr, &wrapper), S_OK);
    ASSERT_TRUE(FakeWrapper::from(wrapper));
    EXPECT_EQ(FakeWrapper::from(wrapper)->bound, id);
    wrapper->Release();
}
