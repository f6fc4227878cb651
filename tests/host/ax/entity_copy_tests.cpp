// Copies, mirror images and arrays: new entities in the original's block, answered as the COM
// objects the wrapper table names (a fake wrapper class of the tests' own entity kind).
#include <numbers>

#include "fakes.h"
#include "hostax_testing.h"

using namespace hostax;

namespace {

// The fixture holds one marker at (2, 0, 0) in model space and a reference to it. The wrapper
// class is registered by a member, so it is in place before SetUp runs and is withdrawn after the
// test, with the old table entry put back.
class EntityCopyTest : public AxTest {
protected:
    void SetUp() override {
        AxTest::SetUp();
        auto* marker = new TestMarker;
        marker->at = {2, 0, 0};
        original = append(marker);
        ref.setObjectId(original);
    }

    // A failed open is reported but does not end the test; the answer is then a default point.
    XrGePoint3d markerAt(XrDbObjectId id) {
        XrDbObjectPointer<TestMarker> m(id, XrDb::kForRead);
        EXPECT_TRUE(m);
        return m ? m->at : XrGePoint3d();
    }
    // Gives the id the layer bound to the wrapper, or a null id with a failed expectation when the
    // pointer is not a wrapper.
    XrDbObjectId boundId(IDispatch* copy) {
        FakeWrapper* fake = FakeWrapper::from(copy);
        EXPECT_TRUE(fake);
        return fake ? fake->bound : XrDbObjectId();
    }
    std::vector<XrDbObjectId> copiesIn(const VARIANT& objects) {
        std::vector<XrDbObjectId> ids;
        EXPECT_EQ(V_VT(&objects), VT_ARRAY | VT_VARIANT);
        // Upper bounds are inclusive, so an array of three answers 2. Starting at -1 makes the
        // loop do nothing if the call fails.
        LONG ub = -1;
        SafeArrayGetUBound(V_ARRAY(&objects), 1, &ub);
        for (LONG i = 0; i <= ub; ++i) {
            Var item;
            SafeArrayGetElement(V_ARRAY(&objects), &i, &item.v);
            EXPECT_EQ(V_VT(&item.v), VT_DISPATCH);
            ids.push_back(boundId(V_DISPATCH(&item.v)));
        }
        return ids;
    }
    size_t blockSize() {
        XrDbObjectPointer<XrDbBlockTableRecord> ms(db()->modelSpaceId(), XrDb::kForRead);
        return ms->entityIds().size();
    }

    FakeWrapperClass wrappers{FakeWrapperClass::kClsid, L"xrHostAxTestMarker"};
    XrDbObjectId original;
    XrAxObjectRef ref;
};

}  // namespace

TEST_F(EntityCopyTest, CopyAppendsACloneAndAnswersItsWrapper) {
    IDispatch* copy = nullptr;
    // With a null owner id the copy goes to the original's own block, which the owner check below
    // confirms.
    ASSERT_EQ(XrAxCopy(ref, nullptr, &copy, XrDbObjectId()), S_OK);
    const XrDbObjectId id = boundId(copy);
    EXPECT_NE(id, original);
    expectNear(markerAt(id), {2, 0, 0});
    {
        XrDbObjectPointer<TestMarker> m(id, XrDb::kForRead);
        EXPECT_EQ(m->ownerId(), db()->modelSpaceId());
    }
    EXPECT_EQ(blockSize(), 2u);
    copy->Release();
}

TEST_F(EntityCopyTest, MirrorsReflectTheClonesOnly) {
    Var p1, p2, p3;
    setPoint(p1, {5, 0, 0});
    setPoint(p2, {5, 1, 0});
    IDispatch* mirrored = nullptr;
    ASSERT_EQ(XrAxMirror(ref, nullptr, p1.v, p2.v, &mirrored), S_OK);
    // The mirror line is x = 5, so x = 2 becomes 2 * 5 - 2 = 8.
    expectNear(markerAt(boundId(mirrored)), {8, 0, 0});
    expectNear(markerAt(original), {2, 0, 0});
    mirrored->Release();

    // These three points span the plane x = 0, which turns x = 2 into -2.
    setPoint(p1, {0, 0, 0});
    setPoint(p2, {0, 1, 0});
    setPoint(p3, {0, 0, 1});
    ASSERT_EQ(XrAxMirror3D(ref, nullptr, p1.v, p2.v, p3.v, &mirrored), S_OK);
    expectNear(markerAt(boundId(mirrored)), {-2, 0, 0});
    mirrored->Release();

    // Two equal points give no line, and a repeated third point gives no plane. The block size of
    // 3 is the original and the two good mirrors, so the refused calls added nothing.
    EXPECT_EQ(XrAxMirror(ref, nullptr, p1.v, p1.v, &mirrored), E_INVALIDARG);
    EXPECT_EQ(XrAxMirror3D(ref, nullptr, p1.v, p2.v, p2.v, &mirrored), E_INVALIDARG);
    EXPECT_EQ(blockSize(), 3u);
}

