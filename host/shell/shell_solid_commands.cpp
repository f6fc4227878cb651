// Shell commands that model: solids (box, cylinder, sphere, extrusion), regions, surfaces,
// sub-d meshes and lines added to the current drawing's model space, moved, given materials,
// and shown with their mass or area properties, faces, materials and mappers.
#include <cmath>
#include <cstdlib>
#include <memory>
#include <numbers>

#include "ax/XrAxAutomation.h"
#include "db/database/XrDbDatabase.h"
#include "db/dictionaries/XrDbDictionary.h"
#include "db/entities/XrDb3dSolid.h"
#include "db/entities/XrDbLine.h"
#include "db/entities/XrDbRegion.h"
#include "db/entities/XrDbSubDMesh.h"
#include "db/entities/XrDbSurface.h"
#include "db/materials/XrDbMaterial.h"
#include "ed/XrApDocument.h"
#include "point_text.h"
#include "shell_session.h"

namespace shell {
namespace {

// Accepts the text only when wcstod consumed all of it: "2.5" passes, while "2.5mm" stops at the m
// and is rejected. The empty check is needed because for "" the end pointer also sits on the
// terminating zero and would look like a full parse. `value` is overwritten even when the answer
// is false.
bool parse_number(const std::wstring& text, double& value) {
    wchar_t* end = nullptr;
    value = std::wcstod(text.c_str(), &end);
    return !text.empty() && end && *end == 0;
}

// Every argument from `first` on as a point.
bool parse_points(const std::vector<std::wstring>& args, std::size_t first, std::vector<XrGePoint3d>& points) {
    // Appends to `points` without clearing it, and stops at the first argument that is no point,
    // leaving the earlier ones in place. When `first` is at or past the end it answers true with
    // nothing added, so checking the number of points is left to the caller.
    for (std::size_t i = first; i < args.size(); ++i) {
        XrGePoint3d p;
        if (!parse_point(args[i], p)) return false;
        points.push_back(p);
    }
    return true;
}

// Numbers are written with six significant digits: 1234.5678 becomes 1234.57 and 1234567 becomes
// 1.23457e+06. Any magnitude below 1e-9 is written as 0, so a truly tiny value cannot be told from
// zero in the output.
std::wstring text_of(double v) {
    wchar_t buffer[64];
    swprintf(buffer, 64, L"%.6g", std::fabs(v) < 1e-9 ? 0.0 : v);  // no "-0" or 1e-17 of rounding
    return buffer;
}

std::wstring text_of(const XrGePoint3d& p) { return L"(" + text_of(p.x) + L"," + text_of(p.y) + L"," + text_of(p.z) + L")"; }

// Vectors borrow the point format, so directions and positions look the same in the output and
// both have the (x,y,z) form that the commands take as arguments.
std::wstring text_of(const XrGeVector3d& v) { return text_of(XrGePoint3d(v.x, v.y, v.z)); }

// Keeps two cases apart: "none" means the id is null, "?" means there is an id but no material
// could be opened for reading through it. Only a real name is put in quotes, so a material that is
// itself called none still reads differently.
std::wstring material_text(XrDbObjectId id) {
    if (id.isNull()) return L"none";
    XrDbObjectPointer<XrDbMaterial> material(id, XrDb::kForRead);
    return material ? L"\"" + material->name() + L"\"" : L"?";
}

// The mapper's transform is broken into an origin and three axes instead of being written as a
// matrix, so a shift shows in the origin and a turn or scale in the axes. Projection, tiling and
// auto transform are written as their plain enumeration numbers.
std::wstring mapper_text(const XrGiMapper& m) {
    XrGePoint3d o;
    XrGeVector3d x, y, z;
    m.transform().getCoordSystem(o, x, y, z);
    return L"projection " + std::to_wstring(m.projection()) + L", tiling " + std::to_wstring(m.uTiling()) + L"/" +
           std::to_wstring(m.vTiling()) + L", auto " + std::to_wstring(m.autoTransform()) + L", origin " + text_of(o) +
           L" axes " + text_of(x) + L" " + text_of(y) + L" " + text_of(z);
}

// Appends the entity to model space under the document's lock, with the drawing's defaults.
Xr::ErrorStatus append(XrApDocument* doc, std::unique_ptr<XrDbEntity> entity, XrDbObjectId& id) {
    // The lock comes before the block is opened for writing. As locals are destroyed in reverse
    // order, the block pointer goes first and the lock last, so the block is never held for
    // writing without the lock.
    XrAxDocLock lock(doc->database()->modelSpaceId());
    if (lock.lockStatus() != Xr::eOk) return lock.lockStatus();
    entity->setDatabaseDefaults(doc->database());
    XrDbObjectPointer<XrDbBlockTableRecord> modelSpace(doc->database()->modelSpaceId(), XrDb::kForWrite);
    if (!modelSpace) return modelSpace.openStatus();
    // The unique_ptr still owns the entity during this call. If the append is refused, or an
    // earlier step returned, the entity is deleted with the parameter and the caller has nothing
    // to free.
    if (Xr::ErrorStatus es = modelSpace->appendXrDbEntity(id, entity.get()); es != Xr::eOk) return es;
    // After a successful append the entity belongs to the drawing, so the pointer must let go of
    // it; otherwise it would be deleted here while the drawing still refers to it.
    entity.release();
    return Xr::eOk;
}

void write_solid(std::wostream& out, const XrDb3dSolid& solid) {
    XrDbMassProps p;
    // A solid without mass properties gets one line and nothing more, since `p` holds no usable
    // values then. The cast to void lets the write and the return share one statement.
    if (solid.getMassProp(p) != Xr::eOk) return void(out << L"  no mass properties\n");
    out << L"  volume " << text_of(p.volume) << L", centroid " << text_of(p.centroid) << L"\n";
    out << L"  moments " << text_of(p.momInertia[0]) << L" " << text_of(p.momInertia[1]) << L" "
        << text_of(p.momInertia[2]) << L", products " << text_of(p.prodInertia[0]) << L" " << text_of(p.prodInertia[1])
        << L" " << text_of(p.prodInertia[2]) << L"\n";
    // Moment i belongs to axis i, so the two arrays must be walked with the same index.
    for (int i = 0; i < 3; ++i)
        out << L"  principal moment " << text_of(p.prinMoments[i]) << L" about " << text_of(p.prinAxes[i]) << L"\n";
}

void write_region(std::wostream& out, const XrDbRegion& region) {
    XrGePlane plane;
    XrDbAreaProps p;
    XrGePoint3d origin;
    XrGeVector3d u, v;
    // The plane has to be known first: its origin and its u and v directions are the coordinate
    // system in which the area properties are then asked for.
    if (region.getPlane(plane) != Xr::eOk) return void(out << L"  no plane\n");
    plane.getCoordSystem(origin, u, v);
    if (region.getAreaProp(origin, u, v, p) != Xr::eOk) return void(out << L"  no area properties\n");
    out << L"  plane at " << text_of(origin) << L" along " << text_of(u) << L" " << text_of(v) << L", normal "
        << text_of(plane.normal()) << L"\n";
    // The centroid is a 2D point measured from the plane's origin along u and v, not a drawing
    // coordinate. For a region whose plane origin is (10,0,0), a centroid of (2,3) lies 2 along u
    // and 3 along v from there. The principal axes below are 2D for the same reason.
    out << L"  area " << text_of(p.area) << L", perimeter " << text_of(p.perimeter) << L", centroid ("
        << text_of(p.centroid.x) << L"," << text_of(p.centroid.y) << L") in the plane\n";
    for (int i = 0; i < 2; ++i)
        out << L"  principal moment " << text_of(p.prinMoments[i]) << L" about (" << text_of(p.prinAxes[i].x) << L","
            << text_of(p.prinAxes[i].y) << L")\n";
}

// The count, then each face that has a material or mapper of its own.
void write_faces(std::wostream& out, const XrDbFacetedEntity& e) {
    out << L"  " << e.numFaces() << (e.numFaces() == 1 ? L" face" : L" faces") << L"\n";
    for (const XrDbSubentId& face : e.faceIds()) {
        // Material and mapper are tested separately because a face can have one without the other.
        // A face with neither is skipped, so on a plain object only the count line appears.
        const bool ownMaterial = e.hasOwnSubentMaterial(face), ownMapper = e.hasOwnSubentMapper(face);
        if (!ownMaterial && !ownMapper) continue;
        XrDbObjectId material;
        XrGiMapper mapper;
        e.getSubentMaterial(face, material);
        // The material is written even when only the mapper is the face's own; the "(its own)"
        // mark is then left out, which tells the reader that the material was not set on this
        // face.
        out << L"  face " << face.index() << L": material " << material_text(material) << (ownMaterial ? L" (its own)" : L"");
        if (ownMapper && e.getSubentMaterialMapper(face, mapper) == Xr::eOk) out << L", mapper " << mapper_text(mapper);
        out << L"\n";
    }
}

}  // namespace

// addbox VAR (x,y,z) DX DY DZ, addsubdmesh likewise, addcylinder VAR (x,y,z) HEIGHT RADIUS,
// addsphere VAR (x,y,z) RADIUS: centred on the point.
bool session::cmd_addsolid(const std::vector<std::wstring>& args) {
    XrApDocument* doc = xrCurDoc();
    if (!doc) return out_ << L"  no drawing (use: drawing)\n", false;
    // One handler serves several commands, and the command word itself, args[0], selects the
    // shape. A further shape needs its case in `wanted` as well as in the creation below, because
    // anything unrecognised is treated as a box with three sizes.
    const std::wstring& kind = args[0];
    XrGePoint3d centre;
    std::vector<double> sizes;
    // Sizes start at args[3], after the command, the name and the centre. For "addcylinder C
    // (0,0,0) 10 2" this collects 10 and 2, the height and then the radius.
    for (std::size_t i = 3; i < args.size(); ++i) {
        double value;
        if (!parse_number(args[i], value)) return out_ << L"  " << args[i] << L" is no number\n", false;
        sizes.push_back(value);
    }
    const std::size_t wanted = kind == L"addsphere" ? 1 : kind == L"addcylinder" ? 2 : 3;
    // The exact count is checked before any size is used, which is what makes the fixed indexes
    // sizes[0] to sizes[2] below valid. Too many sizes are refused just like too few.
    if (!parse_point(args[2], centre) || sizes.size() != wanted)
        return out_ << L"  the centre is written (x,y,z), then " << wanted << L" size(s)\n", false;
    std::unique_ptr<XrDbEntity> entity;
    Xr::ErrorStatus es;
    if (kind == L"addsubdmesh") {
        auto* mesh = new XrDbSubDMesh;
        // The smart pointer takes the new object at once, so every later refusal deletes it; the
        // raw pointer is kept just to reach the members of the concrete class.
        entity.reset(mesh);
        es = mesh->setBox(sizes[0], sizes[1], sizes[2]);
    } else {
        auto* solid = new XrDb3dSolid;
        entity.reset(solid);
        es = kind == L"addsphere"     ? solid->createSphere(sizes[0])
             : kind == L"addcylinder" ? solid->createCylinder(sizes[0], sizes[1])
                                      : solid->createBox(sizes[0], sizes[1], sizes[2]);
    }
    // The creation calls get sizes but no position, so the shape is moved afterwards by the vector
    // from the origin to the centre. Each step from here on runs only while `es` is still eOk, so
    // the first refusal is the one reported.
    if (es == Xr::eOk) es = entity->transformBy(XrGeMatrix3d::translation(centre - XrGePoint3d::kOrigin));
    XrDbObjectId id;
    if (es == Xr::eOk) es = append(doc, std::move(entity), id);
    if (es != Xr::eOk) return out_ << L"  refused: " << xrStatusText(es) << L"\n", false;
    // The name is recorded only once the entity is in the drawing. Reusing a name points it at the
    // new object; the earlier one stays in the drawing but can no longer be reached by that name.
    drawn_[args[1]] = id;
    // Dropping the first three letters removes "add" from the command word: "addsphere" is
    // reported as "sphere".
    out_ << L"  " << args[1] << L" = " << kind.substr(3) << L" at " << text_of(centre) << L"\n";
    return true;
}

// addextrusion VAR (dx,dy,dz) POINT POINT POINT...: the polygon swept along the vector;
// addsurface VAR (dx,dy,dz)|flat POINT POINT...: a polyline swept, or a flat polygon;
// addregion VAR POINT POINT POINT...; addline VAR POINT POINT.
bool session::cmd_addshape(const std::vector<std::wstring>& args) {
    XrApDocument* doc = xrCurDoc();
    if (!doc) return out_ << L"  no drawing (use: drawing)\n", false;
    const std::wstring& kind = args[0];
    // `swept` says that args[2] is a vector to be parsed, `directed` that args[2] is taken by
    // something other than a point. They differ for "addsurface S flat ...", where the word flat
    // holds that place: no vector is read, yet the points still start at args[3]. For addregion
    // and addline they start at args[2].
    const bool swept = kind == L"addextrusion" || (kind == L"addsurface" && args[2] != L"flat");
    const bool directed = kind == L"addextrusion" || kind == L"addsurface";
    XrGePoint3d direction;
    std::vector<XrGePoint3d> points;
    if ((swept && !parse_point(args[2], direction)) || !parse_points(args, directed ? 3 : 2, points))
        return out_ << L"  points and vectors are written (x,y,z)\n", false;
    // The sweep is typed like a point and turned into a vector from the origin. It is passed on
    // only in the swept cases, so its value does not matter for the others.
    const XrGeVector3d sweep = direction - XrGePoint3d::kOrigin;
    std::unique_ptr<XrDbEntity> entity;
    // Starting from a refusal covers the case that no branch below handles: addline with any
    // number of points other than two creates no entity, and `es` must not let the empty pointer
    // reach append.
    Xr::ErrorStatus es = Xr::eInvalidInput;
    if (kind == L"addextrusion") {
        auto* solid = new XrDb3dSolid;
        entity.reset(solid);
        es = solid->createExtrudedSolid(points, sweep);
    } else if (kind == L"addsurface") {
        auto* surface = new XrDbSurface;
        entity.reset(surface);
        es = swept ? surface->createExtrudedSurface(points, sweep) : surface->createPlaneSurface(points);
    } else if (kind == L"addregion") {
        auto* region = new XrDbRegion;
        entity.reset(region);
        es = region->createFromPolygon(points);
    } else if (points.size() == 2) {
        entity.reset(new XrDbLine(points[0], points[1]));
        es = Xr::eOk;
    }
    XrDbObjectId id;
    if (es == Xr::eOk) es = append(doc, std::move(entity), id);
    if (es != Xr::eOk) return out_ << L"  refused: " << xrStatusText(es) << L"\n", false;
    // As with the solids, a name is bound only after a successful append, so a refused shape
    // leaves an earlier object of that name reachable.
    drawn_[args[1]] = id;
    out_ << L"  " << args[1] << L" = " << kind.substr(3) << L" of " << points.size() << L" points\n";
    return true;
}

// rotate VAR DEGREES (axis) [(centre)]: turns the object (about the origin when no centre).
bool session::cmd_rotate(const std::vector<std::wstring>& args) {
    auto it = drawn_.find(args[1]);
    if (it == drawn_.end()) return out_ << L"  no drawn object " << args[1] << L"\n", false;
    double degrees;
    XrGePoint3d axis, centre;
    if (!parse_number(args[2], degrees) || !parse_point(args[3], axis) ||
        (args.size() > 4 && !parse_point(args[4], centre)))
        return out_ << L"  usage: rotate VAR DEGREES (x,y,z) [(x,y,z)]\n", false;
    // The lock is taken through the object's own id, so unlike setmaterial this command does not
    // ask for a current drawing. It must be held before the entity is opened for writing.
    XrAxDocLock lock(it->second);
    if (lock.lockStatus() != Xr::eOk) return out_ << L"  the drawing is locked\n", false;
    XrDbObjectPointer<XrDbEntity> e(it->second, XrDb::kForWrite);
    if (!e) return out_ << L"  cannot open " << args[1] << L": " << xrStatusText(e.openStatus()) << L"\n", false;
    // Degrees become radians here, so 90 is passed as about 1.5708. The axis was read as a point
    // and is used as the direction from the origin to that point; (0,0,1) turns about the z
    // direction.
    const XrGeMatrix3d turn =
        XrGeMatrix3d::rotation(degrees * std::numbers::pi / 180, axis - XrGePoint3d::kOrigin, centre);
    if (Xr::ErrorStatus es = e->transformBy(turn); es != Xr::eOk)
        return out_ << L"  refused: " << xrStatusText(es) << L"\n", false;
    out_ << L"  " << args[1] << L" turned " << text_of(degrees) << L" degrees\n";
    return true;
}

// setmaterial VAR MATERIAL [FACE]: the drawing's material on the whole object, or on one face.
bool session::cmd_setmaterial(const std::vector<std::wstring>& args) {
    XrApDocument* doc = xrCurDoc();
    auto it = drawn_.find(args[1]);
    if (!doc || it == drawn_.end()) return out_ << L"  no drawn object " << args[1] << L"\n", false;
    XrDbObjectId material;
    {
        // The material is looked up by name in the current drawing's dictionary. The inner block
        // closes the dictionary before the entity is locked and opened, and only the id is carried
        // out of it.
        XrDbObjectPointer<XrDbDictionary> dictionary(doc->database()->materialDictionaryId(), XrDb::kForRead);
        if (!dictionary || dictionary->getAt(args[2].c_str(), material) != Xr::eOk)
            return out_ << L"  the drawing has no material " << args[2] << L"\n", false;
    }
    XrAxDocLock lock(it->second);
    if (lock.lockStatus() != Xr::eOk) return out_ << L"  the drawing is locked\n", false;
    XrDbObjectPointer<XrDbEntity> e(it->second, XrDb::kForWrite);
    if (!e) return out_ << L"  cannot open " << args[1] << L": " << xrStatusText(e.openStatus()) << L"\n", false;
    Xr::ErrorStatus es;
    if (args.size() > 3) {
        // Only faceted entities can take a material on one face. The cast gives null for the
        // others, which are refused before anything has been changed.
        auto* faced = xrrxCast<XrDbFacetedEntity>(e.get());
        if (!faced) return out_ << L"  " << args[1] << L" has no faces\n", false;
        // The face number is read as decimal and is the same kind of index that massprops writes
        // after "face", so a number listed there can be used here.
        es = faced->setSubentMaterial(XrDbSubentId(XrDb::kFaceSubentType, std::wcstol(args[3].c_str(), nullptr, 10)),
                                      material);
    } else {
        es = e->setMaterial(material);
    }
    if (es != Xr::eOk) return out_ << L"  refused: " << xrStatusText(es) << L"\n", false;
    out_ << L"  " << args[1] << (args.size() > 3 ? L" face " + args[3] : std::wstring()) << L" takes " << args[2]
         << L"\n";
    return true;
}

// massprops VAR: kind, extents, material and mapper, mass or area properties, the faces.
bool session::cmd_massprops(const std::vector<std::wstring>& args) {
    auto it = drawn_.find(args[1]);
    if (it == drawn_.end()) return out_ << L"  no drawn object " << args[1] << L"\n", false;
    // Nothing is changed here, so the entity is opened for reading and no document lock is taken,
    // unlike in the commands that modify it.
    XrDbObjectPointer<XrDbEntity> e(it->second, XrDb::kForRead);
    if (!e) return out_ << L"  cannot open " << args[1] << L": " << xrStatusText(e.openStatus()) << L"\n", false;
    out_ << L"  " << args[1] << L": " << e->isA()->name();
    XrGePoint3d lo, hi;
    // Extents are left out when the entity cannot give them; the line goes on and the command
    // still succeeds.
    if (e->getGeomExtents(lo, hi) == Xr::eOk) out_ << L", extents " << text_of(lo) << L" - " << text_of(hi);
    // Both the material's id and the entity's own material text are written, the first resolved to
    // a name by opening the material. The mapper pointer may be null, so it is tested before it is
    // dereferenced.
    out_ << L"\n  material " << material_text(e->materialId()) << L" (" << e->material() << L"), mapper "
         << (e->materialMapper() ? mapper_text(*e->materialMapper()) : std::wstring(L"none")) << L"\n";
    // These casts are independent tests, not an else chain, so an entity that passes more than one
    // gets each matching section, for example mass properties followed by faces.
    if (auto* solid = xrrxCast<XrDb3dSolid>(e.get())) write_solid(out_, *solid);
    if (auto* region = xrrxCast<XrDbRegion>(e.get())) write_region(out_, *region);
    if (auto* line = xrrxCast<XrDbLine>(e.get()))
        out_ << L"  from " << text_of(line->startPoint()) << L" to " << text_of(line->endPoint()) << L"\n";
    if (auto* faced = xrrxCast<XrDbFacetedEntity>(e.get())) write_faces(out_, *faced);
    return true;
}

}  // namespace shell
