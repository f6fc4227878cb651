/*
 * Writes and reads colours, points, vectors and the shared entity properties as plain runs of
 * values, with no tags or lengths between them. Each reader must therefore take the values in the
 * order the writer put them. Colours and entities are read into locals first and then passed
 * through the class's setters, and a failed read or a refused value both come back as false.
 */
#include "xrdb_file_fields.h"

#include <string>

namespace {
bool ok(Xr::ErrorStatus es) { return es == Xr::eOk; }
}  // namespace

// Colours: the packed value and the two names.
void xrdbWriteColor(XrDbFileWriter& out, const XrCmColor& c) {
    out.u32(c.color());
    out.text(c.colorName());
    out.text(c.bookName());
}

bool xrdbReadColor(XrDbFileReader& in, XrCmColor& c) {
    std::uint32_t packed;
    std::wstring name, book;
    if (!in.u32(packed) || !in.text(name) || !in.text(book)) return false;
    return c.setColor(packed) == Xr::eOk && c.setNames(name.c_str(), book.c_str()) == Xr::eOk;
}

void xrdbWritePoint(XrDbFileWriter& out, double x, double y, double z) {
    out.f64(x);
    out.f64(y);
    out.f64(z);
}

// Components go straight into p, so when y fails x has already been replaced.
bool xrdbReadPoint(XrDbFileReader& in, XrGePoint3d& p) { return in.f64(p.x) && in.f64(p.y) && in.f64(p.z); }
bool xrdbReadVector(XrDbFileReader& in, XrGeVector3d& v) { return in.f64(v.x) && in.f64(v.y) && in.f64(v.z); }

void xrdbWriteEntity(XrDbFileWriter& out, const XrDbEntity& e) {
    out.text(e.layer());
    xrdbWriteColor(out, e.color());
    out.text(e.linetype());
    out.f64(e.linetypeScale());
    out.boolean(e.visible());
    out.i32(e.lineWeight());
    out.text(e.plotStyleName());
    out.text(e.material());
    out.text(e.transparency());
}

bool xrdbReadEntity(XrDbFileReader& in, XrDbEntity& e) {
    std::wstring layer, linetype, plotStyle, material, transparency;
    XrCmColor color;
    double scale;
    bool visible;
    std::int32_t weight;
    // All nine values are read before e is touched, so data that ends early leaves the entity as
    // it was.
    if (!in.text(layer) || !xrdbReadColor(in, color) || !in.text(linetype) || !in.f64(scale) || !in.boolean(visible) ||
        !in.i32(weight) || !in.text(plotStyle) || !in.text(material) || !in.text(transparency))
        return false;
    // The chain stops at the first refusal with the earlier setters already applied, so on false
    // the caller should drop the entity, as readCamera does.
    return ok(e.setLayer(layer.c_str())) && ok(e.setColor(color)) && ok(e.setLinetype(linetype.c_str())) &&
           ok(e.setLinetypeScale(scale)) && ok(e.setVisibility(visible)) && ok(e.setLineWeight(weight)) &&
           ok(e.setPlotStyleName(plotStyle.c_str())) && ok(e.setMaterial(material.c_str())) &&
           ok(e.setTransparency(transparency.c_str()));
}

