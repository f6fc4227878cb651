/*
 * Runs a drag as a single pass: the sampler supplies input, update applies it, and a non-null
 * entity counts as one draw in a process-wide counter. Samplers can get their input from the
 * acquirePoint overloads, which turn the scripted user's answer into a drag status. The direction
 * helpers ask for points the same way but need no jig.
 */
#include "XrEdJig.h"

#include "XrEdUser.h"
#include "db/objects/XrDbObject.h"
#include "ed_boundary.h"

namespace {

int g_draws = 0;

// The point is written only for a point answer; on Enter or cancel the caller's value stays as it
// was.
XrEdJig::DragStatus fromAnswer(const XrEdPointResult& got, XrGePoint3d& point) {
    switch (got.status) {
    case XrEdPointResult::kPoint: point = got.point; return XrEdJig::kNormal;
    case XrEdPointResult::kEnter: return XrEdJig::kNull;
    default: return XrEdJig::kCancel;
    }
}

constexpr const wchar_t* kFromPrompt = L"\nSpecify light direction FROM: ";
constexpr const wchar_t* kToPrompt = L"\nSpecify light direction TO: ";

bool askTo(const XrGePoint3d& from, XrGeVector3d& direction, XrGePoint3d& to) {
    const XrEdPointResult got = xruser::askPoint(kToPrompt, &from);
    if (got.status != XrEdPointResult::kPoint) return false;
    // Coinciding points would give a zero-length vector, so they fail before either output is
    // written.
    if (got.point.isEqualTo(from)) return false;  // no direction
    to = got.point;
    direction = to - from;
    return true;
}

}  // namespace

XrEdJig::XrEdJig() = default;
XrEdJig::~XrEdJig() = default;

const XrRxClass* XrEdJig::desc() {
    static const XrRxClass cls(L"XrEdJig", XrRxObject::desc());
    return &cls;
}
const XrRxClass* XrEdJig::isA() const { return desc(); }

XrEdJig::DragStatus XrEdJig::drag() {
    return xred::guarded(kCancel, [&] {
        const DragStatus sampled = sampler();
        // Only kNull is passed on as it is; every other status that is not kNormal or kNoChange
        // becomes kCancel, and update is not called.
        if (sampled != kNormal && sampled != kNoChange) return sampled == kNull ? kNull : kCancel;
        // The user clicked: the last sampled input stands.
        if (!update()) return kCancel;
        // A jig without an entity still finishes with kNormal, but no draw is counted.
        if (entity()) ++g_draws;
        return kNormal;
    });
}

XrEdJig::DragStatus XrEdJig::acquirePoint(XrGePoint3d& point) {
    return xred::guarded(kCancel, [&] { return fromAnswer(xruser::askPoint(prompt_.c_str()), point); });
}

XrEdJig::DragStatus XrEdJig::acquirePoint(XrGePoint3d& point, const XrGePoint3d& base) {
    return xred::guarded(kCancel, [&] { return fromAnswer(xruser::askPoint(prompt_.c_str(), &base), point); });
}

int xredJigDrawCount() { return g_draws; }

namespace JigUtil {

bool GetVectorDirection(XrGeVector3d& direction, XrGePoint3d& from, XrGePoint3d& to) {
    return xred::guarded(false, [&] {
        const XrEdPointResult got = xruser::askPoint(kFromPrompt);
        if (got.status != XrEdPointResult::kPoint) return false;
        XrGeVector3d d;
        XrGePoint3d end;
        if (!askTo(got.point, d, end)) return false;
        // The outputs are set only after both prompts succeed, so a cancelled second prompt leaves
        // all three untouched. From (1,0,0) to (1,2,0) gives the direction (0,2,0), which is not
        // normalized.
        from = got.point, to = end, direction = d;
        return true;
    });
}

bool GetVectorDirection(const XrGePoint3d& from, XrGeVector3d& direction, XrGePoint3d& to) {
    return xred::guarded(false, [&] { return askTo(from, direction, to); });
}

}  // namespace JigUtil
