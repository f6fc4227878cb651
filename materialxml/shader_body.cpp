#include "shader_body.h"

#include "db/materials/XrDbMaterial.h"
#include "map_list.h"
#include "shader_parameters.h"

namespace mxml {
namespace {

struct ShaderKind {
    const IID* iid;
    const wchar_t* element;
    bool converted;    // the reader takes its parameters and maps
    int shadingAfter;  // the host shading flag it leaves
};

// In the order the reader tests them; the writer writes kind 1 for shading 1, kind 2 for 0.
const ShaderKind kKinds[] = {
    {&IID_IXrDefShaderKind1, L"Shader1", true, 1}, {&IID_IXrDefShaderKind2, L"Shader2", true, 0},
    {&IID_IXrDefShaderKind3, L"Shader3", true, 0}, {&IID_IXrDefShaderKind4, L"Shader4", false, 0},
    {&IID_IXrDefShaderKind5, L"Shader5", true, 0}, {&IID_IXrDefShaderKind6, L"Shader6", true, 0},
    {&IID_IXrDefShaderKind7, L"Shader7", true, 0},
};

const ShaderKind* kindWritten(int shading) {
    for (const ShaderKind& k : kKinds)
        if (k.converted && k.shadingAfter == shading) return &k;
    return nullptr;
}

// The kind of the shader held, and the record as the shared shader interface.
const ShaderKind* kindHeld(const VARIANT& v, com::com_ptr<IXrDefShaderRecord>& record) {
    IUnknown* held = V_VT(&v) == VT_DISPATCH ? V_DISPATCH(&v) : V_VT(&v) == VT_UNKNOWN ? V_UNKNOWN(&v) : nullptr;
    if (!held) return nullptr;
    for (const ShaderKind& k : kKinds) {
        com::com_ptr<IUnknown> answer;
        if (SUCCEEDED(held->QueryInterface(*k.iid, answer.put_void())) && answer) {
            record = answer.try_query<IXrDefShaderRecord>();
            return record ? &k : nullptr;
        }
    }
    return nullptr;
}

}  // namespace

com::com_ptr<IXrDefMapList> exportShaderBody(const XrDbMaterial& material, IXrDefinitionSerializer* serializer,
                                             IXrDefMaterial* root) {
    auto body = makeRecord<IXrDefShaderBody>(serializer, L"StandardMtl");
    check<IXrDefShaderBody>(body->initialize());
    VARIANT holder = dispatchVariant(body.get());
    check<IXrDefMaterial>(root->putref_body(holder));
    auto name = com::make_bstr(material.name());
    check<IXrDefShaderBody>(body->put_name(name.get()));

    const ShaderKind* kind = kindWritten(material.illuminationModel());
    if (!kind) return {};
    auto shader = makeRecord<IXrDefShaderRecord>(serializer, kind->element);
    VARIANT shaderHolder = dispatchVariant(shader.get());
    check<IXrDefShaderBody>(body->putref_shader(shaderHolder));
    exportShaderParameters(material, serializer, shader.get());
    auto maps = makeRecord<IXrDefMapList>(serializer, L"MapList");
    check<IXrDefShaderRecord>(shader->putref_maps(maps.get()));
    return maps;
}

bool importShaderBody(IXrDefShaderBody* body, XrDbMaterial& material, com::com_ptr<IXrDefMapList>& maps) {
    if (material.setMode(XrDbMaterial::kAdvanced) != Xr::eOk || material.setIlluminationModel(0) != Xr::eOk)
        return false;
    com::unique_variant holder;
    check<IXrDefShaderBody>(body->get_shader(holder.put()));
    com::com_ptr<IXrDefShaderRecord> shader;
    const ShaderKind* kind = kindHeld(*holder.get(), shader);
    if (!kind) throw record_error(E_INVALIDARG, __uuidof(IXrDefShaderBody), std::source_location::current());
    if (!kind->converted) return true;
    check<IXrDefShaderRecord>(shader->get_maps(maps.put()));
    if (!importShaderParameters(shader.get(), material) || !importMapList(maps.get(), material)) return false;
    return material.setIlluminationModel(kind->shadingAfter) == Xr::eOk;
}

}  // namespace mxml
