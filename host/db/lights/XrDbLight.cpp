/*
 * Keeps a light's settings and guards changes to them: a setter first asks for write access, then
 * makes the checks its value needs, and stores last. The aim is held as two points, position and
 * target, with no direction stored, so moving either one turns the light. Renaming also involves
 * the database when the light is in one, because names must not clash there.
 */
#include "XrDbLight.h"

#include <cmath>
#include <numbers>

#include "db/database/XrDbDatabase.h"
#include "db/names/xrdb_names.h"
#include "db/objects/xrdb_assign.h"

namespace {

// NaN fails the comparison and infinity fails `isfinite`, so neither can be stored.
bool isNonNegative(double v) { return v >= 0.0 && std::isfinite(v); }
bool isPositive(double v) { return v > 0.0 && std::isfinite(v); }
// Radians from 0 to pi, both ends included. NaN fails both comparisons, and infinity the upper
// one.
bool isAngle(double a) { return a >= 0.0 && a <= std::numbers::pi; }

// `setLightType` accepts just these values, so a new type has to be added here as well.
constexpr int kLightTypes[] = {XrDbLight::kDistantLight, XrDbLight::kPointLight, XrDbLight::kSpotLight,
                               XrDbLight::kWebLight};

// Half the edge of the box that stands for a light's glyph in extents.
constexpr double kGlyphHalfSize = 0.5;

}  // namespace

XrDbLight::XrDbLight() = default;

const XrRxClass* XrDbLight::desc() {
    // Made on the first call and then shared, so the address is the same each time and classes can
    // be compared by pointer.
    static const XrRxClass cls(L"dbLight", XrDbEntity::desc());
    return &cls;
}
const XrRxClass* XrDbLight::isA() const { return desc(); }

Xr::ErrorStatus XrDbLight::setName(const wchar_t* name) {
    if (!assertWriteEnabled()) return Xr::eNotOpenForWrite;
    if (Xr::ErrorStatus es = xrdbCheckName(name); es != Xr::eOk) return es;
    // Uniqueness is a rule of a drawing: a light held by its maker is checked when renamed
    // inside one, not when it is appended.
    XrDbDatabase* db = database();
    if (!db) return xrdbAssign(name_, name);
    const XrDbObjectId other = db->lightNamed(name);
    // Finding the light itself under the name is no clash, so setting its present name again is
    // allowed.
    if (!other.isNull() && other != objectId()) return Xr::eDuplicateRecordName;
    std::wstring taken;
    // The new name is built aside first, so a failed assignment leaves `name_` as it was.
    if (Xr::ErrorStatus es = xrdbAssign(taken, name); es != Xr::eOk) return es;
    name_.swap(taken);  // `taken` now holds the old name
    // The database is told while `name_` already holds the new name, and gets the old one beside
    // it. Renaming A to B calls it with B in the light and A in `taken`; if it refuses, the second
    // swap puts A back.
    if (Xr::ErrorStatus es = db->lightRenamed(this, taken); es != Xr::eOk) {
        name_.swap(taken);
        return es;
    }
    return Xr::eOk;
}

Xr::ErrorStatus XrDbLight::setLightType(int type) {
    if (!assertWriteEnabled()) return Xr::eNotOpenForWrite;
    for (int known : kLightTypes)
        if (type == known) {
            type_ = type;
            return Xr::eOk;
        }
    return Xr::eInvalidInput;
}

Xr::ErrorStatus XrDbLight::setOn(bool on) {
    if (!assertWriteEnabled()) return Xr::eNotOpenForWrite;
    on_ = on;
    return Xr::eOk;
}

Xr::ErrorStatus XrDbLight::setPlottable(bool plot) {
    if (!assertWriteEnabled()) return Xr::eNotOpenForWrite;
    plottable_ = plot;
    return Xr::eOk;
}

Xr::ErrorStatus XrDbLight::setLightColor(const XrCmColor& color) {
    if (!assertWriteEnabled()) return Xr::eNotOpenForWrite;
    return xrdbAssign(lightColor_, color);
}

