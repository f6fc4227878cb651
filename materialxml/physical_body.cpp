#include "physical_body.h"

#include <string_view>

#include "db/materials/XrDbMaterial.h"
#include "colour_values.h"
#include "physical_parameters.h"
#include "velo_xdata.h"

namespace mxml {
namespace {

using A = IXrDefAppearance;

// The appearance's copies of the physical values, written for other readers and not read back.
struct AppearanceCopy {
    HRESULT (STDMETHODCALLTYPE A::*put)(float);
    const wchar_t* parameter;  // the PhysicalParameters value copied, or null for the constant
    float constant;
};
const AppearanceCopy kAppearanceCopies[] = {
    {&A::put_diffuseExtra1, nullptr, 0.0f},        {&A::put_diffuseExtra2, nullptr, 1.0f},
    {&A::put_gloss, L"gloss", 0.0f},               {&A::put_glossExtra1, nullptr, 0.0f},
    {&A::put_glossExtra2, nullptr, 1.0f},          {&A::put_transparency, L"transparency", 0.0f},
    {&A::put_transparencyExtra1, nullptr, 0.0f},   {&A::put_transparencyExtra2, nullptr, 1.0f},
    {&A::put_translucence, L"translucence", 0.0f}, {&A::put_translucenceExtra1, nullptr, 0.0f},
    {&A::put_translucenceExtra2, nullptr, 1.0f},   {&A::put_refraction, L"refraction", 0.0f},
    {&A::put_refractionExtra1, nullptr, 1.0f},     {&A::put_refractionExtra2, nullptr, 10.0f},
};

float parameterValue(const XrDbMaterial& material, const wchar_t* name) {
    for (const PhysicalParameter& p : physicalParameters())
        if (std::wstring_view(p.name) == name) return p.fromHost(material);
    return 0.0f;
}

void exportParameters(const XrDbMaterial& material, IXrDefinitionSerializer* serializer,
                      IXrDefPhysicalParameters* parameters) {
    for (const PhysicalParameter& p : physicalParameters()) {
        auto value = makeRecord<IXrDefFloatValue>(serializer, L"FloatValue");
        check<IXrDefFloatValue>(value->put_value(p.fromHost(material)));
        check<IXrDefPhysicalParameters>((parameters->*p.putref)(value.get()));
    }
    XrGiMaterialColor diffuse;
    XrGiMaterialMap map;
    material.diffuse(diffuse, map);
    check<IXrDefPhysicalParameters>(parameters->putref_diffuseColour(colourValue(diffuse, serializer).get()));
}

void exportAppearance(const XrDbMaterial& material, IXrDefinitionSerializer* serializer, IXrDefAppearance* appearance) {
    const int shading = material.illuminationModel();
    if (shading == 0 || shading == 1) {
        auto value = makeRecord<IXrDefIntegerValue>(serializer, L"IntegerValue");
        check<IXrDefIntegerValue>(value->put_value(shading));
        check<IXrDefAppearance>(appearance->putref_shading(value.get()));
    }
    XrGiMaterialColor diffuse;
    XrGiMaterialMap map;
    material.diffuse(diffuse, map);
    auto colour = colourRecord(diffuse, serializer, material.colorFactor());
    VARIANT holder = dispatchVariant(colour.get());
    check<IXrDefAppearance>(appearance->putref_diffuseColour(holder));
    auto text = com::make_bstr(veloText(material, VeloItem::kLibraryText));
    check<IXrDefAppearance>(appearance->put_libraryText(text.get()));
    for (const AppearanceCopy& copy : kAppearanceCopies)
        check<IXrDefAppearance>(
            (appearance->*copy.put)(copy.parameter ? parameterValue(material, copy.parameter) : copy.constant));
}

// The body's record of the property, made by its initialisation or else here.
template <class R>
com::com_ptr<R> part(IXrDefPhysicalBody* body, HRESULT (STDMETHODCALLTYPE IXrDefPhysicalBody::*get)(R**),
                     HRESULT (STDMETHODCALLTYPE IXrDefPhysicalBody::*putref)(R*), IXrDefinitionSerializer* serializer,
                     const wchar_t* kind) {
    com::com_ptr<R> record;
    check<IXrDefPhysicalBody>((body->*get)(record.put()));
    if (!record) {
        record = makeRecord<R>(serializer, kind);
        check<IXrDefPhysicalBody>((body->*putref)(record.get()));
    }
    return record;
}

// The value record of a parameter, or null when it is absent.
com::com_ptr<IXrDefFloatValue> valueOf(IXrDefPhysicalParameters* parameters, const PhysicalParameter& p) {
    com::com_ptr<IXrDefFloatValue> value;
    if (parameters) check<IXrDefPhysicalParameters>((parameters->*p.get)(value.put()));
    return value;
}

bool apply(IXrDefPhysicalParameters* parameters, const PhysicalParameter& p, XrDbMaterial& material) {
    auto value = valueOf(parameters, p);
    if (!value || !p.toHost) return true;
    float v = 0;
    check<IXrDefFloatValue>(value->get_value(&v));
    return p.toHost(material, v) == Xr::eOk;
}

const PhysicalParameter& parameterNamed(const wchar_t* name) {
    for (const PhysicalParameter& p : physicalParameters())
        if (std::wstring_view(p.name) == name) return p;
    throw com::hr_error(E_UNEXPECTED);
}

}  // namespace

com::com_ptr<IXrDefMapList> exportPhysicalBody(const XrDbMaterial& material, IXrDefinitionSerializer* serializer,
                                               IXrDefMaterial* root) {
    auto body = makeRecord<IXrDefPhysicalBody>(serializer, L"ArchitecturalMaterial");
    check<IXrDefPhysicalBody>(body->initialize());
    VARIANT holder = dispatchVariant(body.get());
    check<IXrDefMaterial>(root->putref_body(holder));
    auto name = com::make_bstr(material.name());
    check<IXrDefPhysicalBody>(body->put_name(name.get()));
    using B = IXrDefPhysicalBody;
    exportParameters(material, serializer,
                     part(body.get(), &B::get_physical, &B::putref_physical, serializer, L"PhysicalParameters").get());
    exportAppearance(material, serializer,
                     part(body.get(), &B::get_appearance, &B::putref_appearance, serializer, L"Appearance").get());
    return part(body.get(), &B::get_maps, &B::putref_maps, serializer, L"MapList");
}

bool importPhysicalBody(IXrDefPhysicalBody* body, XrDbMaterial& material) {
    if (material.setMode(XrDbMaterial::kRealistic) != Xr::eOk || material.setIlluminationModel(0) != Xr::eOk)
        return false;
    com::com_ptr<IXrDefPhysicalParameters> parameters;
    check<IXrDefPhysicalBody>(body->get_physical(parameters.put()));

    com::com_ptr<IXrDefAppearance> appearance;
    check<IXrDefPhysicalBody>(body->get_appearance(appearance.put()));
    if (appearance) {
        com::com_ptr<IXrDefIntegerValue> shading;
        check<IXrDefAppearance>(appearance->get_shading(shading.put()));
        long value = 0;
        if (shading) check<IXrDefIntegerValue>(shading->get_value(&value));
        if (value == 1 && material.setIlluminationModel(1) != Xr::eOk) return false;
        com::unique_bstr text;
        check<IXrDefAppearance>(appearance->get_libraryText(text.put()));
        if (!setVeloText(material, VeloItem::kLibraryText, std::wstring(com::bstr_view(text.get())))) return false;
        // The luminance row reads the mode, so it is set before the values.
        if (!apply(parameters.get(), parameterNamed(L"luminanceMode"), material)) return false;
    }
    if (parameters) {
        com::com_ptr<IXrDefColourHolder> diffuse;
        check<IXrDefPhysicalParameters>(parameters->get_diffuseColour(diffuse.put()));
        if (diffuse) {
            XrGiMaterialColor colour;
            XrGiMaterialMap map;
            material.diffuse(colour, map);
            if (material.setDiffuse(hostColour(diffuse.get()), map) != Xr::eOk) return false;
        }
    }
    for (const PhysicalParameter& p : physicalParameters())
        if (!apply(parameters.get(), p, material)) return false;
    return true;
}

}  // namespace mxml
