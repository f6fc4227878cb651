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
struct TilingCode {
    long code;
    int host;
};
constexpr TilingCode kTilings[] = {{0, XrGiMapper::kMirror}, {1, XrGiMapper::kTile}, {2, XrGiMapper::kCrop}};

int hostTiling(long code, int previous) {
    for (const TilingCode& t : kTilings)
        if (t.code == code) return t.host;
    return previous;
}

bool tilingCode(int host, long& code) {
    for (const TilingCode& t : kTilings)
        if (t.host == host) {
            code = t.code;
            return true;
        }
    return false;
}

// The drawing's "INSUNITS"; 0 when there is no drawing or no such variable.
int drawingUnits() {
    if (!xrdbHostApplicationServices()->workingDatabase()) return 0;
    resbuf value{};
    if (xredGetVar(L"INSUNITS", &value) != RTNORM) return 0;
    switch (value.restype) {
    case RTSHORT: return value.resval.rint;
    case RTLONG: return value.resval.rlong;
    case RTREAL: return std::fabs(value.resval.rreal) < 1e9 ? static_cast<int>(value.resval.rreal) : 0;
    case RTSTR: std::free(value.resval.rstring); return 0;
    default: return 0;
    }
}

// A divisor that may be 0 counts as 1.0.
double divisor(double scale) { return scale == 0.0 ? 1.0 : scale; }

struct Coordinates {
    double uOffset = 0.0, vOffset = 0.0, uScale = 1.0, vScale = 1.0, angle = 0.0;
    int uTiling = XrGiMapper::kTile, vTiling = XrGiMapper::kTile;
    bool realWorld = true;
};

Coordinates readCoordinates(IXrDefCoordinates* record) {
    Coordinates c;
    com::com_ptr<IXrDefRecordList> entries;
    check<IXrDefCoordinates>(record->get_entries(entries.put()));
    long count = 0;
    if (entries) check<IXrDefRecordList>(entries->get_count(&count));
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
            c.uOffset = offset;
            c.uScale = scale;
            c.uTiling = hostTiling(tiling, c.uTiling);
        } else if (auto v = entry.try_query<IXrDefVTransform>()) {
            float offset = 0, scale = 0;
            long tiling = 0;
            check<IXrDefVTransform>(v->get_offset(&offset));
            check<IXrDefVTransform>(v->get_scale(&scale));
            check<IXrDefVTransform>(v->get_tiling(&tiling));
            c.vOffset = offset;
            c.vScale = scale;
            c.vTiling = hostTiling(tiling, c.vTiling);
        } else if (auto r = entry.try_query<IXrDefRotation>()) {
            float angle = 0;
            check<IXrDefRotation>(r->get_angle3(&angle));
            c.angle = angle;
        } else if (auto units = entry.try_query<IXrDefRealWorldUnits>()) {
            long flag = 0;
            check<IXrDefRealWorldUnits>(units->get_realWorld(&flag));
            c.realWorld = flag == 1;
        }
    }
    return c;
}

template <class I>
void addEntry(IXrDefRecordList* entries, const com::com_ptr<I>& entry) {
    check<IXrDefRecordList>(entries->add(entry.template query<IDispatch>().get()));
}

template <class I>
void putAxis(I* axis, double offset, double scale, int tiling, double third) {
    check<I>(axis->put_offset(static_cast<float>(offset)));
    check<I>(axis->put_scale(static_cast<float>(scale)));
    // A mode without a code (clamp, inherit) is written as tile, the mode reading starts from:
    // left unwritten, the entry's code 0 would read back as mirror.
    long code = 1;
    tilingCode(tiling, code);
    check<I>(axis->put_tiling(code));
    check<I>(axis->put_third(static_cast<float>(third)));
}

// The turn of the mapper's first column about Z, in [0, 2 pi), as the import reads it back.
double mapperAngle(const XrGiMapper& mapper) {
    const XrGeMatrix3d& m = mapper.transform();
    double angle = std::atan2(m.entry[1][0], m.entry[0][0]);
    if (angle < 0.0) angle += 2.0 * std::numbers::pi;
    // -0.0 and rounding just below 2 pi both mean no turn.
    if (angle >= 2.0 * std::numbers::pi || angle == 0.0) angle = 0.0;
    return angle;
}

}  // namespace

