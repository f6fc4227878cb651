/*
 * Writes a host material out as a shader body and reads one back, using one table of seven shader
 * kinds for both directions. Export picks a kind by the material's illumination model, fills the
 * shader record and returns its empty map list for the caller to fill. Import queries the held
 * shader for the kinds in table order, applies parameters, then maps, and sets the illumination
 * model last.
 */
#include "shader_body.h"

#include "db/materials/XrDbMaterial.h"
#include "map_list.h"
#include "shader_parameters.h"

namespace mxml {
namespace {

struct shader_kind {
    const IID* iid;
    const wchar_t* element;
    bool converted;    // the reader takes its parameters and maps
    int shading_after;  // the host shading flag it leaves
};

// In the order the reader tests them; the writer writes kind 1 for shading 1, kind 2 for 0.
const shader_kind kKinds[] = {
    {&IID_IXrDefShaderKind1, L"Shader1", true, 1}, {&IID_IXrDefShaderKind2, L"Shader2", true, 0},
    {&IID_IXrDefShaderKind3, L"Shader3", true, 0}, {&IID_IXrDefShaderKind4, L"Shader4", false, 0},
    {&IID_IXrDefShaderKind5, L"Shader5", true, 0}, {&IID_IXrDefShaderKind6, L"Shader6", true, 0},
    {&IID_IXrDefShaderKind7, L"Shader7", true, 0},
};

// The first converted row with the flag wins, so row order matters: shading 0 passes Shader1 and
// stops at Shader2, though later rows leave 0 too. A flag such as 2 matches no row and gives null.
const shader_kind* kind_written(int shading) {
    for (const shader_kind& k : kKinds)
        if (k.converted && k.shading_after == shading) return &k;
    return nullptr;
}

// The kind of the shader held, and the record as the shared shader interface.
const shader_kind* kind_held(const VARIANT& v, com::com_ptr<IXrDefShaderRecord>& record) {
    // An empty variant, or one holding something other than an interface pointer, ends as null,
    // which import_shader_body turns into E_INVALIDARG.
    IUnknown* held = V_VT(&v) == VT_DISPATCH ? V_DISPATCH(&v) : V_VT(&v) == VT_UNKNOWN ? V_UNKNOWN(&v) : nullptr;
    if (!held) return nullptr;
    for (const shader_kind& k : kKinds) {
        com::com_ptr<IUnknown> answer;
        if (SUCCEEDED(held->QueryInterface(*k.iid, answer.put_void())) && answer) {
            record = answer.try_query<IXrDefShaderRecord>();
            // The first interface that answers settles the search; a shader without the shared
            // interface counts as unknown, and later kinds are not tried.
            return record ? &k : nullptr;
        }
    }
    return nullptr;
}

}  // namespace

com::com_ptr<IXrDefMapList> export_shader_body(const XrDbMaterial& material, IXrDefinitionSerializer* serializer,
                                             IXrDefMaterial* root) {
    auto body = make_body<IXrDefShaderBody>(serializer, L"StandardMtl", root, material.name());

    const shader_kind* kind = kind_written(material.illuminationModel());
    // By now the body has been made, so other shading flags leave it without a shader, and the
    // caller gets a null map list.
    if (!kind) return {};
    auto shader = make_record<IXrDefShaderRecord>(serializer, kind->element);
    VARIANT shader_holder = dispatch_variant(shader.get());
    check<IXrDefShaderBody>(body->putref_shader(shader_holder));
    export_shader_parameters(material, serializer, shader.get());
    auto maps = make_record<IXrDefMapList>(serializer, L"MapList");
    check<IXrDefShaderRecord>(shader->putref_maps(maps.get()));
    return maps;
}

bool import_shader_body(IXrDefShaderBody* body, XrDbMaterial& material, com::com_ptr<IXrDefMapList>& maps) {
    if (material.setMode(XrDbMaterial::kAdvanced) != Xr::eOk || material.setIlluminationModel(0) != Xr::eOk)
        return false;
    com::unique_variant holder;
    check<IXrDefShaderBody>(body->get_shader(holder.put()));
    com::com_ptr<IXrDefShaderRecord> shader;
    const shader_kind* kind = kind_held(*holder.get(), shader);
    if (!kind) throw record_error(E_INVALIDARG, __uuidof(IXrDefShaderBody), std::source_location::current());
    // A recognised but unconverted kind is a success: the material stays in advanced mode with
    // illumination model 0, and `maps` is not filled.
    if (!kind->converted) return true;
    check<IXrDefShaderRecord>(shader->get_maps(maps.put()));
    if (!import_shader_parameters(shader.get(), material) || !import_map_list(maps.get(), material)) return false;
    return material.setIlluminationModel(kind->shading_after) == Xr::eOk;
}

}  // namespace mxml