Xr::ErrorStatus XrDbLight::setIntensity(double intensity) {
    if (!assertWriteEnabled()) return Xr::eNotOpenForWrite;
    if (!isNonNegative(intensity)) return Xr::eInvalidInput;
    intensity_ = intensity;
    return Xr::eOk;
}

Xr::ErrorStatus XrDbLight::setLightAttenuation(const XrGiLightAttenuation& attenuation) {
    if (!assertWriteEnabled()) return Xr::eNotOpenForWrite;
    if (!std::isfinite(attenuation.startLimit()) || !std::isfinite(attenuation.endLimit())) return Xr::eInvalidInput;
    attenuation_ = attenuation;
    return Xr::eOk;
}

Xr::ErrorStatus XrDbLight::setPosition(const XrGePoint3d& position) {
    // Not checked against the target: callers that care compare before they move the light.
    if (!assertWriteEnabled()) return Xr::eNotOpenForWrite;
    if (!position.isFinite()) return Xr::eInvalidInput;
    position_ = position;
    return Xr::eOk;
}

Xr::ErrorStatus XrDbLight::setTargetLocation(const XrGePoint3d& target) {
    if (!assertWriteEnabled()) return Xr::eNotOpenForWrite;
    if (!target.isFinite()) return Xr::eInvalidInput;
    // The test uses the position held now, so when both points move, set the position first. For a
    // light at (0,0,0) going to (5,0,0) and aimed at (0,0,0), setting the target first would be
    // refused.
    if (target.isEqualTo(position_)) return Xr::eInvalidInput;  // no direction to aim along
    target_ = target;
    return Xr::eOk;
}

Xr::ErrorStatus XrDbLight::setLightDirection(const XrGeVector3d& direction) {
    if (!assertWriteEnabled()) return Xr::eNotOpenForWrite;
    if (direction.isZeroLength()) return Xr::eInvalidInput;
    // The direction is kept as a target at its full length: from (1,2,3), direction (0,0,-5) gives
    // target (1,2,-2). A later `setPosition` leaves that target in place, so the direction
    // changes.
    const XrGePoint3d target = position_ + direction;
    // The sum can overflow, or a short direction can vanish in rounding: in doubles 1e17 + 1 is
    // 1e17 again.
    if (!target.isFinite() || target.isEqualTo(position_)) return Xr::eInvalidInput;
    target_ = target;
    return Xr::eOk;
}

Xr::ErrorStatus XrDbLight::setHotspotAndFalloff(double hotspot, double falloff) {
    if (!assertWriteEnabled()) return Xr::eNotOpenForWrite;
    // The two angles are set together because each limits the other: 0.5 with 0.8 passes, 0.8 with
    // 0.5 is refused, and equal angles are allowed.
    if (!isAngle(hotspot) || !isAngle(falloff) || hotspot > falloff) return Xr::eInvalidInput;
    hotspot_ = hotspot;
    falloff_ = falloff;
    return Xr::eOk;
}

Xr::ErrorStatus XrDbLight::setHasTarget(bool on) {
    if (!assertWriteEnabled()) return Xr::eNotOpenForWrite;
    // Only the flag changes; the target point stays and is found again when the flag is turned
    // back on.
    hasTarget_ = on;
    return Xr::eOk;
}

Xr::ErrorStatus XrDbLight::setGlyphDisplay(int display) {
    if (!assertWriteEnabled()) return Xr::eNotOpenForWrite;
    // A range test, so the display constants must stay consecutive between these two.
    if (display < kGlyphDisplayAuto || display > kGlyphDisplayOff) return Xr::eInvalidInput;
    glyphDisplay_ = display;
    return Xr::eOk;
}

Xr::ErrorStatus XrDbLight::setShadowParameters(const XrGiShadowParameters& params) {
    if (!assertWriteEnabled()) return Xr::eNotOpenForWrite;
    shadow_ = params;
    return Xr::eOk;
}

Xr::ErrorStatus XrDbLight::setPhysicalIntensity(double value) {
    if (!assertWriteEnabled()) return Xr::eNotOpenForWrite;
    if (!isNonNegative(value)) return Xr::eInvalidInput;
    physicalIntensity_ = value;
    return Xr::eOk;
}

