// The object and entity members on a light, through an object reference as a wrapper calls them.
#include <cmath>
#include <numbers>

#include "VeloHost.h"
#include "hostax_testing.h"

using namespace hostax;

namespace {

// The fixture puts one light at (1, 0, 0), aimed 10 units straight down, and points the reference
// at it. The helpers read the light from the database and not through the members under test,
// except for layer().
class EntityMembersTest : public AxTest {
protected:
    void SetUp() override {
        AxTest::SetUp();
        light = addLight(L"Lamp", {1, 0, 0}, {1, 0, -10});
        ref.setObjectId(light);
    }
    void TearDown() override {
        // The reference is dropped first, while the document and the light it names still exist;
        // the base class then closes the documents.
        ref.reset();
        AxTest::TearDown();
    }
    XrGePoint3d position() {
        // The light is open only until the helper returns. Left open, it could make the next write
        // through the reference fail.
        XrDbObjectPointer<XrDbLight> l(light, XrDb::kForRead);
        return l->position();
    }
    XrGePoint3d target() {
        XrDbObjectPointer<XrDbLight> l(light, XrDb::kForRead);
        return l->targetLocation();
    }
    std::wstring layer() {
        BSTR s = nullptr;
        EXPECT_EQ(XrAxGetLayer(ref, &s), S_OK);
        std::wstring t = textOf(s);
        SysFreeString(s);
        return t;
    }

    XrDbObjectId light;
    XrAxObjectRef ref;
};

}  // namespace

TEST_F(EntityMembersTest, LayerMustExistInTheDrawing) {
    ASSERT_EQ(db()->addLayer(L"Lamps"), Xr::eOk);
    // The name differs in case from the layer that was added, so the lookup has to ignore case and
    // the getter has to answer the stored spelling.
    BSTR name = SysAllocString(L"lamps");
    EXPECT_EQ(XrAxPutLayer(ref, name), S_OK);
    EXPECT_EQ(layer(), L"Lamps") << "the table's spelling";
    SysFreeString(name);

    name = SysAllocString(L"Missing");
    EXPECT_EQ(XrAxPutLayer(ref, name), E_INVALIDARG);
    SysFreeString(name);
    // A null string is refused like an unknown name, and the layer set before stays.
    EXPECT_EQ(XrAxPutLayer(ref, nullptr), E_INVALIDARG);
    EXPECT_EQ(layer(), L"Lamps");
}

TEST_F(EntityMembersTest, RefusedValuesAreBadArguments) {
    EXPECT_EQ(XrAxPutLinetypeScale(ref, 0.0), E_INVALIDARG);
    EXPECT_EQ(XrAxPutLineWeight(ref, 500), E_INVALIDARG);
    BSTR bad = SysAllocString(L"95");
    EXPECT_EQ(XrAxPutTransparency(ref, bad), E_INVALIDARG);
    SysFreeString(bad);

    EXPECT_EQ(XrAxPutLinetypeScale(ref, 2.5), S_OK);
    double scale = 0;
    EXPECT_EQ(XrAxGetLinetypeScale(ref, &scale), S_OK);
    EXPECT_EQ(scale, 2.5);
    // VARIANT_TRUE is -1, so a plain 1 is a different value. The getter must still answer -1.
    EXPECT_EQ(XrAxPutVisible(ref, 1), S_OK) << "any non-zero value is true";
    VARIANT_BOOL visible = 0;
    EXPECT_EQ(XrAxGetVisible(ref, &visible), S_OK);
    EXPECT_EQ(visible, VARIANT_TRUE);
}

