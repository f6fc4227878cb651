// One channel value of a host material read or changed alone: the channel's map (and, for the
// specular colour and gloss, the rest of the specular channel) stays as it is.
#pragma once
#include "db/materials/XrDbMaterial.h"

namespace mxml::channel {

inline XrGiMaterialColor diffuse(const XrDbMaterial& m) {
    XrGiMaterialColor c;
    XrGiMaterialMap map;
    m.diffuse(c, map);
    return c;
}
inline Xr::ErrorStatus set_diffuse(XrDbMaterial& m, const XrGiMaterialColor& colour) {
    XrGiMaterialColor c;
    XrGiMaterialMap map;
    m.diffuse(c, map);
    return m.setDiffuse(colour, map);
}

struct specular_channel {
    XrGiMaterialColor colour;
    XrGiMaterialMap map;
    double gloss = 0;
};
inline specular_channel specular(const XrDbMaterial& m) {
    specular_channel s;
    m.specular(s.colour, s.map, s.gloss);
    return s;
}
inline Xr::ErrorStatus set_specular_colour(XrDbMaterial& m, const XrGiMaterialColor& colour) {
    const specular_channel s = specular(m);
    return m.setSpecular(colour, s.map, s.gloss);
}
inline Xr::ErrorStatus set_gloss(XrDbMaterial& m, double gloss) {
    const specular_channel s = specular(m);
    return m.setSpecular(s.colour, s.map, gloss);
}

// A channel that is one value and a map.
template <void (XrDbMaterial::*Get)(double&, XrGiMaterialMap&) const>
double value_of(const XrDbMaterial& m) {
    double v = 0;
    XrGiMaterialMap map;
    (m.*Get)(v, map);
    return v;
}
template <void (XrDbMaterial::*Get)(double&, XrGiMaterialMap&) const,
          Xr::ErrorStatus (XrDbMaterial::*Set)(double, const XrGiMaterialMap&)>
Xr::ErrorStatus set_value(XrDbMaterial& m, double v) {
    double old = 0;
    XrGiMaterialMap map;
    (m.*Get)(old, map);
    return (m.*Set)(v, map);
}

inline double opacity(const XrDbMaterial& m) { return value_of<&XrDbMaterial::opacity>(m); }
inline Xr::ErrorStatus set_opacity(XrDbMaterial& m, double v) {
    return set_value<&XrDbMaterial::opacity, &XrDbMaterial::setOpacity>(m, v);
}
inline double refraction(const XrDbMaterial& m) { return value_of<&XrDbMaterial::refraction>(m); }
inline Xr::ErrorStatus set_refraction(XrDbMaterial& m, double v) {
    return set_value<&XrDbMaterial::refraction, &XrDbMaterial::setRefraction>(m, v);
}

}  // namespace mxml::channel
