// View records in drawing files: the name and every value of the view.
#include <memory>
#include <string>

#include "db/cameras/XrDbViewTableRecord.h"
#include "xrdb_file_fields.h"
#include "xrdb_file_kinds.h"

namespace {
bool isOk(Xr::ErrorStatus es) { return es == Xr::eOk; }
}  // namespace

// The fields go out bare, in the order `xrdbReadView` takes them, so a field added or moved here
// must change there too.
void xrdbWriteView(XrDbFileWriter& out, const XrDbViewTableRecord& r) {
    out.text(r.getName());
    xrdbWritePoint(out, r.target().x, r.target().y, r.target().z);
    xrdbWritePoint(out, r.viewDirection().x, r.viewDirection().y, r.viewDirection().z);
    out.f64(r.lensLength());
    out.f64(r.height());
    out.f64(r.width());
    out.f64(r.viewTwist());
    out.boolean(r.isCameraPlottable());
    out.f64(r.frontClipDistance());
    out.f64(r.backClipDistance());
    out.boolean(r.frontClipEnabled());
    out.boolean(r.backClipEnabled());
    out.boolean(r.frontClipAtEye());
    out.boolean(r.perspectiveEnabled());
}

// Everything is read into locals before the record is touched, so a stream that ends early leaves
// `r` as it was. A value refused by a setter stops the chain, with the earlier ones already set.
bool xrdbReadView(XrDbFileReader& in, XrDbViewTableRecord& r) {
    std::wstring name;
    XrGePoint3d target;
    XrGeVector3d direction;
    double lens, height, width, twist, front, back;
    bool plottable, frontOn, backOn, atEye, perspective;
    if (!in.text(name) || !xrdbReadPoint(in, target) || !xrdbReadVector(in, direction) || !in.f64(lens) ||
        !in.f64(height) || !in.f64(width) || !in.f64(twist) || !in.boolean(plottable) || !in.f64(front) ||
        !in.f64(back) || !in.boolean(frontOn) || !in.boolean(backOn) || !in.boolean(atEye) || !in.boolean(perspective))
        return false;
    // An empty name is not passed to `setName`; the record then keeps the name it has. Other
    // values go through the public setters, so a filed view meets the same checks as one set by a
    // caller.
    return (name.empty() || isOk(r.setName(name.c_str()))) && isOk(r.setTarget(target)) &&
           isOk(r.setViewDirection(direction)) && isOk(r.setLensLength(lens)) && isOk(r.setHeight(height)) &&
           isOk(r.setWidth(width)) && isOk(r.setViewTwist(twist)) && isOk(r.setIsCameraPlottable(plottable)) &&
           isOk(r.setFrontClipDistance(front)) && isOk(r.setBackClipDistance(back)) &&
           isOk(r.setFrontClipEnabled(frontOn)) && isOk(r.setBackClipEnabled(backOn)) &&
           isOk(r.setFrontClipAtEye(atEye)) && isOk(r.setPerspectiveEnabled(perspective));
}

namespace {

void writeRecord(const XrDbObject& obj, XrDbFileWriter& out) { xrdbWriteView(out, static_cast<const XrDbViewTableRecord&>(obj)); }

// The second parameter stays unused because a view refers to no other object. On failure the
// half-filled record is freed here; on success the caller owns it.
XrDbObject* readRecord(XrDbFileReader& in, std::vector<std::uint64_t>&) {
    std::unique_ptr<XrDbViewTableRecord> record(new XrDbViewTableRecord);
    return xrdbReadView(in, *record) ? record.release() : nullptr;
}

}  // namespace

// The last slot is null, as there are no handles to turn into ids.
extern const XrDbFileKind xrdbFileViewRecordKind = {L"XrDbViewTableRecord", &XrDbViewTableRecord::desc, writeRecord,
                                                    readRecord, nullptr};
