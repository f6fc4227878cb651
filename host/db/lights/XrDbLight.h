// The light entity. Its rx class name is "dbLight", the name under which the automation
// class that wraps lights is registered. Every setter of a real value refuses NaN and
// infinities (eInvalidInput), also inside points, vectors, the attenuation and the lamp RGB.
#pragma once
#include <string>

#include "XrGiValues.h"
#include "db/objects/XrDbObject.h"

class XRDB_API XrDbLight : public XrDbEntity {
public:
    enum LightType { kDistantLight = 1, kPointLight = 2, kSpotLight = 3, kWebLight = 10 };
    enum GlyphDisplay { kGlyphDisplayAuto = 0, kGlyphDisplayOn = 1, kGlyphDisplayOff = 2 };
    enum PhysicalIntensityMethod { kPeakIntensity = 0, kFlux = 1, kIlluminance = 2 };
    enum LampColorType { kKelvin = 0, kPreset = 1 };

    XrDbLight();
    const XrRxClass* isA() const override;
    static const XrRxClass* desc();

    // The name is unique among the lights of a drawing, compared without case: a taken name
    // answers eDuplicateRecordName; an empty name or one with any of <>/\":;?*|,=` eInvalidName.
    const std::wstring& name() const { return name_; }
    Xr::ErrorStatus setName(const wchar_t* name);

    int lightType() const { return type_; }
    Xr::ErrorStatus setLightType(int type);  // 1, 2, 3 or 10
    bool isOn() const { return on_; }
    Xr::ErrorStatus setOn(bool on);
    bool isPlottable() const { return plottable_; }
    Xr::ErrorStatus setPlottable(bool plot);
    const XrCmColor& lightColor() const { return lightColor_; }
    Xr::ErrorStatus setLightColor(const XrCmColor& color);
    double intensity() const { return intensity_; }
    Xr::ErrorStatus setIntensity(double intensity);  // not negative
    const XrGiLightAttenuation& lightAttenuation() const { return attenuation_; }
    Xr::ErrorStatus setLightAttenuation(const XrGiLightAttenuation& attenuation);

    const XrGePoint3d& position() const { return position_; }
    Xr::ErrorStatus setPosition(const XrGePoint3d& position);
    const XrGePoint3d& targetLocation() const { return target_; }
    // eInvalidInput when the target coincides with the position (global tolerance).
    Xr::ErrorStatus setTargetLocation(const XrGePoint3d& target);
    // Where the light shines: from its position toward its target. Setting it aims the target
    // along `direction` from the position (the target's distance becomes the vector's length);
    // eInvalidInput for a zero vector.
    XrGeVector3d lightDirection() const { return target_ - position_; }
    Xr::ErrorStatus setLightDirection(const XrGeVector3d& direction);
    double hotspot() const { return hotspot_; }
    double falloff() const { return falloff_; }
    // Radians; both between 0 and pi, the hotspot not wider than the falloff.
    Xr::ErrorStatus setHotspotAndFalloff(double hotspot, double falloff);
    bool hasTarget() const { return hasTarget_; }
    Xr::ErrorStatus setHasTarget(bool on);
    int glyphDisplay() const { return glyphDisplay_; }
    Xr::ErrorStatus setGlyphDisplay(int display);  // 0, 1 or 2

    const XrGiShadowParameters& shadowParameters() const { return shadow_; }
    Xr::ErrorStatus setShadowParameters(const XrGiShadowParameters& params);

    // Photometric values.
    double physicalIntensity() const { return physicalIntensity_; }
    Xr::ErrorStatus setPhysicalIntensity(double value);
    int physicalIntensityMethod() const { return intensityMethod_; }
    Xr::ErrorStatus setPhysicalIntensityMethod(int method);
    int lampColorType() const { return lampColorType_; }
    Xr::ErrorStatus setLampColorType(int type);
    double lampColorTemp() const { return lampColorTemp_; }
    Xr::ErrorStatus setLampColorTemp(double kelvin);
    int lampColorPreset() const { return lampColorPreset_; }
    Xr::ErrorStatus setLampColorPreset(int preset);
    const XrGiColorRGB& lampColorRGB() const { return lampRGB_; }
    Xr::ErrorStatus setLampColorRGB(const XrGiColorRGB& rgb);
    const std::wstring& webFile() const { return webFile_; }
    Xr::ErrorStatus setWebFile(const wchar_t* path);
    const XrGeVector3d& webRotation() const { return webRotation_; }  // degrees
    Xr::ErrorStatus setWebRotation(const XrGeVector3d& degrees);
    double illuminanceDistance() const { return illuminanceDistance_; }
    Xr::ErrorStatus setIlluminanceDistance(double distance);

    Xr::ErrorStatus transformBy(const XrGeMatrix3d& xform) override;
    Xr::ErrorStatus getGeomExtents(XrGePoint3d& minPoint, XrGePoint3d& maxPoint) const override;
    XrDbEntity* clone() const override;

private:
    std::wstring name_;
    int type_ = kPointLight;
    bool on_ = true;
    bool plottable_ = false;
    XrCmColor lightColor_;
    double intensity_ = 1.0;
    XrGiLightAttenuation attenuation_;
    XrGePoint3d position_;
    XrGePoint3d target_{0, 0, -10};
    double hotspot_ = 0.767944870877505;  // 44 degrees
    double falloff_ = 0.872664625997165;  // 50 degrees
    bool hasTarget_ = false;
    int glyphDisplay_ = kGlyphDisplayAuto;
    XrGiShadowParameters shadow_;
    double physicalIntensity_ = 1500.0;
    int intensityMethod_ = kPeakIntensity;
    int lampColorType_ = kKelvin;
    double lampColorTemp_ = 3600.0;
    int lampColorPreset_ = 0;
    XrGiColorRGB lampRGB_;
    std::wstring webFile_;
    XrGeVector3d webRotation_;
    double illuminanceDistance_ = 1.0;
};