TEST_F(EntityMembersTest, MoveAndRotateCarryPositionAndTarget) {
    Var from, to, base;
    setPoint(from, {0, 0, 0});
    setPoint(to, {1, 2, 3});
    // The shift is to - from = (1, 2, 3). It applies to both points: the target goes from (1, 0,
    // -10) to (2, 2, -7).
    ASSERT_EQ(XrAxMove(ref, from.v, to.v), S_OK);
    expectNear(position(), {2, 2, 3});
    expectNear(target(), {2, 2, -7});

    setPoint(base, {0, 0, 0});
    // A quarter turn about the vertical through the base maps (x, y) to (-y, x), so (2, 2) becomes
    // (-2, 2) and z stays.
    ASSERT_EQ(XrAxRotate(ref, base.v, std::numbers::pi / 2), S_OK);
    expectNear(position(), {-2, 2, 3});
    expectNear(target(), {-2, 2, -7});

    Var axisEnd;
    setPoint(axisEnd, {1, 0, 0});
    // Half a turn about the x axis negates y and z. The target is then (-2, -2, 7), which the
    // scaled value below confirms.
    ASSERT_EQ(XrAxRotate3D(ref, base.v, axisEnd.v, std::numbers::pi), S_OK);
    expectNear(position(), {-2, -2, -3});

    // Scaling from the origin doubles the coordinates, so the target's z goes from 7 to 14.
    ASSERT_EQ(XrAxScaleEntity(ref, base.v, 2.0), S_OK);
    expectNear(position(), {-4, -4, -6});
    expectNear(target(), {-4, -4, 14});
}

TEST_F(EntityMembersTest, TransformByTakesARowMajorMatrix) {
    Var matrix;
    SAFEARRAYBOUND bounds[2] = {{4, 0}, {4, 0}};
    V_VT(&matrix.v) = VT_ARRAY | VT_R8;
    V_ARRAY(&matrix.v) = SafeArrayCreate(VT_R8, 2, bounds);
    for (LONG row = 0; row < 4; ++row)
        for (LONG col = 0; col < 4; ++col) {
            // The shift stands in the last column: rows 0 to 2 hold 10, 20 and 30, and the corner
            // (3, 3) keeps its 1. The light at x = 1 therefore ends at 11. Reading the indices the
            // other way round would put the shift in the bottom row.
            double value = row == col ? 1.0 : col == 3 ? 10.0 * (row + 1) : 0.0;  // moves by (10, 20, 30)
            LONG at[2] = {row, col};  // m(row, col) as a script writes it
            SafeArrayPutElement(V_ARRAY(&matrix.v), at, &value);
        }
    ASSERT_EQ(XrAxTransformBy(ref, matrix.v), S_OK);
    expectNear(position(), {11, 20, 30});

    // The bottom row is now 1, 0, 0, 1 where an affine matrix has 0, 0, 0, 1. The call must refuse
    // it before the light moves.
    LONG corner[2] = {3, 0};  // m(3, 0): not an affine transform any more
    double one = 1.0;
    SafeArrayPutElement(V_ARRAY(&matrix.v), corner, &one);
    EXPECT_EQ(XrAxTransformBy(ref, matrix.v), E_INVALIDARG);
    expectNear(position(), {11, 20, 30});
}

TEST_F(EntityMembersTest, BadGeometryArgumentsChangeNothing) {
    Var good, bad;
    setPoint(good, {0, 0, 0});
    // Two numbers do not make a point.
    setDoubles(bad, {1, 2});
    EXPECT_EQ(XrAxMove(ref, good.v, bad.v), E_INVALIDARG);
    EXPECT_EQ(XrAxRotate(ref, bad.v, 1.0), E_INVALIDARG);
    EXPECT_EQ(XrAxRotate3D(ref, good.v, good.v, 1.0), E_INVALIDARG) << "no axis through one point";
    EXPECT_EQ(XrAxScaleEntity(ref, good.v, 0.0), E_INVALIDARG);
    // Negative factors are refused as well as zero, so scaling cannot be used to mirror.
    EXPECT_EQ(XrAxScaleEntity(ref, good.v, -1.0), E_INVALIDARG);
    expectNear(position(), {1, 0, 0});
    expectNear(target(), {1, 0, -10});
}

TEST_F(EntityMembersTest, BoundingBoxIsTheLightsExtents) {
    XrGePoint3d lo, hi;
    {
        XrDbObjectPointer<XrDbLight> l(light, XrDb::kForRead);
        ASSERT_EQ(l->getGeomExtents(lo, hi), Xr::eOk);
    }
    Var minPoint, maxPoint;
    ASSERT_EQ(XrAxGetBoundingBox(ref, &minPoint.v, &maxPoint.v), S_OK);
    expectNear(pointOf(minPoint.v), lo);
    expectNear(pointOf(maxPoint.v), hi);

    Var points;
    // A null other entity is accepted. The answer is an array with no elements, not an empty
    // variant, so a script can still ask for its bounds: lower 0 and upper -1.
    ASSERT_EQ(XrAxIntersectWith(ref, nullptr, 0, &points.v), S_OK);
    ASSERT_EQ(V_VT(&points.v), VT_ARRAY | VT_R8);
    // Starts at 0 so that a failed call cannot pass for an empty array.
    LONG ub = 0;
    SafeArrayGetUBound(V_ARRAY(&points.v), 1, &ub);
    EXPECT_EQ(ub, -1) << "no intersections";
}

