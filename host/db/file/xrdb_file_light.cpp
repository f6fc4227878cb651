// Lights in drawing files: the entity's properties, then every field of the light.
#include <memory>
#include <string>

#include "db/lights/XrDbLight.h"
#include "xrdb_file_fields.h"
#include "xrdb_file_kinds.h"

namespace {

// Lets the setters be chained with &&, so the first refusal stops the rest.
bool isOk(Xr::ErrorStatus es) { return es == Xr::eOk; }

// The order of these calls is the layout: no field carries a tag, so readLightFields has to take
// the same types in the same order. A field added or moved on one side alone would shift
// everything after it.
void writeLight(const XrDbObject& obj, XrDbFileWriter& out) {
    const auto& l = static_cast<const XrDbLight&>(obj);
    xrdbWriteEntity(out, l);
    out.text(l.name());
    out.i32(l.lightType());
    out.boolean(l.isOn());
    out.boolean(l.isPlottable());
    xrdbWriteColor(out, l.lightColor());
    out.f64(l.intensity());
    const XrGiLightAttenuation& a = l.lightAttenuation();
    out.i32(a.attenuationType());
    out.boolean(a.useLimits());
    out.f64(a.startLimit());
    out.f64(a.endLimit());
    xrdbWritePoint(out, l.position().x, l.position().y, l.position().z);
    xrdbWritePoint(out, l.targetLocation().x, l.targetLocation().y, l.targetLocation().z);
    out.f64(l.hotspot());
    out.f64(l.falloff());
    out.boolean(l.hasTarget());
    out.i32(l.glyphDisplay());
    // The ten shadow fields from here are the ones readShadow takes back, in this order.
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
    // The colour goes out through the point writer and comes back as three separate f64 reads, red
    // first.
    xrdbWritePoint(out, l.lampColorRGB().red, l.lampColorRGB().green, l.lampColorRGB().blue);
    out.text(l.webFile());
    xrdbWritePoint(out, l.webRotation().x, l.webRotation().y, l.webRotation().z);
    out.f64(l.illuminanceDistance());
}

// All ten values are read into locals before the first setter runs, so data that ends early leaves
// `s` untouched. After that a value its setter refuses makes the result false, which refuses the
// whole light.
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

// Works in two stages: the entity's properties go straight into the light, the remaining fields
// into locals, and only when all of them have been read are the setters called. The first setter
// that refuses its value ends the chain with false, and readLight then deletes the half-filled
// light.
bool readLightFields(XrDbFileReader& in, XrDbLight& l) {
    if (!xrdbReadEntity(in, l)) return false;
    std::wstring name, web;
    std::int32_t type, attType, glyph, method, lampType, preset;
    bool on, plottable, useLimits, hasTarget;
    XrCmColor color;
    double intensity, start, end, hotspot, falloff, physical, temp, distance;
    XrGePoint3d position, target;
    XrGiShadowParameters shadow;
    XrGiColorRGB rgb;
    XrGeVector3d rotation;
    // The plain locals have no starting values, so they may be used only after this whole chain
    // has succeeded.
    if (!in.text(name) || !in.i32(type) || !in.boolean(on) || !in.boolean(plottable) || !xrdbReadColor(in, color) ||
        !in.f64(intensity) || !in.i32(attType) || !in.boolean(useLimits) || !in.f64(start) || !in.f64(end) ||
        !xrdbReadPoint(in, position) || !xrdbReadPoint(in, target) || !in.f64(hotspot) || !in.f64(falloff) ||
        !in.boolean(hasTarget) || !in.i32(glyph) || !readShadow(in, shadow) || !in.f64(physical) ||
        !in.i32(method) || !in.i32(lampType) || !in.f64(temp) || !in.i32(preset) || !in.f64(rgb.red) ||
        !in.f64(rgb.green) || !in.f64(rgb.blue) || !in.text(web) || !xrdbReadVector(in, rotation) || !in.f64(distance))
        return false;
    // In the chain below the position is set twice. With position and target both at (5,0,0), the
    // light first goes to (6,0,0), takes its target at (5,0,0) and then moves back to (5,0,0).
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

// The unique_ptr owns the light until every field is accepted; a refused one is deleted and null
// returned. The list of handles is left alone, as a light adds none.
XrDbObject* readLight(XrDbFileReader& in, std::vector<std::uint64_t>&) {
    std::unique_ptr<XrDbLight> light(new XrDbLight);
    return readLightFields(in, *light) ? light.release() : nullptr;
}

}  // namespace

// The name is what xrdbFileKindNamed compares, so under a changed name files holding the old one
// would no longer find this entry. The last member is null because there are no handles to link.
extern const XrDbFileKind xrdbFileLightKind = {L"dbLight", &XrDbLight::desc, writeLight, readLight, nullptr};
