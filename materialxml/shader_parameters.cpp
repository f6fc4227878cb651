/*
 * Copies shader parameters between the host material and the basic and extended records, driven by
 * three tables. A row pairs the record's getter and putter, as member pointers, with functions
 * that read and write the host value, so the import and export loops share the same rows and
 * scaling. Adding a parameter of an existing shape means adding a row. On import the basic record
 * is applied before the extended one, and the first value the host refuses ends the work.
 */
#include "shader_parameters.h"

#include "colour_values.h"
#include "db/materials/XrDbMaterial.h"
#include "material_channels.h"

namespace mxml {
namespace {

using M = XrDbMaterial;
using B = IXrDefBasicParameters;
using E = IXrDefExtendedParameters;

// A colour travels in a holder object of its own, so the record can lack one; import then keeps
// the material's colour.
struct colour_parameter {
    HRESULT (STDMETHODCALLTYPE B::*get)(IXrDefColourHolder**);
    HRESULT (STDMETHODCALLTYPE B::*putref)(IXrDefColourHolder*);
    XrGiMaterialColor (*from_host)(const M&);
    Xr::ErrorStatus (*to_host)(M&, const XrGiMaterialColor&);  // the channel's map and gloss stay
};

// Travels as the host value times 100.
struct percent_parameter {
    HRESULT (STDMETHODCALLTYPE B::*get)(IXrDefFloatValue**);
    HRESULT (STDMETHODCALLTYPE B::*putref)(IXrDefFloatValue*);
    double (*from_host)(const M&);
    Xr::ErrorStatus (*to_host)(M&, double);
};

// A plain value of the extended record: the host value times `scale`.
struct extended_parameter {
    HRESULT (STDMETHODCALLTYPE E::*get)(float*);
    HRESULT (STDMETHODCALLTYPE E::*put)(float);
    // Export multiplies by this and import divides by it, so it must not be 0. With 100.0, a host
    // colour factor of 0.4 is stored as 40; with 1.0, refraction passes unchanged.
    double scale;
    double (*from_host)(const M&);
    Xr::ErrorStatus (*to_host)(M&, double);
};

// Turns the host's out-parameter getter into one that returns the colour, the shape a `from_host`
// entry needs.
XrGiMaterialColor ambient(const M& m) {
    XrGiMaterialColor c;
    m.ambient(c);
    return c;
}

const colour_parameter kColours[] = {
    {&B::get_ambient, &B::putref_ambient, ambient, [](M& m, const XrGiMaterialColor& c) { return m.setAmbient(c); }},
    {&B::get_diffuse, &B::putref_diffuse, channel::diffuse, channel::set_diffuse},
    {&B::get_specular, &B::putref_specular, [](const M& m) { return channel::specular(m).colour; },
     channel::set_specular_colour},
};

const percent_parameter kPercents[] = {
    {&B::get_gloss, &B::putref_gloss, [](const M& m) { return channel::specular(m).gloss; }, channel::set_gloss},
    {&B::get_opacity, &B::putref_opacity, channel::opacity, channel::set_opacity},
    {&B::get_selfIllumination, &B::putref_selfIllumination, [](const M& m) { return m.selfIllumination(); },
     [](M& m, double v) { return m.setSelfIllumination(v); }},
};

const extended_parameter kExtended[] = {
    {&E::get_refraction, &E::put_refraction, 1.0, channel::refraction, channel::set_refraction},
    {&E::get_colourFactor, &E::put_colourFactor, 100.0, [](const M& m) { return m.colorFactor(); },
     [](M& m, double v) { return m.setColorFactor(v); }},
    {&E::get_translucence, &E::put_translucence, 100.0, [](const M& m) { return m.translucence(); },
     [](M& m, double v) { return m.setTranslucence(v); }},
};

// Values are applied as they are read, so a refusal part way leaves the earlier ones set on the
// material; nothing here rolls them back.
bool import_basic(IXrDefBasicParameters* basic, M& material) {
    for (const colour_parameter& p : kColours) {
        com::com_ptr<IXrDefColourHolder> holder;
        check<B>((basic->*p.get)(holder.put()));
        if (holder && p.to_host(material, host_colour(holder.get())) != Xr::eOk) return false;
    }
    for (const percent_parameter& p : kPercents) {
        com::com_ptr<IXrDefFloatValue> value;
        check<B>((basic->*p.get)(value.put()));
        // A missing value record is not zero: skipping it leaves the host's percentage as it was.
        if (!value) continue;
        float v = 0;
        check<IXrDefFloatValue>(value->get_value(&v));
        // A stored 75 reaches the host as 0.75. Dividing by a double does the scaling in double
        // precision.
        if (p.to_host(material, v / 100.0) != Xr::eOk) return false;
    }
    return true;
}

// These are plain floats, not value objects, so a row cannot be absent: when the extended record
// exists, all its rows are applied, including those that read 0.
bool import_extended(IXrDefExtendedParameters* extended, M& material) {
    for (const extended_parameter& p : kExtended) {
        float v = 0;
        check<E>((extended->*p.get)(&v));
        if (p.to_host(material, v / p.scale) != Xr::eOk) return false;
    }
    return true;
}

}  // namespace

void export_shader_parameters(const XrDbMaterial& material, IXrDefinitionSerializer* serializer,
                            IXrDefShaderRecord* shader) {
    auto basic = make_record<B>(serializer, L"BasicParameters");
    for (const colour_parameter& p : kColours)
        check<B>((basic.get()->*p.putref)(colour_value(p.from_host(material), serializer).get()));
    for (const percent_parameter& p : kPercents) {
        auto value = make_record<IXrDefFloatValue>(serializer, L"FloatValue");
        // Scaled in double and then narrowed to the record's float: a host opacity of 0.25 is
        // written as 25.
        check<IXrDefFloatValue>(value->put_value(static_cast<float>(p.from_host(material) * 100.0)));
        check<B>((basic.get()->*p.putref)(value.get()));
    }
    check<IXrDefShaderRecord>(shader->putref_basic(basic.get()));

    auto extended = make_record<E>(serializer, L"ExtendedParameters");
    for (const extended_parameter& p : kExtended)
        check<E>((extended.get()->*p.put)(static_cast<float>(p.from_host(material) * p.scale)));
    check<IXrDefShaderRecord>(shader->putref_extended(extended.get()));
}

// The two records are optional independently of each other: without a basic record the extended
// one is still applied, and with neither the result is true and the material is untouched.
bool import_shader_parameters(IXrDefShaderRecord* shader, XrDbMaterial& material) {
    com::com_ptr<B> basic;
    check<IXrDefShaderRecord>(shader->get_basic(basic.put()));
    if (basic && !import_basic(basic.get(), material)) return false;
    com::com_ptr<E> extended;
    check<IXrDefShaderRecord>(shader->get_extended(extended.put()));
    return !extended || import_extended(extended.get(), material);
}

}  // namespace mxml
