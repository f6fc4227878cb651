// Hit-testing in the current view. Every shape is taken into display coordinates, where the
// line of sight through a point is the line of constant X and Y and the eye looks down Z from
// above: the nearest part along it is the one of the largest Z.
#include <algorithm>
#include <cwchar>
#include <limits>
#include <optional>

#include "XrEdPick.h"
#include "XrEdUser.h"
#include "XrEdView.h"
#include "db/database/XrDbDatabase.h"
#include "db/entities/XrDbFacetedEntity.h"
#include "db/entities/XrDbLine.h"
#include "db/entities/XrDbRegion.h"
#include "ed_boundary.h"
#include "ed_selection_sets.h"
#include "xred_pick_modes.h"

namespace {

// A checked down-cast that keeps the object const.
template <class T>
const T* kindOf(const XrDbEntity& e) {
    // The cast takes a non-const pointer; the return type puts the const back.
    return xrrxCast<T>(const_cast<XrDbEntity*>(&e));
}


// A triangle (or, for `segment`, the line from a to b) in display coordinates.
struct Piece {
    // For a segment, c repeats b, so crossesRect can handle both kinds as three corners.
    XrGePoint3d a, b, c;
    XrDbSubentId part;
    bool segment = false;
};

// The second half of an entity name tells it from a set name or a stray pair of integers.
constexpr long long kEntityTag = 0x454E;

struct PickState {
    std::vector<int> subentTypes;
    bool alwaysPickBody = false;
};

PickState& pickState() {
    // Created on first use and shared by the whole process; the functions below read and write it
    // without a lock.
    static PickState state;
    return state;
}

// Splits an entity into simple pieces, so the hit tests deal only with triangles and segments. An
// entity of another kind gives an empty list and so cannot be picked.
std::vector<Piece> piecesOf(const XrDbEntity& e, const XrGeMatrix3d& toDisplay) {
    std::vector<Piece> pieces;
    auto at = [&](const XrGePoint3d& p) { return toDisplay.transform(p); };
    if (auto* faced = kindOf<XrDbFacetedEntity>(e)) {
        const auto& points = faced->body().vertices();
        // Faces count from 0 in the body and from 1 in subentity ids, so face 0 becomes 1.
        // Triangles of the same face share its id.
        for (const auto& t : faced->body().triangles())
            pieces.push_back({at(points[t.v[0]]), at(points[t.v[1]]), at(points[t.v[2]]),
                              XrDbSubentId(XrDb::kFaceSubentType, t.face + 1)});
    } else if (auto* region = kindOf<XrDbRegion>(e)) {
        const auto& points = region->vertices();
        // A fan around the first vertex: five vertices give the triangles 0-1-2, 0-2-3 and 0-3-4.
        // Fewer than three give none.
        for (std::size_t i = 2; i < points.size(); ++i)
            pieces.push_back({at(points[0]), at(points[i - 1]), at(points[i]), XrDbSubentId(XrDb::kFaceSubentType, 1)});
    } else if (auto* line = kindOf<XrDbLine>(e)) {
        pieces.push_back({at(line->startPoint()), at(line->endPoint()), at(line->endPoint()),
                          XrDbSubentId(XrDb::kEdgeSubentType, 1), true});
    }
    return pieces;
}

// Twice the signed area of the triangle o, a, b in the display plane, positive when it runs
// counterclockwise. Z plays no part.
double cross2(const XrGePoint3d& o, const XrGePoint3d& a, const XrGePoint3d& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// The depth (display Z) at which the line of sight through (x, y) meets the piece.
std::optional<double> depthAt(const Piece& p, double x, double y, double pickBox) {
    const XrGePoint3d q(x, y, 0);
    if (p.segment) {
        const double dx = p.b.x - p.a.x, dy = p.b.y - p.a.y, len2 = dx * dx + dy * dy;
        // t places the nearest point on the segment, held within 0 to 1 so that the line does not
        // extend past its ends. A line seen end-on has len2 zero and uses its start, which avoids
        // dividing by zero. For a = (0, 0, 0), b = (10, 0, 20) and the point (5, 1), t is 0.5;
        // with a pickBox of 2 the distance 1 is a hit at depth 10.
        const double t = len2 > 0 ? std::clamp(((x - p.a.x) * dx + (y - p.a.y) * dy) / len2, 0.0, 1.0) : 0.0;
        const double cx = p.a.x + t * dx, cy = p.a.y + t * dy;
        if ((cx - x) * (cx - x) + (cy - y) * (cy - y) > pickBox * pickBox) return std::nullopt;
        return p.a.z + t * (p.b.z - p.a.z);
    }
    const double area = cross2(p.a, p.b, p.c);
    if (area == 0) return std::nullopt;  // seen edge-on
    // Weights of the corners at q; dividing by the signed area makes them independent of the
    // winding. For a = (0, 0, 0), b = (4, 0, 4), c = (0, 4, 8) and the point (1, 1), area is 16,
    // the weights are 0.5, 0.25 and 0.25, and the depth is 3.
    const double wa = cross2(p.b, p.c, q) / area, wb = cross2(p.c, p.a, q) / area, wc = 1 - wa - wb;
    // A negative weight means outside. A weight of zero lies on an edge and still counts as a hit.
    if (wa < 0 || wb < 0 || wc < 0) return std::nullopt;
    return wa * p.a.z + wb * p.b.z + wc * p.c.z;
}

// Whether the piece's outline crosses the rectangle (separating axes in the display plane).
bool crossesRect(const Piece& p, double x0, double y0, double x1, double y1) {
    const XrGePoint3d corners[3] = {p.a, p.b, p.c};
    // Projects both shapes on the axis and compares their ranges. The comparison is strict, so
    // shapes that just touch are not separated.
    auto separated = [&](double ax, double ay) {
        double lo = std::numeric_limits<double>::infinity(), hi = -lo;
        for (const auto& c : corners) lo = std::min(lo, c.x * ax + c.y * ay), hi = std::max(hi, c.x * ax + c.y * ay);
        double rlo = std::numeric_limits<double>::infinity(), rhi = -rlo;
        for (double rx : {x0, x1})
            for (double ry : {y0, y1}) rlo = std::min(rlo, rx * ax + ry * ay), rhi = std::max(rhi, rx * ax + ry * ay);
        return hi < rlo || rhi < lo;
    };
    if (separated(1, 0) || separated(0, 1)) return false;
    for (int i = 0; i < 3; ++i) {
        const XrGePoint3d& u = corners[i];
        const XrGePoint3d& v = corners[(i + 1) % 3];
        // The axis is the edge's normal. The triangle (0, 0), (4, 0), (0, 4) and the rectangle (3,
        // 3) to (5, 5) overlap in X and Y, but on the axis (-4, -4) they span -16 to 0 and -40 to
        // -24, so they are apart. An edge with no length in the display plane has no normal and is
        // skipped.
        if ((u.x != v.x || u.y != v.y) && separated(-(v.y - u.y), v.x - u.x)) return false;
    }
    // No axis parts them, so they touch or overlap; this includes one lying wholly inside the
    // other.
    return true;
}

struct Hit {
    XrDbObjectId entity;
    XrDbSubentId part;
    double depth = -std::numeric_limits<double>::infinity();
};

// The nearest piece of the objects under the display point (x, y).
std::optional<Hit> nearestHit(const std::vector<XrDbObjectId>& ids, double x, double y) {
    const XrEdView view = xredCurrentView();
    const XrGeMatrix3d toDisplay = view.displayToWorld().inverse();
    // Turns the pick box from pixels into display units: a view height of 100 over 500 pixels
    // makes each pixel 0.2 units. The reach thus stays the same on screen at any zoom.
    const double pickBox = kXrEdPickBoxPixels * view.height / view.pixelHeight;
    std::optional<Hit> best;
    for (XrDbObjectId id : ids) {
        XrDbObjectPointer<XrDbEntity> e(id, XrDb::kForRead);
        if (!e) continue;
        for (const Piece& p : piecesOf(*e.get(), toDisplay)) {
            const auto depth = depthAt(p, x, y, pickBox);
            // At equal depth the piece found first stays, so the order of ids decides.
            if (depth && (!best || *depth > best->depth)) best = Hit{id, p.part, *depth};
        }
    }
    return best;
}

std::vector<XrDbObjectId> modelSpaceEntities() {
    XrApDocument* doc = xrCurDoc();
    // Without a current document the list is empty, so a pick finds nothing rather than failing.
    if (!doc) return {};
    XrDbObjectPointer<XrDbBlockTableRecord> modelSpace(doc->database()->modelSpaceId(), XrDb::kForRead);
    return modelSpace ? modelSpace->entityIds() : std::vector<XrDbObjectId>();
}

XrGePoint3d userToDisplay(const double* user) {
    double world[3];
    xrdbUcs2Wcs(user, world, false);
    return xredCurrentView().displayToWorld().inverse().transform(XrGePoint3d(world[0], world[1], world[2]));
}

std::vector<XrDbObjectId> crossing(const double* pt1, const double* pt2) {
    // The corners may come in any order. They are sorted by min and max only after the transform,
    // since a turned view can swap them.
    const XrGePoint3d a = userToDisplay(pt1), b = userToDisplay(pt2);
    const XrGeMatrix3d toDisplay = xredCurrentView().displayToWorld().inverse();
    std::vector<XrDbObjectId> picked;
    for (XrDbObjectId id : modelSpaceEntities()) {
        XrDbObjectPointer<XrDbEntity> e(id, XrDb::kForRead);
        if (!e) continue;
        const auto pieces = piecesOf(*e.get(), toDisplay);
        // One touching piece is enough, so an object with many pieces is added once.
        if (std::any_of(pieces.begin(), pieces.end(), [&](const Piece& p) {
                return crossesRect(p, std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
            }))
            picked.push_back(id);
    }
    return picked;
}

std::vector<XrDbObjectId> topmost(const double* pt) {
    const XrGePoint3d d = userToDisplay(pt);
    const auto hit = nearestHit(modelSpaceEntities(), d.x, d.y);
    return hit ? std::vector<XrDbObjectId>{hit->entity} : std::vector<XrDbObjectId>{};
}

}  // namespace

namespace xred {

// True means that the mode is known and has its points, not that something was hit: picked may
// come back empty. On false picked is left as it was. Modes are compared without regard to case,
// and mode must not be null.
bool pickByMode(const wchar_t* mode, const double* pt1, const double* pt2, std::vector<XrDbObjectId>& picked) {
    if (_wcsicmp(mode, L"_+C:S") == 0) {
        if (!pt1 || !pt2) return false;
        picked = crossing(pt1, pt2);
        return true;
    }
    if (_wcsicmp(mode, L"_+.:A:S") == 0 || _wcsicmp(mode, L"_+.:V:A:S:E") == 0) {
        if (!pt1) return false;
        picked = topmost(pt1);
        return true;
    }
    return false;
}

}  // namespace xred

int xredSSName(const xr_name ss, int index, xr_name ent) {
    XrDbObjectId id;
    if (!ent || xredSSNameX(ss, index, &id) != RTNORM) return RTERROR;
    // Written only after the lookup succeeds. xrdbGetObjectId takes the same pair apart again: the
    // id first, the tag second.
    ent[0] = id.asOldId();
    ent[1] = kEntityTag;
    return RTNORM;
}

Xr::ErrorStatus xrdbGetObjectId(XrDbObjectId& id, const xr_name ent) {
    // The tag is checked before the number is taken for an object id. The output id changes only
    // on success.
    if (!ent || ent[1] != kEntityTag) return Xr::eInvalidInput;
    const XrDbObjectId named = XrDbObjectId::fromOldId(ent[0]);
    if (!named.isValid()) return Xr::eInvalidInput;
    id = named;
    return Xr::eOk;
}

int xredSSSetFirst(const xr_name ss, const xr_name) {
    return xred::guarded(int(RTERROR), [&] {
        if (!xrCurDoc()) return int(RTERROR);
        // A null set clears the implied selection, while an unknown one is an error that leaves it
        // as it was.
        if (!ss) {
            xredSetImpliedSelection({});
            return int(RTNORM);
        }
        const auto* set = xred::findSelectionSet(ss);
        if (!set) return int(RTERROR);
        xredSetImpliedSelection(*set);
        return int(RTNORM);
    });
}

int xredSSSetSubentTypes(const std::vector<int>& types) {
    return xred::guarded(int(RTERROR), [&] {
        pickState().subentTypes = types;
        return int(RTNORM);
    });
}

std::vector<int> xredSSSubentTypes() {
    return xred::guarded(std::vector<int>{}, [] { return pickState().subentTypes; });
}

void xredSetAlwaysPickOnSolved3dSolidBody(bool on) { pickState().alwaysPickBody = on; }
bool xredAlwaysPickOnSolved3dSolidBody() { return pickState().alwaysPickBody; }

bool xredGetTopmostFaceInSelectionSet(const xr_name ss, const XrGePoint3d& world, XrDbObjectId& entity,
                                      XrDbSubentId& subent) {
    return xred::guarded(false, [&] {
        const auto* set = xred::findSelectionSet(ss);
        if (!set) return false;
        // The point is already in world coordinates, so the conversion from user coordinates in
        // userToDisplay is not needed.
        const XrGePoint3d d = xredCurrentView().displayToWorld().inverse().transform(world);
        const auto hit = nearestHit(*set, d.x, d.y);
        // With no subentity types set through xredSSSetSubentTypes the answer is false even over a
        // hit. The outputs are then untouched.
        if (!hit || pickState().subentTypes.empty()) return false;
        entity = hit->entity;
        subent = hit->part;
        return true;
    });
}

short xredGetKeyState(int virtualKey) {
    return xred::guarded(short(0), [&] {
        // Only Ctrl and Shift are mapped; another key gives 0 without asking for the key state.
        const unsigned flag = virtualKey == VK_CONTROL ? MK_CONTROL : virtualKey == VK_SHIFT ? MK_SHIFT : 0;
        if (!flag) return short(0);
        // 0x8000 is the high bit that GetKeyState sets for a pressed key. As a short it is
        // negative, so tests by sign and by mask both work.
        return (xruser::askKeys(L"key state") & flag) ? short(0x8000) : short(0);
    });
}