TEST_F(EntityCopyTest, PolarArraySharesAFullTurn) {
    Var center, objects;
    setPoint(center, {0, 0, 0});
    // The count includes the original, so 4 items make 3 copies. A full turn is divided by the
    // count, giving steps of 90 degrees; dividing by 3 would put the last copy on top of the
    // original.
    ASSERT_EQ(XrAxArrayPolar(ref, nullptr, 4, 2 * std::numbers::pi, center.v, &objects.v), S_OK);
    std::vector<XrDbObjectId> ids = copiesIn(objects.v);
    ASSERT_EQ(ids.size(), 3u);
    expectNear(markerAt(ids[0]), {0, 2, 0});
    expectNear(markerAt(ids[1]), {-2, 0, 0});
    expectNear(markerAt(ids[2]), {0, -2, 0});

    Var half;
    // Less than a full turn is divided by count - 1: 180 degrees over 2 gives steps of 90, and the
    // second copy stands at 180.
    ASSERT_EQ(XrAxArrayPolar(ref, nullptr, 3, std::numbers::pi, center.v, &half.v), S_OK);
    ids = copiesIn(half.v);
    ASSERT_EQ(ids.size(), 2u);
    expectNear(markerAt(ids[1]), {-2, 0, 0});  // a part of a turn ends on its last copy

    EXPECT_EQ(XrAxArrayPolar(ref, nullptr, 1, 1.0, center.v, &half.v), E_INVALIDARG);
}

TEST_F(EntityCopyTest, RectangularArrayFillsRowsColumnsAndLevels) {
    Var objects;
    // Two rows 10 apart in y, three columns 1 apart in x, and one level, whose zero distance does
    // no harm. That is 2 * 3 * 1 = 6 cells, less the original. The first copy is one column on at
    // x = 3; the last is row 1, column 2, at (2 + 2, 10).
    ASSERT_EQ(XrAxArrayRectangular(ref, nullptr, 2, 3, 1, 10, 1, 0, &objects.v), S_OK);
    std::vector<XrDbObjectId> ids = copiesIn(objects.v);
    ASSERT_EQ(ids.size(), 5u);
    expectNear(markerAt(ids[0]), {3, 0, 0});
    expectNear(markerAt(ids[4]), {4, 10, 0});
    EXPECT_EQ(blockSize(), 6u);

    // A single cell is the original alone, so there is nothing to make.
    EXPECT_EQ(XrAxArrayRectangular(ref, nullptr, 1, 1, 1, 1, 1, 1, &objects.v), E_INVALIDARG);
    EXPECT_EQ(XrAxArrayRectangular(ref, nullptr, 2, 1, 1, 0, 1, 1, &objects.v), E_INVALIDARG)
        << "copies on top of the original";
}

TEST_F(EntityCopyTest, AHeldEntityHasNoBlockToCopyInto) {
    // This marker was never appended to a block, so there is no owner to receive the copy.
    auto* held = new TestMarker;
    XrDbObject* obj = held;
    XrAxObjectRef heldRef;
    heldRef.acquire(obj);
    IDispatch* copy = nullptr;
    EXPECT_EQ(XrAxCopy(heldRef, nullptr, &copy, XrDbObjectId()), E_FAIL);
    EXPECT_EQ(copy, nullptr);
}

TEST_F(EntityCopyTest, ArraysBeyondTheLimitAreRefusedWithNothingMade) {
    // At most 100,000 cells, the original included; products that overflow an int as well.
    struct Grid {
        int rows, columns, levels;
    };
    // 317 * 317 is 100,489 and 50 * 50 * 41 is 102,500, both just over the limit. 65536 cubed is 2
    // to the 48th, which wraps to 0 in 32 bits, and 0x7fffffff * 2 wraps to -2, so a check on a
    // wrapped product would let them pass.
    const Grid refused[] = {{100000, 100000, 1}, {317, 317, 1}, {1, 1, 100001}, {50, 50, 41},
                            {65536, 65536, 65536}, {0x7fffffff, 2, 1}};
    for (const Grid& g : refused) {
        Var objects;
        EXPECT_EQ(XrAxArrayRectangular(ref, nullptr, g.rows, g.columns, g.levels, 1, 1, 1, &objects.v), E_INVALIDARG)
            << g.rows << " x " << g.columns << " x " << g.levels;
        EXPECT_EQ(V_VT(&objects.v), VT_EMPTY);
    }
    Var center, objects;
    setPoint(center, {0, 0, 0});
    for (int count : {100001, 0x7fffffff}) {
        EXPECT_EQ(XrAxArrayPolar(ref, nullptr, count, std::numbers::pi, center.v, &objects.v), E_INVALIDARG) << count;
        EXPECT_EQ(V_VT(&objects.v), VT_EMPTY);
    }
    EXPECT_EQ(blockSize(), 1u);

    // 1 * 2 * 2 is 4 cells, hence 3 copies. It shows that the refusals above come from the size
    // and not from the reference.
    ASSERT_EQ(XrAxArrayRectangular(ref, nullptr, 1, 2, 2, 1, 1, 1, &objects.v), S_OK) << "within the limit";
    EXPECT_EQ(copiesIn(objects.v).size(), 3u);
}
