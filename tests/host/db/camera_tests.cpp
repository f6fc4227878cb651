// Cameras and their view records: the record's values, what XrDbImpCamera keeps consistent, a
// camera in no database, and adding a camera with its view to a drawing.
#include <cmath>
#include <functional>
#include <memory>
#include <new>
#include <numbers>

#include "db/cameras/XrDbCamera.h"
#include "db/cameras/XrDbImpCamera.h"
#include "db/cameras/XrDbViewTable.h"
#include "db/cameras/XrDbViewTableRecord.h"
#include "hostdb_testing.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kInf = INFINITY;
const double kNaN = std::nan("");

using Record = XrDbViewTableRecord;

// A camera appended to model space; its view named `name` (empty: the next CameraN).
Xr::ErrorStatus appendCamera(XrDbDatabase& db, XrDbCamera* camera, XrDbObjectId* id = nullptr) {
    // The block is closed again when this function returns, on success or failure. After a failure
    // the camera is still the caller's to delete; after success it belongs to the drawing.
    XrDbObjectPointer<XrDbBlockTableRecord> modelSpace(db.modelSpaceId(), XrDb::kForWrite);
    if (!modelSpace) return modelSpace.openStatus();
    return XrDbImpCamera::appendCamera(camera, modelSpace.get(), id);
}

XrDbCamera* namedCamera(const wchar_t* name) {
    auto* camera = new XrDbCamera;
    // The name goes on the view the camera holds before it joins a drawing. No drawing's names are
    // checked at this point, so a clash shows up when the camera is appended. The view is closed
    // on return, and the caller owns the camera.
    XrDbObjectPointer<Record> view(camera->view(), XrDb::kForWrite);
    EXPECT_EQ(view->setName(name), Xr::eOk);
    return camera;
}

std::wstring viewName(XrDbObjectId cameraId) {
    XrDbObjectPointer<XrDbCamera> camera(cameraId, XrDb::kForRead);
    // A camera that cannot be opened passes a null id on, so the view fails to open too and the
    // result is "?". A bad id thus shows as a wrong name instead of a null dereference.
    XrDbObjectPointer<Record> view(camera ? camera->view() : XrDbObjectId(), XrDb::kForRead);
    return view ? view->getName() : L"?";
}

size_t modelSpaceCount(XrDbDatabase& db) {
    XrDbObjectPointer<XrDbBlockTableRecord> modelSpace(db.modelSpaceId(), XrDb::kForRead);
    return modelSpace->entityIds().size();
}

TEST(Camera, IsTheXrDbCameraClassWithAHeldViewOfNoDatabase) {
    XrDbCamera camera;
    EXPECT_STREQ(camera.isA()->name(), L"XrDbCamera");
    EXPECT_EQ(xrrxCast<XrDbEntity>(&camera), &camera);
    EXPECT_TRUE(camera.objectId().isNull());

    // The held view is opened by id like any record, though it is in no database.
    const XrDbObjectId viewId = camera.view();
    ASSERT_FALSE(viewId.isNull());
    EXPECT_EQ(viewId.database(), nullptr);
    {
        // The inner scope closes the write opening before the same record is opened for read
        // below.
        XrDbObjectPointer<Record> view(viewId, XrDb::kForWrite);
        ASSERT_TRUE(view);
        EXPECT_EQ(view->database(), nullptr);
        EXPECT_EQ(XrDbImpCamera::SetLens(view.get(), 35), Xr::eOk);
    }
    XrDbObjectPointer<Record> view(viewId, XrDb::kForRead);
    EXPECT_EQ(view->lensLength(), 35);
    EXPECT_EQ(view->setLensLength(20), Xr::eNotOpenForWrite) << "an id, so opened for write to change";
}

