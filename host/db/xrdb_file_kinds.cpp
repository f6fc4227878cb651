#include "xrdb_file_kinds.h"

#include <array>
#include <set>

#include "XrDbDatabase.h"
#include "XrDbLight.h"
#include "xrdb_database_filing.h"

namespace {

// Colours: the packed value and the two names.
void writeColor(XrDbFileWriter& out, const XrCmColor& c) {
    out.u32(c.color());
    out.text(c.colorName());
    out.text(c.bookName());
}

bool readColor(XrDbFileReader& in, XrCmColor& c) {
    std::uint32_t packed;
    std::wstring name, book;
    if (!in.u32(packed) || !in.text(name) || !in.text(book)) return false;
    return c.setColor(packed) == Xr::eOk && c.setNames(name.c_str(), book.c_str()) == Xr::eOk;
}

void writePoint(XrDbFileWriter& out, double x, double y, double z) {
    out.f64(x);
    out.f64(y);
    out.f64(z);
}

bool readPoint(XrDbFileReader& in, XrGePoint3d& p) { return in.f64(p.x) && in.f64(p.y) && in.f64(p.z); }
bool readVector(XrDbFileReader& in, XrGeVector3d& v) { return in.f64(v.x) && in.f64(v.y) && in.f64(v.z); }

bool isOk(Xr::ErrorStatus es) { return es == Xr::eOk; }

// What every entity shares; highlighting is how it is shown now, not kept.
void writeEntity(const XrDbEntity& e, XrDbFileWriter& out) {
    out.text(e.layer());
    writeColor(out, e.color());
    out.text(e.linetype());
    out.f64(e.linetypeScale());
    out.boolean(e.visible());
    out.i32(e.lineWeight());
    out.text(e.plotStyleName());
    out.text(e.material());
    out.text(e.transparency());
}

bool readEntity(XrDbFileReader& in, XrDbEntity& e) {
    std::wstring layer, linetype, plotStyle, material, transparency;
    XrCmColor color;
    double scale;
    bool visible;
    std::int32_t weight;
    if (!in.text(layer) || !readColor(in, color) || !in.text(linetype) || !in.f64(scale) || !in.boolean(visible) ||
        !in.i32(weight) || !in.text(plotStyle) || !in.text(material) || !in.text(transparency))
        return false;
    return isOk(e.setLayer(layer.c_str())) && isOk(e.setColor(color)) && isOk(e.setLinetype(linetype.c_str())) &&
           isOk(e.setLinetypeScale(scale)) && isOk(e.setVisibility(visible)) && isOk(e.setLineWeight(weight)) &&
           isOk(e.setPlotStyleName(plotStyle.c_str())) && isOk(e.setMaterial(material.c_str())) &&
           isOk(e.setTransparency(transparency.c_str()));
}

// Block table records: the name and the entities in order.
void writeBlock(const XrDbObject& obj, XrDbFileWriter& out) {
    const auto& record = static_cast<const XrDbBlockTableRecord&>(obj);
    out.text(record.name());
    out.u32(static_cast<std::uint32_t>(record.entityIds().size()));
    for (XrDbObjectId id : record.entityIds()) out.u64(id.handle());
}

XrDbObject* readBlock(XrDbFileReader& in, std::vector<std::uint64_t>& refs) {
    std::wstring name;
    std::uint32_t count;
    if (!in.text(name) || !in.u32(count) || count > in.left() / 8) return nullptr;
    refs.resize(count);
    for (auto& h : refs) in.u64(h);
    auto* record = new XrDbBlockTableRecord;
    record->setName(name.c_str());
    return record;
}

// Each entity listed is one this record owns, and listed once.
Xr::ErrorStatus linkBlock(XrDbObject& obj, const std::vector<XrDbObjectId>& ids) {
    auto& record = static_cast<XrDbBlockTableRecord&>(obj);
    std::set<XrDbObjectId> seen;
    for (XrDbObjectId id : ids) {
        XrDbObject* target = nullptr;
        if (xrdbOpenObject(target, id, XrDb::kForNotify, true) != Xr::eOk) return Xr::eDwgObjectImproperlyRead;
        const bool fits = target->isKindOf(XrDbEntity::desc()) && target->ownerId() == obj.objectId();
        target->close();
        if (!fits || !seen.insert(id).second) return Xr::eDwgObjectImproperlyRead;
    }
    std::vector<XrDbObjectId> list(ids);
    XrDbDatabaseFiling::setEntities(record, list);
    return Xr::eOk;
}

void writeLight(const XrDbObject& obj, XrDbFileWriter& out) {
    const auto& l = static_cast<const XrDbLight&>(obj);
    writeEntity(l, out);
    out.text(l.name());
    out.i32(l.lightType());
    out.boolean(l.isOn());
    out.boolean(l.isPlottable());
    writeColor(out, l.lightColor());
    out.f64(l.intensity());
    const XrGiLightAttenuation& a = l.lightAttenuation();
    out.i32(a.attenuationType());
    out.boolean(a.useLimits());
    out.f64(a.startLimit());
    out.f64(a.endLimit());
    writePoint(out, l.position().x, l.position().y, l.position().z);
    writePoint(out, l.targetLocation().x, l.targetLocation().y, l.targetLocation().z);
    out.f64(l.hotspot());
    out.f64(l.falloff());
    out.boolean(l.hasTarget());
    out.i32(l.glyphDisplay());
    const XrGiShadowParameters& s = l.shadowParameters();
    out.boolean(s.shadowsOn());
    out.i32(s.shadowType());
    out.u16(s.shadowMapSize());
    out.u8(s.shadowMapSoftness());
    out.u16(s.shadowSamples());
    out.boolean(s.shapeVisibility());
    out.i32(s.extendedLightShape());
    out.f64(s.extendedLightRadius());
    out.f64(s.extendedLightLength());
    out.f64(s.extendedLightWidth());
    out.f64(l.physicalIntensity());
    out.i32(l.physicalIntensityMethod());
    out.i32(l.lampColorType());
    out.f64(l.lampColorTemp());
    out.i32(l.lampColorPreset());
    writePoint(out, l.lampColorRGB().red, l.lampColorRGB().green, l.lampColorRGB().blue);
    out.text(l.webFile());
    writePoint(out, l.webRotation().x, l.webRotation().y, l.webRotation().z);
    out.f64(l.illuminanceDistance());
}

bool readShadow(XrDbFileReader& in, XrGiShadowParameters& s) {
    bool on, visible;
    std::int32_t type, shape;
    std::uint16_t size, samples;
    std::uint8_t softness;
    double radius, length, width;
    if (!in.boolean(on) || !in.i32(type) || !in.u16(size) || !in.u8(softness) || !in.u16(samples) ||
        !in.boolean(visible) || !in.i32(shape) || !in.f64(radius) || !in.f64(length) || !in.f64(width))
        return false;
    s.setShadowsOn(on);
    s.setShapeVisibility(visible);
    return s.setShadowType(type) && s.setShadowMapSize(size) && s.setShadowMapSoftness(softness) &&
           s.setShadowSamples(samples) && s.setExtendedLightShape(shape) && s.setExtendedLightRadius(radius) &&
           s.setExtendedLightLength(length) && s.setExtendedLightWidth(width);
}

bool readLightFields(XrDbFileReader& in, XrDbLight& l) {
    if (!readEntity(in, l)) return false;
    std::wstring name, web;
    std::int32_t type, attType, glyph, method, lampType, preset;
    bool on, plottable, useLimits, hasTarget;
    XrCmColor color;
    double intensity, start, end, hotspot, falloff, physical, temp, distance;
    XrGePoint3d position, target;
    XrGiShadowParameters shadow;
    XrGiColorRGB rgb;
    XrGeVector3d rotation;
    if (!in.text(name) || !in.i32(type) || !in.boolean(on) || !in.boolean(plottable) || !readColor(in, color) ||
        !in.f64(intensity) || !in.i32(attType) || !in.boolean(useLimits) || !in.f64(start) || !in.f64(end) ||
        !readPoint(in, position) || !readPoint(in, target) || !in.f64(hotspot) || !in.f64(falloff) ||
        !in.boolean(hasTarget) || !in.i32(glyph) || !readShadow(in, shadow) || !in.f64(physical) ||
        !in.i32(method) || !in.i32(lampType) || !in.f64(temp) || !in.i32(preset) || !in.f64(rgb.red) ||
        !in.f64(rgb.green) || !in.f64(rgb.blue) || !in.text(web) || !readVector(in, rotation) || !in.f64(distance))
        return false;
    XrGiLightAttenuation attenuation(attType, useLimits, start, end);
    // A light without a name is one appended before it was named; the target is taken while
    // the light stands off it, since a moved light may have come to rest on its target.
    return (name.empty() || isOk(l.setName(name.c_str()))) && isOk(l.setLightType(type)) && isOk(l.setOn(on)) &&
           isOk(l.setPlottable(plottable)) && isOk(l.setLightColor(color)) && isOk(l.setIntensity(intensity)) &&
           isOk(l.setLightAttenuation(attenuation)) &&
           isOk(l.setPosition(target + XrGeVector3d(1.0, 0.0, 0.0))) && isOk(l.setTargetLocation(target)) &&
           isOk(l.setPosition(position)) && isOk(l.setHotspotAndFalloff(hotspot, falloff)) &&
           isOk(l.setHasTarget(hasTarget)) && isOk(l.setGlyphDisplay(glyph)) && isOk(l.setShadowParameters(shadow)) &&
           isOk(l.setPhysicalIntensity(physical)) && isOk(l.setPhysicalIntensityMethod(method)) &&
           isOk(l.setLampColorType(lampType)) && isOk(l.setLampColorTemp(temp)) &&
           isOk(l.setLampColorPreset(preset)) && isOk(l.setLampColorRGB(rgb)) && isOk(l.setWebFile(web.c_str())) &&
           isOk(l.setWebRotation(rotation)) && isOk(l.setIlluminanceDistance(distance));
}

XrDbObject* readLight(XrDbFileReader& in, std::vector<std::uint64_t>&) {
    std::unique_ptr<XrDbLight> light(new XrDbLight);
    return readLightFields(in, *light) ? light.release() : nullptr;
}

// One entry per kind; see xrdb_file_format.h.
const XrDbFileKind kKinds[] = {
    {L"XrDbBlockTableRecord", &XrDbBlockTableRecord::desc, writeBlock, readBlock, linkBlock},
    {L"dbLight", &XrDbLight::desc, writeLight, readLight, nullptr},
};

// Data any object may carry, one entry each (none yet).
constexpr std::array<XrDbFilePart, 0> kParts{};

}  // namespace

const XrDbFileKind* xrdbFileKindOf(const XrDbObject& obj) {
    for (const XrDbFileKind& kind : kKinds)
        if (obj.isA() == kind.desc()) return &kind;
    return nullptr;
}

const XrDbFileKind* xrdbFileKindNamed(const std::wstring& name) {
    for (const XrDbFileKind& kind : kKinds)
        if (name == kind.name) return &kind;
    return nullptr;
}

std::span<const XrDbFilePart> xrdbFileParts() { return {kParts.data(), kParts.size()}; }

const XrDbFilePart* xrdbFilePartNamed(const std::wstring& name) {
    for (const XrDbFilePart& part : kParts)
        if (name == part.name) return &part;
    return nullptr;
}
