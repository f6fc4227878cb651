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

inline double opacity(const XrDbMaterial& m) {
    double v = 0;
    XrGiMaterialMap map;
    m.opacity(v, map);
    return v;
}
inline Xr::ErrorStatus set_opacity(XrDbMaterial& m, double v) {
    double old = 0;
    XrGiMaterialMap map;
    m.opacity(old, map);
    return m.setOpacity(v, map);
}

inline double refraction(const XrDbMaterial& m) {
    double v = 0;
    XrGiMaterialMap map;
    m.refraction(v, map);
    return v;
}
inline Xr::ErrorStatus set_refraction(XrDbMaterial& m, double v) {
    double old = 0;
    XrGiMaterialMap map;
    m.refraction(old, map);
    return m.setRefraction(v, map);
}

}  // namespace mxml::channel