TEST(Camera, TheHeldViewGoesWithTheCamera) {
    // Counted before the camera exists, so that the last check covers the camera, its view and the
    // view's id entry together, while viewId itself is still in scope.
    const long blocks = xrHeapBlockCount();
    XrDbObjectId viewId;
    {
        auto* camera = new XrDbCamera;
        viewId = camera->view();
        delete camera;
    }
    // An id that outlives its record can still be asked about: it reports itself invalid, and
    // opening it returns a status instead of reaching freed memory.
    EXPECT_FALSE(viewId.isValid());
    XrDbObject* obj = nullptr;
    EXPECT_EQ(xrdbOpenObject(obj, viewId, XrDb::kForRead), Xr::eWasErased);
    EXPECT_EQ(xrHeapBlockCount(), blocks);
}

// Each setter round trip, and the values it refuses (which leave the record as it was).
TEST(ViewTableRecord, EveryValueRoundTripsAndRefusalsChangeNothing) {
    // A row with an empty holds is a refusal: set must return the expected error and the record
    // must stay as it was. Otherwise holds reads the new value back.
    struct Case {
        const char* what;
        std::function<Xr::ErrorStatus(Record&)> set;
        std::function<bool(const Record&)> holds;
        Xr::ErrorStatus expected;
    };
    const XrGePoint3d p(1, 2, 3);
    // The length is 5, so a setter that stored a unit vector would not pass the comparison.
    const XrGeVector3d d(0, -4, 3);
    // The accepted flags are set to the opposite of their defaults, and the lens to 85 instead of
    // 50, so a setter that did nothing would fail its row. Negative twists and clip distances are
    // legal values, unlike negative lenses.
    const Case cases[] = {
        {"target", [&](Record& r) { return r.setTarget(p); }, [&](const Record& r) { return r.target().isEqualTo(p); }, Xr::eOk},
        {"target inf", [](Record& r) { return r.setTarget({kInf, 0, 0}); }, nullptr, Xr::eInvalidInput},
        {"direction", [&](Record& r) { return r.setViewDirection(d); }, [&](const Record& r) { return r.viewDirection().isEqualTo(d); }, Xr::eOk},
        {"direction zero", [](Record& r) { return r.setViewDirection({0, 0, 0}); }, nullptr, Xr::eInvalidInput},
        {"lens", [](Record& r) { return r.setLensLength(85); }, [](const Record& r) { return r.lensLength() == 85; }, Xr::eOk},
        {"lens 0", [](Record& r) { return r.setLensLength(0); }, nullptr, Xr::eInvalidInput},
        {"lens -5", [](Record& r) { return r.setLensLength(-5); }, nullptr, Xr::eInvalidInput},
        {"height", [](Record& r) { return r.setHeight(3); }, [](const Record& r) { return r.height() == 3; }, Xr::eOk},
        {"height 0", [](Record& r) { return r.setHeight(0); }, nullptr, Xr::eInvalidInput},
        {"width", [](Record& r) { return r.setWidth(4); }, [](const Record& r) { return r.width() == 4; }, Xr::eOk},
        {"width nan", [](Record& r) { return r.setWidth(kNaN); }, nullptr, Xr::eInvalidInput},
        {"twist", [](Record& r) { return r.setViewTwist(-0.5); }, [](const Record& r) { return r.viewTwist() == -0.5; }, Xr::eOk},
        {"plottable", [](Record& r) { return r.setIsCameraPlottable(true); }, [](const Record& r) { return r.isCameraPlottable(); }, Xr::eOk},
        {"front", [](Record& r) { return r.setFrontClipDistance(2.5); }, [](const Record& r) { return r.frontClipDistance() == 2.5; }, Xr::eOk},
        {"back", [](Record& r) { return r.setBackClipDistance(-7); }, [](const Record& r) { return r.backClipDistance() == -7; }, Xr::eOk},
        {"front on", [](Record& r) { return r.setFrontClipEnabled(true); }, [](const Record& r) { return r.frontClipEnabled(); }, Xr::eOk},
        {"back on", [](Record& r) { return r.setBackClipEnabled(true); }, [](const Record& r) { return r.backClipEnabled(); }, Xr::eOk},
        {"at eye", [](Record& r) { return r.setFrontClipAtEye(true); }, [](const Record& r) { return r.frontClipAtEye(); }, Xr::eOk},
        {"parallel", [](Record& r) { return r.setPerspectiveEnabled(false); }, [](const Record& r) { return !r.perspectiveEnabled(); }, Xr::eOk},
        {"name", [](Record& r) { return r.setName(L"North"); }, [](const Record& r) { return r.getName() == L"North"; }, Xr::eOk},
        {"name empty", [](Record& r) { return r.setName(L""); }, nullptr, Xr::eInvalidName},
        {"name bad", [](Record& r) { return r.setName(L"a:b"); }, nullptr, Xr::eInvalidName},
    };
    for (const Case& c : cases) {
        // A new camera for each row keeps one row's value out of the next and starts each with an
        // unnamed view.
        XrDbCamera camera;
        XrDbObjectPointer<Record> view(camera.view(), XrDb::kForWrite);
        Record before;
        before.copyViewFrom(*view.get());
        EXPECT_EQ(c.set(*view.get()), c.expected) << c.what;
        if (c.holds) {
            EXPECT_TRUE(c.holds(*view.get())) << c.what;
        } else {
            Record after;
            after.copyViewFrom(*view.get());
            // The name is read from the record itself instead of being compared with a copy: a new
            // held view has none, so after the refused "a:b" it must still be empty.
            EXPECT_TRUE(after.target().isEqualTo(before.target()) && after.viewDirection().isEqualTo(before.viewDirection()) &&
                        after.lensLength() == before.lensLength() && after.width() == before.width() &&
                        after.height() == before.height() && view->getName().empty())
                << c.what;
        }
    }
    // The defaults: a 50 mm perspective view along Z, nothing clipped, not plotted.
    XrDbCamera camera;
    XrDbObjectPointer<Record> view(camera.view(), XrDb::kForRead);
    EXPECT_EQ(view->lensLength(), 50);
    EXPECT_TRUE(view->perspectiveEnabled());
    EXPECT_FALSE(view->frontClipEnabled() || view->backClipEnabled() || view->frontClipAtEye() || view->isCameraPlottable());
    // The frame's width is distance × 36 / lens, so the default lens of 50 gives 0.72 of the
    // distance from eye to target.
    EXPECT_NEAR(view->width(), view->viewDirection().length() * 36 / 50, 1e-12);
}

