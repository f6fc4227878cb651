// A map's mapper against the coordinates record: units factor, scales, offsets, angle, tiling.
#include <cmath>
#include <numbers>

#include "db/environment/XrDbHostApplicationServices.h"
#include "materialxml/map_coordinates.h"
#include "texture_fixture.h"

namespace {

// Radians in one degree, so the tests can state angles in degrees; 30 * kDegree is about 0.5236.
constexpr double kDegree = std::numbers::pi / 180.0;

// Builds mappers from plain numbers, sends them through the coordinates record and picks single
// entries out of that record. The drawing unit set on the working database takes part in the
// results, so a test that depends on units sets it before it exports or imports.
class Coordinates : public TextureTest {
protected:
    // A mapper laid out as the import lays it: scales times (translation times rotation).
    static XrGiMapper mapperOf(double uScale, double vScale, double uOffset, double vOffset, double angle) {
        // The scale stands leftmost in the product, so it multiplies the translation as well:
        // scale 2 with offset 0.25 leaves 0.5 in entry[0][3]. Another order would give a matrix
        // whose offset and scale no longer separate by a plain division.
        XrGeMatrix3d s;
        s.entry[0][0] = uScale;
        s.entry[1][1] = vScale;
        XrGiMapper m;
        m.setTransform(s * XrGeMatrix3d::translation(XrGeVector3d{uOffset, vOffset, 0}) *
                       XrGeMatrix3d::rotation(angle, XrGeVector3d::kZAxis, XrGePoint3d::kOrigin));
        return m;
    }
    // The same units number goes into both directions, so the factor applied on export is undone
    // on import. The result is a new mapper, so a value the record loses shows up as the default
    // and not as the input.
    XrGiMapper roundTrip(const XrGiMapper& mapper, int units) {
        auto record = mxml::coordinates_record(serializer_.get(), mapper, units);
        XrGiMapper back;
        mxml::apply_coordinates(record.get(), units, back);
        return back;
    }
    // Asks each entry in turn for the interface and returns the first that has it, so tests don't
    // depend on the order of the entries. The result is empty when none matches; callers that use
    // it at once rely on the entry being there.
    template <class I>
    com::com_ptr<I> entry(IXrDefCoordinates* record) {
        com::com_ptr<IXrDefRecordList> entries;
        EXPECT_HRESULT_SUCCEEDED(record->get_entries(entries.put()));
        long n = 0;
        entries->get_count(&n);
        for (long i = 0; i < n; ++i) {
            com::com_ptr<IDispatch> item;
            entries->item(i, item.put());
            if (auto found = item.try_query<I>()) return found;
        }
        return {};
    }
    // Recovers the angle from the first column, which holds uScale * cos and vScale * sin, so it
    // is right only for equal positive scales. atan2 gives negative values for angles past 180
    // degrees; 200 comes out as -160, and the added full turn makes it 200 again.
    static double angleOf(const XrGiMapper& m) {
        double a = std::atan2(m.transform().entry[1][0], m.transform().entry[0][0]);
        return a < 0 ? a + 2 * std::numbers::pi : a;
    }
};

TEST_F(Coordinates, UnitsFactorIsMaterialOverDrawingAndOneOutsideTheTable) {
    setDrawingUnits(6);
    EXPECT_DOUBLE_EQ(mxml::units_factor(4), 0.001);
    EXPECT_DOUBLE_EQ(mxml::units_factor(1), 0.0254);
    EXPECT_DOUBLE_EQ(mxml::units_factor(0), 1.0) << "a material without a unit";
    // With the units swapped the factor turns over: a metre is 1000 millimetres, where a
    // millimetre was 0.001 metres.
    setDrawingUnits(4);
    EXPECT_DOUBLE_EQ(mxml::units_factor(6), 1000.0);
    for (int outside : {20, 25, -1}) EXPECT_DOUBLE_EQ(mxml::units_factor(outside), 1.0) << outside;
    setDrawingUnits(20);
    EXPECT_DOUBLE_EQ(mxml::units_factor(4), 1.0) << "a drawing unit outside the table";
    setDrawingUnits(0);
    EXPECT_DOUBLE_EQ(mxml::units_factor(4), 1.0);
    // The unit is set back to one that gave 0.001 above, so the 1.0 after closeAll can come only
    // from the lack of a database.
    setDrawingUnits(6);
    closeAll();
    EXPECT_DOUBLE_EQ(mxml::units_factor(4), 1.0) << "no working database";
}

TEST_F(Coordinates, MillimetreMaterialInAMetreDrawingScalesByTheUnits) {
    setDrawingUnits(6);
    // Exported without a unit, so the scale is written as 1. The real-world flag is then switched
    // on by hand, and the import alone applies the units: 1 / 0.001 = 1000.
    auto record = mxml::coordinates_record(serializer_.get(), mapperOf(1, 1, 0, 0, 0), 0);
    auto units = entry<IXrDefRealWorldUnits>(record.get());
    ASSERT_TRUE(units);
    ASSERT_HRESULT_SUCCEEDED(units->put_realWorld(1));
    XrGiMapper mapper;
    mapper.setUTiling(XrGiMapper::kMirror);
    mxml::apply_coordinates(record.get(), 4, mapper);
    EXPECT_DOUBLE_EQ(mapper.transform().entry[0][0], 1000.0);
    EXPECT_DOUBLE_EQ(mapper.transform().entry[1][1], 1000.0);
    EXPECT_EQ(mapper.projection(), 2);
    EXPECT_EQ(mapper.uTiling(), XrGiMapper::kTile) << "the record's tiling replaces the mapper's";

    // Without the real-world flag the scales stay as written, and the caller hears of it.
    ASSERT_HRESULT_SUCCEEDED(units->put_realWorld(0));
    // Starts as true so that the false checked below must have been written by the call. The
    // mapper is reused on purpose: its scale goes from 1000 to 1, which shows that the transform
    // is replaced and not multiplied onto the old one.
    bool real_world = true;
    mxml::apply_coordinates(record.get(), 4, mapper, real_world);
    EXPECT_DOUBLE_EQ(mapper.transform().entry[0][0], 1.0);
    EXPECT_FALSE(real_world);
}

TEST_F(Coordinates, ExportWritesUnitsScaledScalesUnlessObjectTransformed) {
    setDrawingUnits(6);
    XrGiMapper mapper = mapperOf(1000, 2000, 0, 0, 0);
    // The export multiplies by the factor, 1000 * 0.001 = 1, and marks the scale as real-world;
    // the import divides by it again.
    auto record = mxml::coordinates_record(serializer_.get(), mapper, 4);
    float scale = 0;
    long real_world = -1;
    entry<IXrDefUTransform>(record.get())->get_scale(&scale);
    entry<IXrDefRealWorldUnits>(record.get())->get_realWorld(&real_world);
    EXPECT_FLOAT_EQ(scale, 1.0f);
    EXPECT_EQ(real_world, 1);
    const XrGiMapper back = roundTrip(mapper, 4);
    EXPECT_NEAR(back.transform().entry[0][0], 1000.0, 1e-3);
    EXPECT_NEAR(back.transform().entry[1][1], 2000.0, 1e-3);

    // An object-fitted mapper has no real-world size, so its scale is written unconverted with the
    // flag off.
    mapper.setAutoTransform(XrGiMapper::kObject);
    record = mxml::coordinates_record(serializer_.get(), mapper, 4);
    entry<IXrDefUTransform>(record.get())->get_scale(&scale);
    entry<IXrDefRealWorldUnits>(record.get())->get_realWorld(&real_world);
    EXPECT_FLOAT_EQ(scale, 1000.0f);
    EXPECT_EQ(real_world, 0);
}

TEST_F(Coordinates, AngleOffsetsAndScalesSurviveARoundTrip) {
    for (double degrees : {0.0, 30.0, 200.0}) {
        const XrGiMapper back = roundTrip(mapperOf(2, 2, 0.25, -0.5, degrees * kDegree), 0);
        EXPECT_NEAR(angleOf(back) / kDegree, degrees, 1e-4) << degrees;
        // The cosine also checks the sign of the entry: at 200 degrees it is about -1.879.
        EXPECT_NEAR(back.transform().entry[0][0], 2 * std::cos(degrees * kDegree), 1e-5) << degrees;
    }
    const XrGiMapper plain = roundTrip(mapperOf(2, 2, 0.25, -0.5, 0), 0);
    EXPECT_NEAR(plain.transform().entry[0][3], 0.5, 1e-6) << "offset times scale";
    EXPECT_NEAR(plain.transform().entry[1][3], -1.0, 1e-6);
    // Reads the stored angle itself, because a wrong sign in both directions would cancel out in a
    // round trip.
    auto record = mxml::coordinates_record(serializer_.get(), mapperOf(1, 1, 0, 0, 30 * kDegree), 0);
    float angle = 0;
    entry<IXrDefRotation>(record.get())->get_angle3(&angle);
    EXPECT_NEAR(angle / kDegree, 30.0, 1e-4) << "written as the import reads it";
}

TEST_F(Coordinates, AZeroScaleLeavesTheOffsetUndivided) {
    // The offset is normally the translation divided by the scale, which a zero scale rules out.
    // The values 3 and 4 differ so that a swap of U and V would show.
    XrGeMatrix3d flat;
    flat.entry[0][0] = 0;
    flat.entry[1][1] = 0;
    flat.entry[0][3] = 3;
    flat.entry[1][3] = 4;
    XrGiMapper mapper;
    mapper.setTransform(flat);
    auto record = mxml::coordinates_record(serializer_.get(), mapper, 0);
    float uOffset = 0, vOffset = 0;
    entry<IXrDefUTransform>(record.get())->get_offset(&uOffset);
    entry<IXrDefVTransform>(record.get())->get_offset(&vOffset);
    EXPECT_FLOAT_EQ(uOffset, 3.0f);
    EXPECT_FLOAT_EQ(vOffset, 4.0f);
}

TEST_F(Coordinates, TilingModesMapBothWays) {
    struct Case {
        int host;
        long code;
    };
    for (const Case& c : {Case{XrGiMapper::kMirror, 0}, Case{XrGiMapper::kTile, 1}, Case{XrGiMapper::kCrop, 2}}) {
        XrGiMapper mapper;
        mapper.setUTiling(c.host);
        mapper.setVTiling(c.host);
        auto record = mxml::coordinates_record(serializer_.get(), mapper, 0);
        long code = -1;
        entry<IXrDefUTransform>(record.get())->get_tiling(&code);
        EXPECT_EQ(code, c.code) << c.host;
        const XrGiMapper back = roundTrip(mapper, 0);
        EXPECT_EQ(back.uTiling(), c.host);
        EXPECT_EQ(back.vTiling(), c.host);
    }
    // Modes without a code come back as tile, not as the mirror of an unwritten code 0.
    for (int host : {XrGiMapper::kClamp, XrGiMapper::kInheritTiling}) {
        XrGiMapper mapper;
        mapper.setUTiling(host);
        mapper.setVTiling(host);
        const XrGiMapper back = roundTrip(mapper, 0);
        EXPECT_EQ(back.uTiling(), XrGiMapper::kTile) << host;
        EXPECT_EQ(back.vTiling(), XrGiMapper::kTile) << host;
    }
    // A code of no mode keeps the mode before it (the default tile).
    auto record = mxml::coordinates_record(serializer_.get(), XrGiMapper(), 0);
    // Only the U entry is given the unknown code, and the import goes into a default mapper, so
    // the tile found there is the mode it started with.
    entry<IXrDefUTransform>(record.get())->put_tiling(7);
    XrGiMapper back;
    mxml::apply_coordinates(record.get(), 0, back);
    EXPECT_EQ(back.uTiling(), XrGiMapper::kTile);
}

}  // namespace
