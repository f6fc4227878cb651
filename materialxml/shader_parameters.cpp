#include "shader_parameters.h"

#include "colour_values.h"
#include "db/materials/XrDbMaterial.h"

namespace mxml {
namespace {

using M = XrDbMaterial;
using B = IXrDefBasicParameters;
using E = IXrDefExtendedParameters;

struct ColourParameter {
    HRESULT (STDMETHODCALLTYPE B::*get)(IXrDefColourHolder**);
    HRESULT (STDMETHODCALLTYPE B::*putref)(IXrDefColourHolder*);
    XrGiMaterialColor (*fromHost)(const M&);
    Xr::ErrorStatus (*toHost)(M&, const XrGiMaterialColor&);  // the channel's map and gloss stay
};

// Travels as the host value times 100.
struct PercentParameter {
    HRESULT (STDMETHODCALLTYPE B::*get)(IXrDefFloatValue**);
    HRESULT (STDMETHODCALLTYPE B::*putref)(IXrDefFloatValue*);
    double (*fromHost)(const M&);
    Xr::ErrorStatus (*toHost)(M&, double);
};

// A plain value of the extended record: the host value times `scale`.
struct ExtendedParameter {
    HRESULT (STDMETHODCALLTYPE E::*get)(float*);
    HRESULT (STDMETHODCALLTYPE E::*put)(float);
    double scale;
    double (*fromHost)(const M&);
    Xr::ErrorStatus (*toHost)(M&, double);
};

XrGiMaterialColor ambient(const M& m) {
    XrGiMaterialColor c;
    m.ambient(c);
    return c;
}
XrGiMaterialColor diffuse(const M& m) {
    XrGiMaterialColor c;
    XrGiMaterialMap map;
    m.diffuse(c, map);
    return c;
}
Xr::ErrorStatus setDiffuse(M& m, const XrGiMaterialColor& colour) {
    XrGiMaterialColor c;
    XrGiMaterialMap map;
    m.diffuse(c, map);
    return m.setDiffuse(colour, map);
}
XrGiMaterialColor specular(const M& m) {
    XrGiMaterialColor c;
    XrGiMaterialMap map;
    double gloss = 0;
    m.specular(c, map, gloss);
    return c;
}
Xr::ErrorStatus setSpecular(M& m, const XrGiMaterialColor& colour) {
    XrGiMaterialColor c;
    XrGiMaterialMap map;
    double gloss = 0;
    m.specular(c, map, gloss);
    return m.setSpecular(colour, map, gloss);
}

double gloss(const M& m) {
    XrGiMaterialColor c;
    XrGiMaterialMap map;
    double g = 0;
    m.specular(c, map, g);
    return g;
}
Xr::ErrorStatus setGloss(M& m, double v) {
    XrGiMaterialColor c;
    XrGiMaterialMap map;
    double g = 0;
    m.specular(c, map, g);
    return m.setSpecular(c, map, v);
}
double opacity(const M& m) {
    double v = 0;
    XrGiMaterialMap map;
    m.opacity(v, map);
    return v;
}
Xr::ErrorStatus setOpacity(M& m, double v) {
    double old = 0;
    XrGiMaterialMap map;
    m.opacity(old, map);
    return m.setOpacity(v, map);
}
double refraction(const M& m) {
    double v = 0;
    XrGiMaterialMap map;
    m.refraction(v, map);
    return v;
}
Xr::ErrorStatus setRefraction(M& m, double v) {
    double old = 0;
    XrGiMaterialMap map;
    m.refraction(old, map);
    return m.setRefraction(v, map);
}

const ColourParameter kColours[] = {
    {&B::get_ambient, &B::putref_ambient, ambient, [](M& m, const XrGiMaterialColor& c) { return m.setAmbient(c); }},
    {&B::get_diffuse, &B::putref_diffuse, diffuse, setDiffuse},
    {&B::get_specular, &B::putref_specular, specular, setSpecular},
};

const PercentParameter kPercents[] = {
    {&B::get_gloss, &B::putref_gloss, gloss, setGloss},
    {&B::get_opacity, &B::putref_opacity, opacity, setOpacity},
    {&B::get_selfIllumination, &B::putref_selfIllumination, [](const M& m) { return m.selfIllumination(); },
     [](M& m, double v) { return m.setSelfIllumination(v); }},
};

const ExtendedParameter kExtended[] = {
    {&E::get_refraction, &E::put_refraction, 1.0, refraction, setRefraction},
    {&E::get_colourFactor, &E::put_colourFactor, 100.0, [](const M& m) { return m.colorFactor(); },
     [](M& m, double v) { return m.setColorFactor(v); }},
    {&E::get_translucence, &E::put_translucence, 100.0, [](const M& m) { return m.translucence(); },
     [](M& m, double v) { return m.setTranslucence(v); }},
};

bool importBasic(IXrDefBasicParameters* basic, M& material) {
    for (const ColourParameter& p : kColours) {
        com::com_ptr<IXrDefColourHolder> holder;
        check<B>((basic->*p.get)(holder.put()));
        if (holder && p.toHost(material, hostColour(holder.get())) != Xr::eOk) return false;
    }
    for (const PercentParameter& p : kPercents) {
        com::com_ptr<IXrDefFloatValue> value;
        check<B>((basic->*p.get)(value.put()));
        if (!value) continue;
        float v = 0;
        check<IXrDefFloatValue>(value->get_value(&v));
        if (p.toHost(material, v / 100.0) != Xr::eOk) return false;
    }
    return true;
}

bool importExtended(IXrDefExtendedParameters* extended, M& material) {
    for (const ExtendedParameter& p : kExtended) {
        float v = 0;
        check<E>((extended->*p.get)(&v));
        if (p.toHost(material, v / p.scale) != Xr::eOk) return false;
    }
    return true;
}

}  // namespace

void exportShaderParameters(const XrDbMaterial& material, IXrDefinitionSerializer* serializer,
                            IXrDefShaderRecord* shader) {
    auto basic = makeRecord<B>(serializer, L"BasicParameters");
    for (const ColourParameter& p : kColours)
        check<B>((basic.get()->*p.putref)(colourValue(p.fromHost(material), serializer).get()));
    for (const PercentParameter& p : kPercents) {
        auto value = makeRecord<IXrDefFloatValue>(serializer, L"FloatValue");
        check<IXrDefFloatValue>(value->put_value(static_cast<float>(p.fromHost(material) * 100.0)));
        check<B>((basic.get()->*p.putref)(value.get()));
    }
    check<IXrDefShaderRecord>(shader->putref_basic(basic.get()));

    auto extended = makeRecord<E>(serializer, L"ExtendedParameters");
    for (const ExtendedParameter& p : kExtended)
        check<E>((extended.get()->*p.put)(static_cast<float>(p.fromHost(material) * p.scale)));
    check<IXrDefShaderRecord>(shader->putref_extended(extended.get()));
}

bool importShaderParameters(IXrDefShaderRecord* shader, XrDbMaterial& material) {
    com::com_ptr<B> basic;
    check<IXrDefShaderRecord>(shader->get_basic(basic.put()));
    if (basic && !importBasic(basic.get(), material)) return false;
    com::com_ptr<E> extended;
    check<IXrDefShaderRecord>(shader->get_extended(extended.put()));
    return !extended || importExtended(extended.get(), material);
}

}  // namespace mxml