// Keeps one camera's view open for write through a whole test, with r as a shortcut to the record.
// The opener is behind a unique_ptr so that a test can close it early; r must not be used after
// that. The view member is declared after camera and so destroyed first, which closes the record
// before the camera takes it away.
class ImpCamera : public ::testing::Test {
protected:
    void SetUp() override {
        view = std::make_unique<XrDbObjectPointer<Record>>(camera.view(), XrDb::kForWrite);
        r = view->get();
        ASSERT_TRUE(r);
        ASSERT_EQ(r->setTarget({0, 0, 0}), Xr::eOk);
        // The eye is at (0, -10, 0), 10 from the target. This has to come before the lens, because
        // the frame is computed from the distance: 10 × 36 / 36 = 10 wide.
        ASSERT_EQ(r->setViewDirection({0, -10, 0}), Xr::eOk);
        ASSERT_EQ(XrDbImpCamera::SetLens(r, 36), Xr::eOk);  // 10 wide at 10 away
        // The proportion of 1.5 is kept, so a height of 5 makes the width 7.5, and the lens
        // follows as 10 × 36 / 7.5 = 48.
        ASSERT_EQ(XrDbImpCamera::SetHeight(r, 5), Xr::eOk);  // a frame 7.5 by 5: a 48 mm lens
    }
    // The eye is not stored; it is derived from target and direction, so changing one of the two
    // alone moves it.
    XrGePoint3d eye() const { return r->target() + r->viewDirection(); }
    double ratio() const { return r->width() / r->height(); }

    XrDbCamera camera;
    std::unique_ptr<XrDbObjectPointer<Record>> view;
    Record* r = nullptr;
};