double unitsFactor(int materialUnits) {
    if (materialUnits <= 0 || materialUnits >= kUnitCodes) return 1.0;
    const int drawing = drawingUnits();
    if (drawing <= 0 || drawing >= kUnitCodes) return 1.0;
    return metresPerUnit(materialUnits) / metresPerUnit(drawing);
}

void applyCoordinates(IXrDefCoordinates* coordinates, int materialUnits, XrGiMapper& mapper) {
    bool realWorld = false;
    applyCoordinates(coordinates, materialUnits, mapper, realWorld);
}

void applyCoordinates(IXrDefCoordinates* coordinates, int materialUnits, XrGiMapper& mapper, bool& realWorld) {
    Coordinates c;
    if (coordinates) c = readCoordinates(coordinates);
    if (c.realWorld) {
        const double factor = unitsFactor(materialUnits);
        c.uScale /= factor;
        c.vScale /= factor;
    }
    XrGeMatrix3d scaling;
    scaling.entry[0][0] = c.uScale;
    scaling.entry[1][1] = c.vScale;
    const XrGeMatrix3d placed = XrGeMatrix3d::translation(XrGeVector3d{c.uOffset, c.vOffset, 0.0}) *
                                XrGeMatrix3d::rotation(c.angle, XrGeVector3d::kZAxis, XrGePoint3d::kOrigin);
    mapper.setTransform(scaling * placed);
    mapper.setProjection(2);
    mapper.setUTiling(c.uTiling);
    mapper.setVTiling(c.vTiling);
    realWorld = c.realWorld;
}

com::com_ptr<IXrDefCoordinates> coordinatesRecord(IXrDefinitionSerializer* serializer, const XrGiMapper& mapper,
                                                  int materialUnits) {
    const XrGeMatrix3d& m = mapper.transform();
    double uScale = std::hypot(m.entry[0][0], m.entry[1][0]);
    double vScale = std::hypot(m.entry[0][1], m.entry[1][1]);
    const double uOffset = m.entry[0][3] / divisor(uScale);
    const double vOffset = m.entry[1][3] / divisor(vScale);
    const bool realWorld = materialUnits != 0 && mapper.autoTransform() != XrGiMapper::kObject;
    if (realWorld) {
        const double factor = unitsFactor(materialUnits);
        uScale *= factor;
        vScale *= factor;
    }

    auto record = makeRecord<IXrDefCoordinates>(serializer, L"Coordinates");
    com::com_ptr<IXrDefRecordList> entries;
    check<IXrDefCoordinates>(record->get_entries(entries.put()));
    if (!entries) throw record_error(E_POINTER, __uuidof(IXrDefCoordinates), std::source_location::current());

    auto u = makeRecord<IXrDefUTransform>(serializer, L"UTransform");
    putAxis(u.get(), uOffset, uScale, mapper.uTiling(), 0.0);
    addEntry(entries.get(), u);
    auto v = makeRecord<IXrDefVTransform>(serializer, L"VTransform");
    putAxis(v.get(), vOffset, vScale, mapper.vTiling(), 1.0);
    addEntry(entries.get(), v);
    auto rotation = makeRecord<IXrDefRotation>(serializer, L"Rotation");
    check<IXrDefRotation>(rotation->put_angle1(0.0f));
    check<IXrDefRotation>(rotation->put_angle2(0.0f));
    check<IXrDefRotation>(rotation->put_angle3(static_cast<float>(mapperAngle(mapper))));
    addEntry(entries.get(), rotation);
    auto units = makeRecord<IXrDefRealWorldUnits>(serializer, L"RealWorldUnits");
    check<IXrDefRealWorldUnits>(units->put_realWorld(realWorld ? 1 : 0));
    addEntry(entries.get(), units);
    return record;
}

}  // namespace mxml
