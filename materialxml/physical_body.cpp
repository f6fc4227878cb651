/*
 * Carries the physical values between a realistic host material and the body record, driven by the
 * shared physical parameter table. Export fills a parameters record and an appearance record, then
 * hands back the map list for the caller to fill. Import sets mode and shading first, then library
 * text, diffuse colour and the table's values. Getting or setting a COM property throws on
 * failure, while a host refusal is returned as false.
 */
#include "physical_body.h"

#include <string_view>

#include "db/materials/XrDbMaterial.h"
#include "colour_values.h"
#include "material_channels.h"
#include "physical_parameters.h"
#include "velo_xdata.h"

namespace mxml {
namespace {

using A = IXrDefAppearance;

// The appearance's copies of the physical values, written for other readers and not read back.
struct appearance_copy {
    HRESULT (STDMETHODCALLTYPE A::*put)(float);
    // The name must match a row of the parameter table; when it is set, the constant beside it is
    // not used.
    const wchar_t* parameter;  // the PhysicalParameters value copied, or null for the constant
    float constant;
};
const appearance_copy kAppearanceCopies[] = {
    {&A::put_diffuseExtra1, nullptr, 0.0f},        {&A::put_diffuseExtra2, nullptr, 1.0f},
    {&A::put_gloss, L"gloss", 0.0f},               {&A::put_glossExtra1, nullptr, 0.0f},
    {&A::put_glossExtra2, nullptr, 1.0f},          {&A::put_transparency, L"transparency", 0.0f},
    {&A::put_transparencyExtra1, nullptr, 0.0f},   {&A::put_transparencyExtra2, nullptr, 1.0f},
    {&A::put_translucence, L"translucence", 0.0f}, {&A::put_translucenceExtra1, nullptr, 0.0f},
    {&A::put_translucenceExtra2, nullptr, 1.0f},   {&A::put_refraction, L"refraction", 0.0f},
    {&A::put_refractionExtra1, nullptr, 1.0f},     {&A::put_refractionExtra2, nullptr, 10.0f},
};

// An unknown name quietly gives 0, whereas parameter_named throws for one.
float parameter_value(const XrDbMaterial& material, const wchar_t* name) {
    for (const physical_parameter& p : physical_parameters())
        if (std::wstring_view(p.name) == name) return p.from_host(material);
    return 0.0f;
}

void export_parameters(const XrDbMaterial& material, IXrDefinitionSerializer* serializer,
                      IXrDefPhysicalParameters* parameters) {
    // Every row is exported, so each needs a from_host function; only to_host may be null.
    for (const physical_parameter& p : physical_parameters()) {
        auto value = make_record<IXrDefFloatValue>(serializer, L"FloatValue");
        check<IXrDefFloatValue>(value->put_value(p.from_host(material)));
        check<IXrDefPhysicalParameters>((parameters->*p.putref)(value.get()));
    }
    const XrGiMaterialColor diffuse = channel::diffuse(material);
    check<IXrDefPhysicalParameters>(parameters->putref_diffuseColour(colour_value(diffuse, serializer).get()));
}

void export_appearance(const XrDbMaterial& material, IXrDefinitionSerializer* serializer, IXrDefAppearance* appearance) {
    const int shading = material.illuminationModel();
    // Only models 0 and 1 are written. Any other leaves the shading record out, and import then
    // falls back to model 0.
    if (shading == 0 || shading == 1) {
        auto value = make_record<IXrDefIntegerValue>(serializer, L"IntegerValue");
        check<IXrDefIntegerValue>(value->put_value(shading));
        check<IXrDefAppearance>(appearance->putref_shading(value.get()));
    }
    const XrGiMaterialColor diffuse = channel::diffuse(material);
    // The appearance colour also carries the material's colour factor, but import takes the
    // diffuse colour from the parameters record.
    auto colour = colour_record(diffuse, serializer, material.colorFactor());
    VARIANT holder = dispatch_variant(colour.get());
    check<IXrDefAppearance>(appearance->putref_diffuseColour(holder));
    auto text = com::make_bstr(velo_text(material, velo_item::kLibraryText));
    check<IXrDefAppearance>(appearance->put_libraryText(text.get()));
    // Copies use the same from_host functions as the value records, so the two agree: an opacity
    // of 0.75 gives a transparency of 0.25 in both.
    for (const appearance_copy& copy : kAppearanceCopies)
        check<IXrDefAppearance>(
            (appearance->*copy.put)(copy.parameter ? parameter_value(material, copy.parameter) : copy.constant));
}

// The body's record of the property, made by its initialisation or else here.
template <class R>
com::com_ptr<R> part(IXrDefPhysicalBody* body, HRESULT (STDMETHODCALLTYPE IXrDefPhysicalBody::*get)(R**),
                     HRESULT (STDMETHODCALLTYPE IXrDefPhysicalBody::*putref)(R*), IXrDefinitionSerializer* serializer,
                     const wchar_t* kind) {
    com::com_ptr<R> record;
    check<IXrDefPhysicalBody>((body->*get)(record.put()));
    // A record is made and attached only when the body has none, so one created by initialisation
    // is filled in place and not replaced.
    if (!record) {
        record = make_record<R>(serializer, kind);
        check<IXrDefPhysicalBody>((body->*putref)(record.get()));
    }
    return record;
}

// The value record of a parameter, or null when it is absent.
com::com_ptr<IXrDefFloatValue> value_of(IXrDefPhysicalParameters* parameters, const physical_parameter& p) {
    // Stays null when the whole parameters record is missing, which apply treats like a single
    // missing value.
    com::com_ptr<IXrDefFloatValue> value;
    if (parameters) check<IXrDefPhysicalParameters>((parameters->*p.get)(value.put()));
    return value;
}

bool apply(IXrDefPhysicalParameters* parameters, const physical_parameter& p, XrDbMaterial& material) {
    auto value = value_of(parameters, p);
    // A missing value or a row without a host setter counts as success and leaves the material
    // unchanged. False therefore means only that the host refused a value.
    if (!value || !p.to_host) return true;
    float v = 0;
    check<IXrDefFloatValue>(value->get_value(&v));
    return p.to_host(material, v) == Xr::eOk;
}

// Throws for an unknown name because the caller needs a row to work with and has no fallback.
const physical_parameter& parameter_named(const wchar_t* name) {
    for (const physical_parameter& p : physical_parameters())
        if (std::wstring_view(p.name) == name) return p;
    throw com::hr_error(E_UNEXPECTED);
}

}  // namespace

com::com_ptr<IXrDefMapList> export_physical_body(const XrDbMaterial& material, IXrDefinitionSerializer* serializer,
                                               IXrDefMaterial* root) {
    auto body = make_body<IXrDefPhysicalBody>(serializer, L"ArchitecturalMaterial", root, material.name());
    using B = IXrDefPhysicalBody;
    // The temporary smart pointer lives until the end of the full statement, so the raw pointer
    // passed on stays valid throughout the call.
    export_parameters(material, serializer,
                     part(body.get(), &B::get_physical, &B::putref_physical, serializer, L"PhysicalParameters").get());
    export_appearance(material, serializer,
                     part(body.get(), &B::get_appearance, &B::putref_appearance, serializer, L"Appearance").get());
    return part(body.get(), &B::get_maps, &B::putref_maps, serializer, L"MapList");
}

bool import_physical_body(IXrDefPhysicalBody* body, XrDbMaterial& material) {
    // Shading is reset to model 0 here, so a body without an appearance or shading record does not
    // keep the material's old model.
    if (material.setMode(XrDbMaterial::kRealistic) != Xr::eOk || material.setIlluminationModel(0) != Xr::eOk)
        return false;
    com::com_ptr<IXrDefPhysicalParameters> parameters;
    check<IXrDefPhysicalBody>(body->get_physical(parameters.put()));

    com::com_ptr<IXrDefAppearance> appearance;
    check<IXrDefPhysicalBody>(body->get_appearance(appearance.put()));
    if (appearance) {
        com::com_ptr<IXrDefIntegerValue> shading;
        check<IXrDefAppearance>(appearance->get_shading(shading.put()));
        // Only 1 changes the model again: a missing record leaves 0, and a value such as 2 is
        // treated the same way.
        long value = 0;
        if (shading) check<IXrDefIntegerValue>(shading->get_value(&value));
        if (value == 1 && material.setIlluminationModel(1) != Xr::eOk) return false;
        com::unique_bstr text;
        check<IXrDefAppearance>(appearance->get_libraryText(text.put()));
        // The text is set even when it is empty, so it replaces whatever library text the material
        // had.
        if (!set_velo_text(material, velo_item::kLibraryText, std::wstring(com::bstr_view(text.get())))) return false;
        // The luminance row reads the mode, so it is set before the values.
        if (!apply(parameters.get(), parameter_named(L"luminanceMode"), material)) return false;
    }
    if (parameters) {
        com::com_ptr<IXrDefColourHolder> diffuse;
        check<IXrDefPhysicalParameters>(parameters->get_diffuseColour(diffuse.put()));
        if (diffuse) {
            XrGiMaterialColor colour;
            XrGiMaterialMap map;
            // The host sets colour and map together, so the current map is read first and passed
            // back unchanged; the colour read with it is replaced by the definition's.
            material.diffuse(colour, map);
            if (material.setDiffuse(host_colour(diffuse.get()), map) != Xr::eOk) return false;
        }
    }
    // The rows run in table order, which puts luminanceMode ahead of luminance. The order
    // therefore holds even when there was no appearance record, and applying the mode a second
    // time repeats the same value.
    for (const physical_parameter& p : physical_parameters())
        if (!apply(parameters.get(), p, material)) return false;
    return true;
}

}  // namespace mxml