TEST_F(ImpCamera, ThePositionMovesTheEyeAndTheFrameFollowsTheDistance) {
    const double lens = r->lensLength(), before = ratio();
    // The distance doubles to 20 under the same 48 lens, so the frame grows to 20 × 36 / 48 = 15
    // wide and, at the kept proportion of 1.5, 10 high.
    ASSERT_EQ(XrDbImpCamera::SetPosition(r, {0, -20, 0}), Xr::eOk);
    EXPECT_TRUE(r->target().isEqualTo({0, 0, 0}));
    EXPECT_TRUE(eye().isEqualTo({0, -20, 0}));
    EXPECT_EQ(r->lensLength(), lens);
    EXPECT_NEAR(r->width(), 20 * 36 / lens, 1e-9);
    EXPECT_NEAR(ratio(), before, 1e-12);

    // To hold the eye still the direction has to be recomputed: (0, -20, 0) minus (0, -10, 5) is
    // (0, -10, -5).
    ASSERT_EQ(XrDbImpCamera::SetTarget(r, {0, -10, 5}), Xr::eOk);
    EXPECT_TRUE(eye().isEqualTo({0, -20, 0})) << "the eye stays where it is";
    EXPECT_TRUE(r->target().isEqualTo({0, -10, 5}));

    // Eye and target on one point would leave a zero direction, so either move is refused and the
    // eye stays at its last good place.
    EXPECT_EQ(XrDbImpCamera::SetPosition(r, r->target()), Xr::eInvalidInput);
    EXPECT_EQ(XrDbImpCamera::SetTarget(r, eye()), Xr::eInvalidInput);
    EXPECT_TRUE(eye().isEqualTo({0, -20, 0}));
}

TEST_F(ImpCamera, LensFieldOfViewAndFrameAreOneSetting) {
    const double distance = r->viewDirection().length(), before = ratio();
    // Half of 90 degrees has a tangent of 1, so the lens is 36 / 2 = 18 and the frame at distance
    // 10 is 20 wide.
    ASSERT_EQ(XrDbImpCamera::SetFOV(r, kPi / 2), Xr::eOk);
    EXPECT_NEAR(r->lensLength(), 18, 1e-9);
    EXPECT_NEAR(2 * std::atan(36 / (2 * r->lensLength())), kPi / 2, 1e-12);
    EXPECT_NEAR(r->width(), distance * 36 / 18, 1e-9);

    // A width of 40 at distance 10 needs a lens of 9, with the height following at 40 / 1.5. The
    // height of 40 set next makes the width 60 and the lens 6.
    ASSERT_EQ(XrDbImpCamera::SetWidth(r, 40), Xr::eOk);
    EXPECT_NEAR(r->lensLength(), distance * 36 / 40, 1e-9);
    EXPECT_NEAR(ratio(), before, 1e-12);
    ASSERT_EQ(XrDbImpCamera::SetHeight(r, 40), Xr::eOk);
    EXPECT_NEAR(r->width(), 40 * before, 1e-9);
    EXPECT_NEAR(r->lensLength(), distance * 36 / r->width(), 1e-9);

    // Taken once before all the bad calls and compared once after them, so a refused call that
    // changed lens or width would show.
    const double lens = r->lensLength(), width = r->width();
    for (double bad : {0.0, -1.0, kInf, kNaN}) {
        EXPECT_NE(XrDbImpCamera::SetLens(r, bad), Xr::eOk) << bad;
        EXPECT_NE(XrDbImpCamera::SetWidth(r, bad), Xr::eOk) << bad;
        EXPECT_NE(XrDbImpCamera::SetHeight(r, bad), Xr::eOk) << bad;
        EXPECT_NE(XrDbImpCamera::SetFOV(r, bad), Xr::eOk) << bad;
    }
    // The field has to stay below half a turn: at pi the tangent of half the angle has no finite
    // value and the lens would shrink to nothing.
    EXPECT_NE(XrDbImpCamera::SetFOV(r, kPi), Xr::eOk);
    EXPECT_EQ(r->lensLength(), lens);
    EXPECT_EQ(r->width(), width);
}

