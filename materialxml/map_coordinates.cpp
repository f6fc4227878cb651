/*
 * Converts between a coordinates record and a mapper's transform and tiling. Import gathers the
 * record's entries into plain values over defaults, divides the scales by the unit factor when the
 * real-world flag holds, and composes one matrix. Export takes the matrix apart again, multiplies
 * by the same factor and writes four entries. The two directions mirror each other, so a change to
 * the matrix order, the unit factor or the angle in one needs its counterpart in the other.
 */
#include "map_coordinates.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

#include "db/environment/XrDbHostApplicationServices.h"
#include "ed/XrEdResbuf.h"
#include "units_codes.h"

namespace mxml {
namespace {

constexpr int kUnitCodes = 20;

// Definition tiling codes against the host's.
struct tiling_entry {
    long code;
    int host;
};
constexpr tiling_entry kTilings[] = {{0, XrGiMapper::kMirror}, {1, XrGiMapper::kTile}, {2, XrGiMapper::kCrop}};

// An unknown code keeps the mode the axis already had, which is tile unless an earlier entry
// changed it.
int host_tiling(long code, int previous) {
    for (const tiling_entry& t : kTilings)
        if (t.code == code) return t.host;
    return previous;
}

bool tiling_code(int host, long& code) {
    for (const tiling_entry& t : kTilings)
        if (t.host == host) {
            code = t.code;
            return true;
        }
    return false;
}

// The drawing's "INSUNITS"; 0 when there is no drawing or no such variable.
int drawing_units() {
    if (!xrdbHostApplicationServices()->workingDatabase()) return 0;
    resbuf value{};
    if (xredGetVar(L"INSUNITS", &value) != RTNORM) return 0;
    switch (value.restype) {
    case RTSHORT: return value.resval.rint;
    case RTLONG: return value.resval.rlong;
    // The range is tested before the cast because converting a double that does not fit an int is
    // undefined. A NaN fails the comparison as well and yields 0.
    case RTREAL: return std::fabs(value.resval.rreal) < 1e9 ? static_cast<int>(value.resval.rreal) : 0;
    // The string handed back belongs to the caller, so it is released here; text counts as no
    // unit.
    case RTSTR: std::free(value.resval.rstring); return 0;
    default: return 0;
    }
}

// A divisor that may be 0 counts as 1.0.
double divisor(double scale) { return scale == 0.0 ? 1.0 : scale; }

// These defaults stand for whatever the record leaves out, including the whole record when it is
// null.
struct coordinate_values {
    double u_offset = 0.0, v_offset = 0.0, u_scale = 1.0, v_scale = 1.0, angle = 0.0;
    int u_tiling = XrGiMapper::kTile, v_tiling = XrGiMapper::kTile;
    bool real_world = true;
};

coordinate_values read_coordinates(IXrDefCoordinates* record) {
    coordinate_values c;
    com::com_ptr<IXrDefRecordList> entries;
    check<IXrDefCoordinates>(record->get_entries(entries.put()));
    long count = 0;
    if (entries) check<IXrDefRecordList>(entries->get_count(&count));
    // Entries are told apart by the interface they answer to, not by position, so their order is
    // free. When two entries of one kind occur, the later one wins; entries of other kinds are
    // passed over.
    for (long i = 0; i < count; ++i) {
        com::com_ptr<IDispatch> entry;
        check<IXrDefRecordList>(entries->item(i, entry.put()));
        if (!entry) continue;
        if (auto u = entry.try_query<IXrDefUTransform>()) {
            float offset = 0, scale = 0;
            long tiling = 0;
            check<IXrDefUTransform>(u->get_offset(&offset));
            check<IXrDefUTransform>(u->get_scale(&scale));
            check<IXrDefUTransform>(u->get_tiling(&tiling));
            c.u_offset = offset;
            c.u_scale = scale;
            c.u_tiling = host_tiling(tiling, c.u_tiling);
        } else if (auto v = entry.try_query<IXrDefVTransform>()) {
            float offset = 0, scale = 0;
            long tiling = 0;
            check<IXrDefVTransform>(v->get_offset(&offset));
            check<IXrDefVTransform>(v->get_scale(&scale));
            check<IXrDefVTransform>(v->get_tiling(&tiling));
            c.v_offset = offset;
            c.v_scale = scale;
            c.v_tiling = host_tiling(tiling, c.v_tiling);
        } else if (auto r = entry.try_query<IXrDefRotation>()) {
            float angle = 0;
            check<IXrDefRotation>(r->get_angle3(&angle));
            c.angle = angle;
        } else if (auto units = entry.try_query<IXrDefRealWorldUnits>()) {
            long flag = 0;
            check<IXrDefRealWorldUnits>(units->get_realWorld(&flag));
            // Only a flag of exactly 1 turns the real-world scale on, whereas a record with no
            // units entry keeps the default of true.
            c.real_world = flag == 1;
        }
    }
    return c;
}

template <class I>
void add_entry(IXrDefRecordList* entries, const com::com_ptr<I>& entry) {
    check<IXrDefRecordList>(entries->add(entry.template query<IDispatch>().get()));
}

template <class I>
void put_axis(I* axis, double offset, double scale, int tiling, double third) {
    check<I>(axis->put_offset(static_cast<float>(offset)));
    check<I>(axis->put_scale(static_cast<float>(scale)));
    // A mode without a code (clamp, inherit) is written as tile, the mode reading starts from:
    // left unwritten, the entry's code 0 would read back as mirror.
    long code = 1;
    // A failed lookup leaves code untouched, so the 1 set above is what gets written.
    tiling_code(tiling, code);
    check<I>(axis->put_tiling(code));
    check<I>(axis->put_third(static_cast<float>(third)));
}

// The turn of the mapper's first column about Z, in [0, 2 pi), as the import reads it back.
double mapper_angle(const XrGiMapper& mapper) {
    const XrGeMatrix3d& m = mapper.transform();
    // With equal axis scales the scale cancels out of the quotient: entries of 2 and 0 give pi/2.
    // atan2 answers from -pi to pi, so a result of -pi/2 is moved up to 3 pi/2 below.
    double angle = std::atan2(m.entry[1][0], m.entry[0][0]);
    if (angle < 0.0) angle += 2.0 * std::numbers::pi;
    // -0.0 and rounding just below 2 pi both mean no turn.
    if (angle >= 2.0 * std::numbers::pi || angle == 0.0) angle = 0.0;
    return angle;
}

}  // namespace

double units_factor(int material_units) {
    if (material_units <= 0 || material_units >= kUnitCodes) return 1.0;
    const int drawing = drawing_units();
    if (drawing <= 0 || drawing >= kUnitCodes) return 1.0;
    // A material in metres within a drawing in millimetres gives 1 / 0.001 = 1000, and import then
    // turns a scale of 2 into 0.002.
    return metres_per_unit(material_units) / metres_per_unit(drawing);
}

void apply_coordinates(IXrDefCoordinates* coordinates, int material_units, XrGiMapper& mapper) {
    bool real_world = false;
    apply_coordinates(coordinates, material_units, mapper, real_world);
}

void apply_coordinates(IXrDefCoordinates* coordinates, int material_units, XrGiMapper& mapper, bool& real_world) {
    coordinate_values c;
    // Without a record the defaults apply, and since their real-world flag is true, the unit
    // factor still divides the scales of 1.0.
    if (coordinates) c = read_coordinates(coordinates);
    if (c.real_world) {
        const double factor = units_factor(material_units);
        c.u_scale /= factor;
        c.v_scale /= factor;
    }
    XrGeMatrix3d scaling;
    scaling.entry[0][0] = c.u_scale;
    scaling.entry[1][1] = c.v_scale;
    const XrGeMatrix3d placed = XrGeMatrix3d::translation(XrGeVector3d{c.u_offset, c.v_offset, 0.0}) *
                                XrGeMatrix3d::rotation(c.angle, XrGeVector3d::kZAxis, XrGePoint3d::kOrigin);
    // Scaling is applied last, so it also multiplies the offsets: an offset of 0.5 with a scale of
    // 2 ends up as 1.0 in the translation column. Export relies on this when it divides that
    // column by the scale.
    mapper.setTransform(scaling * placed);
    mapper.setProjection(2);
    mapper.setUTiling(c.u_tiling);
    mapper.setVTiling(c.v_tiling);
    real_world = c.real_world;
}

com::com_ptr<IXrDefCoordinates> coordinates_record(IXrDefinitionSerializer* serializer, const XrGiMapper& mapper,
                                                  int material_units) {
    const XrGeMatrix3d& m = mapper.transform();
    double u_scale = std::hypot(m.entry[0][0], m.entry[1][0]);
    double v_scale = std::hypot(m.entry[0][1], m.entry[1][1]);
    // The offsets must be taken before the unit factor changes the scales, because the matrix
    // holds them multiplied by its own scale. A translation of 1.0 with a scale of 2 gives back
    // 0.5. A scale of 0 divides by 1.0 instead.
    const double u_offset = m.entry[0][3] / divisor(u_scale);
    const double v_offset = m.entry[1][3] / divisor(v_scale);
    // A material without a unit, or a map that follows the object's size, is written with flag 0,
    // and import then leaves its scales alone.
    const bool real_world = material_units != 0 && mapper.autoTransform() != XrGiMapper::kObject;
    if (real_world) {
        const double factor = units_factor(material_units);
        u_scale *= factor;
        v_scale *= factor;
    }

    auto record = make_record<IXrDefCoordinates>(serializer, L"Coordinates");
    com::com_ptr<IXrDefRecordList> entries;
    check<IXrDefCoordinates>(record->get_entries(entries.put()));
    if (!entries) throw record_error(E_POINTER, __uuidof(IXrDefCoordinates), std::source_location::current());

    auto u = make_record<IXrDefUTransform>(serializer, L"UTransform");
    put_axis(u.get(), u_offset, u_scale, mapper.uTiling(), 0.0);
    add_entry(entries.get(), u);
    auto v = make_record<IXrDefVTransform>(serializer, L"VTransform");
    put_axis(v.get(), v_offset, v_scale, mapper.vTiling(), 1.0);
    add_entry(entries.get(), v);
    auto rotation = make_record<IXrDefRotation>(serializer, L"Rotation");
    // Import reads only the third angle, the turn about Z; the other two are written as zero.
    check<IXrDefRotation>(rotation->put_angle1(0.0f));
    check<IXrDefRotation>(rotation->put_angle2(0.0f));
    check<IXrDefRotation>(rotation->put_angle3(static_cast<float>(mapper_angle(mapper))));
    add_entry(entries.get(), rotation);
    auto units = make_record<IXrDefRealWorldUnits>(serializer, L"RealWorldUnits");
    check<IXrDefRealWorldUnits>(units->put_realWorld(real_world ? 1 : 0));
    add_entry(entries.get(), units);
    return record;
}

}  // namespace mxml
