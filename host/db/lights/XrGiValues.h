// Graphics values a light keeps: attenuation, shadow parameters and an RGB colour of doubles.
#pragma once
#include <cmath>
#include <cstdint>

class XrGiLightAttenuation {
public:
    enum AttenuationType { kNone = 0, kInverseLinear = 1, kInverseSquare = 2 };
    XrGiLightAttenuation() = default;
    XrGiLightAttenuation(int type, bool useLimits, double startLimit, double endLimit)
        : type_(type), useLimits_(useLimits), start_(startLimit), end_(endLimit) {}
    int attenuationType() const { return type_; }
    void setAttenuationType(int type) { type_ = type; }
    bool useLimits() const { return useLimits_; }
    void setUseLimits(bool on) { useLimits_ = on; }
    double startLimit() const { return start_; }
    double endLimit() const { return end_; }
    void setLimits(double start, double end) {
        start_ = start;
        end_ = end;
    }

private:
    int type_ = kNone;
    bool useLimits_ = false;
    double start_ = 1.0;
    double end_ = 10.0;
};

struct XrGiColorRGB {
    double red = 1.0, green = 1.0, blue = 1.0;
};

// Shadow settings of a light, handed out and taken back whole. Every setter answers whether the
// value was taken; a refused value leaves the field as it was. What this host takes:
//   map size      a power of two from 64 to 4096 (the sizes a shadow map is made in)
//   map softness  1 to 10
//   samples       1 to 1024
//   shape         0 to 4 (linear, rectangle, disk, cylinder, sphere)
//   radius, length, width  finite and not negative
class XrGiShadowParameters {
public:
    enum ShadowType { kShadowsRayTraced = 0, kShadowMaps = 1, kAreaSampled = 2 };
    enum ExtendedLightShape { kLinear = 0, kRectangle = 1, kDisk = 2, kCylinder = 3, kSphere = 4 };

    bool shadowsOn() const { return on_; }
    void setShadowsOn(bool on) { on_ = on; }
    int shadowType() const { return type_; }
    bool setShadowType(int type) { return type >= 0 && type <= 2 ? (type_ = type, true) : false; }
    std::uint16_t shadowMapSize() const { return mapSize_; }
    bool setShadowMapSize(std::uint16_t size) {
        if (size < 64 || size > 4096 || (size & (size - 1)) != 0) return false;
        mapSize_ = size;
        return true;
    }
    std::uint8_t shadowMapSoftness() const { return softness_; }
    bool setShadowMapSoftness(std::uint8_t softness) {
        if (softness < 1 || softness > 10) return false;
        softness_ = softness;
        return true;
    }
    std::uint16_t shadowSamples() const { return samples_; }
    bool setShadowSamples(std::uint16_t samples) {
        if (samples < 1 || samples > 1024) return false;
        samples_ = samples;
        return true;
    }
    bool shapeVisibility() const { return visible_; }
    void setShapeVisibility(bool on) { visible_ = on; }
    int extendedLightShape() const { return shape_; }
    bool setExtendedLightShape(int shape) { return shape >= 0 && shape <= 4 ? (shape_ = shape, true) : false; }
    double extendedLightRadius() const { return radius_; }
    bool setExtendedLightRadius(double r) { return takeExtent(radius_, r); }
    double extendedLightLength() const { return length_; }
    bool setExtendedLightLength(double l) { return takeExtent(length_, l); }
    double extendedLightWidth() const { return width_; }
    bool setExtendedLightWidth(double w) { return takeExtent(width_, w); }

private:
    static bool takeExtent(double& field, double value) {
        if (!std::isfinite(value) || value < 0) return false;
        field = value;
        return true;
    }

    bool on_ = true;
    int type_ = kShadowsRayTraced;
    std::uint16_t mapSize_ = 256;
    std::uint8_t softness_ = 1;
    std::uint16_t samples_ = 16;
    bool visible_ = false;
    int shape_ = kLinear;
    double radius_ = 0.0;
    double length_ = 0.0;
    double width_ = 0.0;
};