TEST_F(ImpCamera, TheFrontPlaneNeverLiesBehindTheBackPlane) {
    // The rule is front >= back, and the plane set last wins. Front 2 and back -3 stand as they
    // are; back 4 passes the front and lifts it to 4; front -1 then falls below that back and
    // pulls it down to -1.
    ASSERT_EQ(XrDbImpCamera::SetFrontClip(r, 2), Xr::eOk);
    ASSERT_EQ(XrDbImpCamera::SetBackClip(r, -3), Xr::eOk);
    EXPECT_EQ(r->frontClipDistance(), 2);
    EXPECT_EQ(r->backClipDistance(), -3);
    ASSERT_EQ(XrDbImpCamera::SetBackClip(r, 4), Xr::eOk);
    EXPECT_EQ(r->frontClipDistance(), 4) << "the front plane is pushed with the back one";
    ASSERT_EQ(XrDbImpCamera::SetFrontClip(r, -1), Xr::eOk);
    EXPECT_EQ(r->backClipDistance(), -1);
    EXPECT_FALSE(r->frontClipEnabled() || r->backClipEnabled()) << "distances do not switch clipping";
}

TEST_F(ImpCamera, TheRecordMustBeOpenForWrite) {
    // Closes the fixture's write opening first, so that the record can be opened for read alone.
    view.reset();
    XrDbObjectPointer<Record> read(camera.view(), XrDb::kForRead);
    EXPECT_EQ(XrDbImpCamera::SetLens(read.get(), 20), Xr::eNotOpenForWrite);
    EXPECT_EQ(XrDbImpCamera::SetPosition(read.get(), {5, 5, 5}), Xr::eNotOpenForWrite);
    EXPECT_EQ(XrDbImpCamera::SetLens(nullptr, 20), Xr::eInvalidInput);
}

TEST(AppendCamera, AddsTheCameraToModelSpaceAndItsViewToTheViewTable) {
    XrDbDatabase db;
    EXPECT_TRUE(xrdbViewTableId(&db).isNull()) << "no table before the first view";
    auto* camera = namedCamera(L"North");
    // Remembered before the append, since camera->view() names the drawing's record afterwards.
    const XrDbObjectId heldView = camera->view();
    XrDbObjectId id;
    ASSERT_EQ(appendCamera(db, camera, &id), Xr::eOk);

    // The database owns the camera now, but the pointer still refers to the same object, so it is
    // not deleted here.
    EXPECT_EQ(camera->objectId(), id);
    EXPECT_EQ(id.database(), &db);
    XrDbObjectPointer<XrDbBlockTableRecord> modelSpace(db.modelSpaceId(), XrDb::kForRead);
    ASSERT_EQ(modelSpace->entityIds().size(), 1u);
    EXPECT_EQ(modelSpace->entityIds()[0], id);

    XrDbObjectPointer<XrDbViewTable> table(xrdbViewTableId(&db), XrDb::kForRead);
    ASSERT_TRUE(table);
    XrDbObjectId viewId;
    // Stored as "North" and found as "NORTH": the table looks names up without regard to case.
    ASSERT_EQ(table->getAt(L"NORTH", viewId), Xr::eOk);
    EXPECT_EQ(camera->view(), viewId);
    EXPECT_EQ(viewId.database(), &db);
    EXPECT_FALSE(heldView.isValid()) << "the held view's id is gone; the drawing's record took its place";
    XrDbObjectPointer<Record> view(viewId, XrDb::kForRead);
    EXPECT_EQ(view->ownerId(), table->objectId());
}