Xr::ErrorStatus XrDbLight::setPhysicalIntensityMethod(int method) {
    if (!assertWriteEnabled()) return Xr::eNotOpenForWrite;
    intensityMethod_ = method;
    return Xr::eOk;
}

Xr::ErrorStatus XrDbLight::setLampColorType(int type) {
    if (!assertWriteEnabled()) return Xr::eNotOpenForWrite;
    lampColorType_ = type;
    return Xr::eOk;
}

Xr::ErrorStatus XrDbLight::setLampColorTemp(double kelvin) {
    if (!assertWriteEnabled()) return Xr::eNotOpenForWrite;
    // Zero is refused here, unlike for the intensities.
    if (!isPositive(kelvin)) return Xr::eInvalidInput;
    lampColorTemp_ = kelvin;
    return Xr::eOk;
}

Xr::ErrorStatus XrDbLight::setLampColorPreset(int preset) {
    if (!assertWriteEnabled()) return Xr::eNotOpenForWrite;
    lampColorPreset_ = preset;
    return Xr::eOk;
}

Xr::ErrorStatus XrDbLight::setLampColorRGB(const XrGiColorRGB& rgb) {
    if (!assertWriteEnabled()) return Xr::eNotOpenForWrite;
    if (!std::isfinite(rgb.red) || !std::isfinite(rgb.green) || !std::isfinite(rgb.blue)) return Xr::eInvalidInput;
    lampRGB_ = rgb;
    return Xr::eOk;
}

Xr::ErrorStatus XrDbLight::setWebFile(const wchar_t* path) {
    if (!assertWriteEnabled()) return Xr::eNotOpenForWrite;
    // A null path clears the file name. The file itself is not looked for here.
    return xrdbAssign(webFile_, path ? path : L"");
}

Xr::ErrorStatus XrDbLight::setWebRotation(const XrGeVector3d& degrees) {
    if (!assertWriteEnabled()) return Xr::eNotOpenForWrite;
    if (!degrees.isFinite()) return Xr::eInvalidInput;
    // Kept as given, with no wrapping to a full turn: 370 stays 370.
    webRotation_ = degrees;
    return Xr::eOk;
}

Xr::ErrorStatus XrDbLight::setIlluminanceDistance(double distance) {
    if (!assertWriteEnabled()) return Xr::eNotOpenForWrite;
    if (!isPositive(distance)) return Xr::eInvalidInput;
    illuminanceDistance_ = distance;
    return Xr::eOk;
}

Xr::ErrorStatus XrDbLight::transformBy(const XrGeMatrix3d& xform) {
    // The cone angles are the light's own; only the two points move.
    if (!assertWriteEnabled()) return Xr::eNotOpenForWrite;
    // Both points go through the same matrix, so the light still aims at the same spot of what
    // moved with it.
    position_ = xform.transform(position_);
    target_ = xform.transform(target_);
    return Xr::eOk;
}

Xr::ErrorStatus XrDbLight::getGeomExtents(XrGePoint3d& minPoint, XrGePoint3d& maxPoint) const {
    // The glyph is all that is drawn of a light, at its position; the target is not part of it.
    const XrGeVector3d half(kGlyphHalfSize, kGlyphHalfSize, kGlyphHalfSize);
    // A light at (2,3,4) gives (1.5,2.5,3.5) to (2.5,3.5,4.5), whatever its type or cone.
    minPoint = position_ - half;
    maxPoint = position_ + half;
    return Xr::eOk;
}

XrDbEntity* XrDbLight::clone() const {
    // The copy keeps the name: lights may share one until one of them is renamed.
    try {
        auto* copy = new XrDbLight(*this);
        // Highlighting belongs to the original on screen, so the copy starts without it.
        copy->setHighlight(false);
        return copy;
    } catch (...) {
        // No exception leaves this method: a failed copy, such as one out of memory, comes back as
        // null, which callers must test for.
        return nullptr;
    }
}