TEST_F(EntityMembersTest, ColorIndexKeepsToItsRange) {
    EXPECT_EQ(XrAxPutColor(ref, 5), S_OK);
    long index = 0;
    EXPECT_EQ(XrAxGetColor(ref, &index), S_OK);
    EXPECT_EQ(index, 5);
    // 65536 + 5 has 5 in its low 16 bits. Cut down to a short it would look like a good index, and
    // the same one already stored, so only the return code can show the mistake.
    for (long bad : {-1L, 257L, 65536L + 5})
        EXPECT_EQ(XrAxPutColor(ref, bad), E_INVALIDARG) << bad;
    EXPECT_EQ(XrAxGetColor(ref, &index), S_OK);
    EXPECT_EQ(index, 5);
}

TEST_F(EntityMembersTest, TrueColorRoundTripsValueAndNames) {
    IVeloXrCmColor* color = nullptr;
    ASSERT_HRESULT_SUCCEEDED(CoCreateInstance(CLSID_VeloXrCmColor, nullptr, CLSCTX_INPROC_SERVER, IID_IVeloXrCmColor,
                                              reinterpret_cast<void**>(&color)));
    color->SetRGB(10, 20, 30);
    BSTR name = SysAllocString(L"Dusk"), book = SysAllocString(L"Evening");
    color->SetNames(name, book);
    // COM leaves in-parameters with the caller, so both strings are freed here.
    SysFreeString(name);
    SysFreeString(book);
    ASSERT_EQ(XrAxPutTrueColor(ref, color), S_OK);
    // The colour object is released before the light is read, so the light has to hold the values
    // itself.
    color->Release();
    {
        XrDbObjectPointer<XrDbLight> l(light, XrDb::kForRead);
        EXPECT_TRUE(l->color().isByColor());
        EXPECT_EQ(l->color().green(), 20);
        EXPECT_EQ(l->color().colorName(), L"Dusk");
    }

    // Reading back must give the same components and also the book name, which has to travel
    // through the light.
    IVeloXrCmColor* back = nullptr;
    ASSERT_EQ(XrAxGetTrueColor(ref, &back), S_OK);
    long red = 0, blue = 0;
    back->get_Red(&red);
    back->get_Blue(&blue);
    EXPECT_EQ(red, 10);
    EXPECT_EQ(blue, 30);
    BSTR backBook = nullptr;
    back->get_BookName(&backBook);
    EXPECT_EQ(textOf(backBook), L"Evening");
    SysFreeString(backBook);
    back->Release();

    EXPECT_EQ(XrAxPutTrueColor(ref, nullptr), E_INVALIDARG);
}

TEST_F(EntityMembersTest, ObjectMembersDescribeTheLight) {
    BSTR handle = nullptr, name = nullptr;
    ASSERT_EQ(XrAxGetHandle(ref, &handle), S_OK);
    wchar_t expected[24];
    // The handle text is upper-case hex with no prefix and no leading zeros.
    swprintf(expected, 24, L"%llX", static_cast<unsigned long long>(light.handle()));
    EXPECT_EQ(textOf(handle), expected);
    // Up to 9, decimal and hex digits look the same, and a decimal answer would go unnoticed.
    EXPECT_GT(light.handle(), 9u) << "so that the hex text is tested";
    ASSERT_EQ(XrAxGetObjectName(ref, &name), S_OK);
    EXPECT_EQ(textOf(name), L"dbLight");
    SysFreeString(handle);
    SysFreeString(name);

    LONGLONG owner = 0;
    ASSERT_EQ(XrAxGetOwnerId(ref, &owner), S_OK);
    EXPECT_EQ(owner, db()->modelSpaceId().asOldId());
    // Starts as true so that the false below has to come from the call.
    VARIANT_BOOL has = VARIANT_TRUE;
    EXPECT_EQ(XrAxHasExtensionDictionary(ref, &has), S_OK);
    EXPECT_EQ(has, VARIANT_FALSE);
    Var types, values;
    EXPECT_EQ(XrAxGetXData(ref, nullptr, &types.v, &values.v), S_OK) << "no extended data";
    EXPECT_EQ(V_VT(&types.v), VT_EMPTY);

    // Erasing keeps the id but marks it, and later members fail at the open.
    ASSERT_EQ(XrAxErase(ref), S_OK);
    EXPECT_TRUE(light.isErased());
    EXPECT_EQ(XrAxGetHandle(ref, &handle), E_FAIL) << "an erased object does not open";
}