TEST(AppendCamera, NamesAreUniqueAndUnnamedViewsTakeTheNextCameraN) {
    XrDbDatabase db;
    XrDbObjectId first, second, named;
    // The order matters: the first unnamed view gets Camera1, then "camera2" is taken by name, so
    // the next unnamed one has to step over 2 to Camera3.
    ASSERT_EQ(appendCamera(db, new XrDbCamera, &first), Xr::eOk);
    ASSERT_EQ(appendCamera(db, namedCamera(L"camera2"), &named), Xr::eOk);
    ASSERT_EQ(appendCamera(db, new XrDbCamera, &second), Xr::eOk);
    EXPECT_EQ(viewName(first), L"Camera1");
    EXPECT_EQ(viewName(named), L"camera2");
    EXPECT_EQ(viewName(second), L"Camera3") << "a taken name is skipped, without case";

    // A clash adds nothing: the camera stays its maker's, with its view.
    auto* clash = namedCamera(L"CAMERA1");
    const size_t count = modelSpaceCount(db);
    EXPECT_EQ(appendCamera(db, clash), Xr::eDuplicateRecordName);
    EXPECT_EQ(modelSpaceCount(db), count);
    EXPECT_TRUE(clash->objectId().isNull());
    {
        XrDbObjectPointer<Record> held(clash->view(), XrDb::kForRead);
        ASSERT_TRUE(held);
        EXPECT_EQ(held->getName(), L"CAMERA1");
    }
    // A refused camera was not taken over by the database, so its maker has to free it.
    delete clash;

    // Renaming in the drawing meets the same rule; an erased view gives up its name.
    XrDbObjectId namedView, firstView;
    {
        // Both view ids are fetched in a scope of their own, so the cameras are closed before
        // their views are renamed and erased.
        XrDbObjectPointer<XrDbCamera> c(named, XrDb::kForRead), f(first, XrDb::kForRead);
        namedView = c->view();
        firstView = f->view();
    }
    {
        XrDbObjectPointer<Record> view(namedView, XrDb::kForWrite);
        // Differs from Camera3 in case alone and is refused. The next call changes the case of the
        // record's own name, which must not count as a clash with itself.
        EXPECT_EQ(view->setName(L"camera3"), Xr::eDuplicateRecordName);
        EXPECT_EQ(view->setName(L"CAMERA2"), Xr::eOk) << "its own name";
    }
    {
        XrDbObjectPointer<Record> view(firstView, XrDb::kForWrite);
        // Erasing the view, not the camera, is what frees "Camera1" for the rename below.
        ASSERT_EQ(view->erase(), Xr::eOk);
    }
    XrDbObjectPointer<Record> view(namedView, XrDb::kForWrite);
    EXPECT_EQ(view->setName(L"Camera1"), Xr::eOk);
}

TEST(AppendCamera, RefusesWhatCannotBeAdded) {
    XrDbDatabase db;
    XrDbCamera stack;  // never added: its maker keeps it
    {
        XrDbObjectPointer<XrDbBlockTableRecord> readOnly(db.modelSpaceId(), XrDb::kForRead);
        EXPECT_EQ(XrDbImpCamera::appendCamera(&stack, readOnly.get()), Xr::eNotOpenForWrite);
    }
    // A block that belongs to no database has no view table to put the view in, so the append is
    // refused although the block is not open for read.
    XrDbBlockTableRecord loose;
    EXPECT_EQ(XrDbImpCamera::appendCamera(&stack, &loose), Xr::eNotInDatabase);
    EXPECT_EQ(appendCamera(db, nullptr), Xr::eInvalidInput);
    XrDbObjectId id;
    auto* camera = new XrDbCamera;
    ASSERT_EQ(appendCamera(db, camera, &id), Xr::eOk);
    // The second append must not list the camera twice; the count of 1 below shows that the block
    // kept a single entry.
    EXPECT_EQ(appendCamera(db, camera), Xr::eAlreadyInDb);
    EXPECT_EQ(modelSpaceCount(db), 1u);
    EXPECT_TRUE(xrdbViewTableId(&db).isValid());
}

TEST(Camera, CopiesAndMovesKeepTheirViews) {
    XrDbDatabase db;
    auto* camera = namedCamera(L"Original");
    {
        XrDbObjectPointer<Record> view(camera->view(), XrDb::kForWrite);
        // The target is at the origin, so the eye is at (0, -10, 0) and the distance is 10.
        // Position, lens and twist are all set so that a copy which lost its view would show.
        ASSERT_EQ(XrDbImpCamera::SetPosition(view.get(), {0, -10, 0}), Xr::eOk);
        ASSERT_EQ(XrDbImpCamera::SetLens(view.get(), 24), Xr::eOk);
        ASSERT_EQ(view->setViewTwist(0.3), Xr::eOk);
    }
    XrDbObjectId id;
    ASSERT_EQ(appendCamera(db, camera, &id), Xr::eOk);

    XrDbEntity* copy = nullptr;
    {
        XrDbObjectPointer<XrDbCamera> original(id, XrDb::kForRead);
        // The clone is in no database and belongs to the caller until it is appended. The original
        // is closed before that append.
        copy = original->clone();
    }
    ASSERT_TRUE(copy);
    XrDbObjectId copyId;
    ASSERT_EQ(appendCamera(db, static_cast<XrDbCamera*>(copy), &copyId), Xr::eOk);
    // The clone's view arrives without a name, so it takes the first free CameraN. That is
    // Camera1, since the original is called "Original".
    EXPECT_EQ(viewName(copyId), L"Camera1") << "the name stays with the original";

    {
        XrDbObjectPointer<XrDbCamera> moved(copyId, XrDb::kForWrite);
        // Moving the camera moves its view: the target goes from (0, 0, 0) to (5, 0, 0) and the
        // eye from (0, -10, 0) to (5, -10, 0), while lens and twist stay as they were.
        ASSERT_EQ(moved->transformBy(XrGeMatrix3d::translation({5, 0, 0})), Xr::eOk);
        XrGePoint3d low, high;
        ASSERT_EQ(moved->getGeomExtents(low, high), Xr::eOk);
        EXPECT_TRUE((low + (high - low) * 0.5).isEqualTo({5, -10, 0})) << "the glyph sits at the eye";
    }
    XrDbObjectPointer<XrDbCamera> moved(copyId, XrDb::kForRead);
    XrDbObjectPointer<Record> view(moved->view(), XrDb::kForRead);
    EXPECT_TRUE(view->target().isEqualTo({5, 0, 0}));
    EXPECT_EQ(view->lensLength(), 24);
    EXPECT_EQ(view->viewTwist(), 0.3);
}

// The allocation limit is global state. Lifting it in TearDown, where -1 means no limit, keeps it
// out of later tests even when an assertion ends a test early.
class CameraHeap : public ::testing::Test {
protected:
    void TearDown() override { xrHeapFailAfter(-1); }
};

TEST_F(CameraHeap, ACameraWithoutRoomForItsViewIsNotMade) {
    const long before = xrHeapBlockCount();
    xrHeapFailAfter(1);  // the camera is made, its view is not
    EXPECT_THROW(new XrDbCamera, std::bad_alloc);
    // When a constructor throws, the new expression gives back the camera's own memory; equal
    // counts show that nothing made along the way is left.
    EXPECT_EQ(xrHeapBlockCount(), before);
}

TEST_F(CameraHeap, NoRoomForTheViewTableAddsNothing) {
    XrDbDatabase db;
    auto* camera = new XrDbCamera;
    // Set after the database and the camera are made, so the first allocation inside the append is
    // the one that fails. It must come back as a status, not as an exception.
    xrHeapFailAfter(0);
    EXPECT_EQ(appendCamera(db, camera), Xr::eOutOfMemory);
    // Lifted before the checks, since opening objects and listing ids may allocate too.
    xrHeapFailAfter(-1);
    EXPECT_EQ(modelSpaceCount(db), 0u);
    EXPECT_TRUE(xrdbViewTableId(&db).isNull());
    // The view is still the camera's own, so the same camera can be appended again below without
    // being rebuilt.
    EXPECT_TRUE(camera->holdsView());
    {
        XrDbObjectPointer<Record> held(camera->view(), XrDb::kForRead);
        EXPECT_TRUE(held) << "the camera keeps its view";
    }
    ASSERT_EQ(appendCamera(db, camera), Xr::eOk) << "it goes in once there is room";
}

}  // namespace