TEST_F(EntityMembersTest, MembersFailWhenTheObjectCannotBeOpened) {
    // While this pointer has the light open for write, other opens are refused, so getters fail as
    // well as setters until it is closed.
    XrDbObject* writer = nullptr;
    ASSERT_EQ(xrdbOpenObject(writer, light, XrDb::kForWrite), Xr::eOk);
    BSTR s = nullptr;
    long index = 0;
    EXPECT_EQ(XrAxGetLayer(ref, &s), E_FAIL);
    EXPECT_EQ(XrAxGetColor(ref, &index), E_FAIL);
    EXPECT_EQ(XrAxPutColor(ref, 3), E_FAIL);
    writer->close();

    XrAxObjectRef empty;
    EXPECT_EQ(XrAxGetColor(empty, &index), E_FAIL);
    // A block record opens without trouble but has no entity properties, so the failure comes from
    // its type.
    XrAxObjectRef block(db()->modelSpaceId());
    EXPECT_EQ(XrAxGetColor(block, &index), E_FAIL) << "not an entity";
}

TEST_F(EntityMembersTest, WritesNeedTheDocumentLockAndReadsDoNot) {
    doc->setLockRefused(true);
    // A write takes the document lock first, and a refused lock ends it there. The getter works
    // under the same refusal.
    EXPECT_EQ(XrAxPutColor(ref, 3), E_FAIL);
    long index = 0;
    EXPECT_EQ(XrAxGetColor(ref, &index), S_OK);
    doc->setLockRefused(false);
    EXPECT_EQ(XrAxPutColor(ref, 3), S_OK);
    // The successful write has given its lock back.
    EXPECT_EQ(doc->lockCount(), 0);
}

TEST_F(EntityMembersTest, AHeldLightIsWorkedOnDirectly) {
    // This light is in no database, so there is no id to open and no document to lock. The
    // reference works on the object it acquired, and changes show at once through the raw pointer.
    auto* held = new XrDbLight;
    XrDbObject* obj = held;
    XrAxObjectRef heldRef;
    heldRef.acquire(obj);
    EXPECT_EQ(XrAxPutColor(heldRef, 9), S_OK);
    EXPECT_EQ(held->colorIndex(), 9);
    Var from, to;
    setPoint(from, {0, 0, 0});
    setPoint(to, {0, 0, 5});
    EXPECT_EQ(XrAxMove(heldRef, from.v, to.v), S_OK);
    expectNear(held->position(), {0, 0, 5});
}

TEST_F(EntityMembersTest, DatabaseObjectNamesTheDrawingAndCountsItsLights) {
    IDispatch* first = nullptr;
    IDispatch* second = nullptr;
    ASSERT_EQ(XrAxGetDatabase(db(), nullptr, &first), S_OK);
    ASSERT_EQ(XrAxGetDatabase(db(), nullptr, &second), S_OK);
    // The pointers are equal, but each call gave out a reference, so both are released below.
    EXPECT_EQ(first, second) << "one object per database";
    IVeloDatabase* database = nullptr;
    ASSERT_HRESULT_SUCCEEDED(first->QueryInterface(IID_IVeloDatabase, reinterpret_cast<void**>(&database)));
    BSTR name = nullptr;
    EXPECT_EQ(database->get_Name(&name), S_OK);
    // The name is the title that the fixture gave its document.
    EXPECT_EQ(textOf(name), L"Test");
    SysFreeString(name);
    // This light is added after the database object was obtained, and the count must include it.
    addLight(L"Second", {5, 5, 5}, {0, 0, 0});
    long count = 0;
    EXPECT_EQ(database->get_LightCount(&count), S_OK);
    EXPECT_EQ(count, 2);
    database->Release();
    first->Release();
    second->Release();
    EXPECT_EQ(XrAxGetDatabase(nullptr, nullptr, &first), E_INVALIDARG);
}
