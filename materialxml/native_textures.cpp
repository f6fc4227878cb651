/*
 * Converts wood and marble textures to and from procedural records by parameter name. Import walks
 * the record's parameters and sends each known name to a setter from a field table, starting from
 * a default texture. Export picks the kind from the texture, creates its record and writes the
 * named rows through a small writer. The names in the tables and in the export calls have to
 * agree, or a value written by one side is passed over by the other.
 */
#include "native_textures.h"

#include <cwchar>

#include "colour_values.h"
#include "procedural_parameters.h"

namespace mxml {
namespace {

// What each named parameter sets on the host texture.
template <class Texture>
struct native_field {
    // Compared exactly, including case, with the parameter's name in the record.
    const wchar_t* name;
    // Each table row sets one of the two setters and leaves the other null; read_native picks the
    // branch by testing this one.
    void (*colour)(Texture&, const XrGiMaterialColor&);
    void (*number)(Texture&, double);
};

const native_field<XrGiWoodTexture> kWoodFields[] = {
    {L"color1", [](XrGiWoodTexture& t, const XrGiMaterialColor& c) { t.setColor1(c); }, nullptr},
    {L"color2", [](XrGiWoodTexture& t, const XrGiMaterialColor& c) { t.setColor2(c); }, nullptr},
    {L"axialNoise", nullptr, [](XrGiWoodTexture& t, double v) { t.setAxialNoise(v); }},
    {L"thickness", nullptr, [](XrGiWoodTexture& t, double v) { t.setGrainThickness(v); }},
    {L"radialNoise", nullptr, [](XrGiWoodTexture& t, double v) { t.setRadialNoise(v); }},
};

// The generic names take on marble meanings here: color1 is the stone, color2 the vein, size the
// vein spacing and width the vein width.
const native_field<XrGiMarbleTexture> kMarbleFields[] = {
    {L"color1", [](XrGiMarbleTexture& t, const XrGiMaterialColor& c) { t.setStoneColor(c); }, nullptr},
    {L"color2", [](XrGiMarbleTexture& t, const XrGiMaterialColor& c) { t.setVeinColor(c); }, nullptr},
    {L"size", nullptr, [](XrGiMarbleTexture& t, double v) { t.setVeinSpacing(v); }},
    {L"width", nullptr, [](XrGiMarbleTexture& t, double v) { t.setVeinWidth(v); }},
};

std::wstring parameter_name(IXrDefParameter* parameter) {
    com::unique_bstr name;
    check<IXrDefParameter>(parameter->get_name(name.put()));
    return std::wstring(com::bstr_view(name.get()));
}

// The texture type and the table length are both deduced from the arguments, so adding a row to a
// table needs no change here.
template <class Texture, size_t N>
Texture read_native(IXrDefProcedural* record, const native_field<Texture> (&fields)[N]) {
    Texture texture;
    com::com_ptr<IXrDefRecordList> parameters;
    check<IXrDefProcedural>(record->get_parameters(parameters.put()));
    // The count stays 0 when the record has no parameter list, and the default texture is
    // returned.
    long count = 0;
    if (parameters) check<IXrDefRecordList>(parameters->get_count(&count));
    for (long i = 0; i < count; ++i) {
        com::com_ptr<IDispatch> item;
        check<IXrDefRecordList>(parameters->item(i, item.put()));
        // Null items and items that are not parameters are skipped instead of failing the import.
        auto parameter = item ? item.try_query<IXrDefParameter>() : com::com_ptr<IXrDefParameter>();
        if (!parameter) continue;
        const std::wstring name = parameter_name(parameter.get());
        for (const auto& field : fields) {
            // Names without a table row, such as map1Enabled, match nothing and are ignored. If a
            // name occurs twice in the record, the later parameter wins.
            if (name != field.name) continue;
            com::unique_variant value;
            check<IXrDefParameter>(parameter->get_value(value.put()));
            if (field.colour) {
                field.colour(texture, host_colour(record_in<IXrDefColourHolder>(*value.get()).get()));
            } else {
                // The field table has no parameter_row, so a temporary one marked as float is
                // built for parameter_value to read the number by.
                const parameter_row row{field.name, 0, parameter_type::kFloat, 0, nullptr, field.name};
                field.number(texture, parameter_value(parameter.get(), row).asDouble());
            }
        }
    }
    return texture;
}

// The kind is handed back through the reference because the writer needs it to find rows. The
// shader name must be one that kind_by_shader knows, since the result is used without a null test.
com::com_ptr<IXrDefProcedural> native_record(const wchar_t* shader, IXrDefinitionSerializer* serializer,
                                             const procedural_kind*& kind) {
    kind = kind_by_shader(shader);
    auto record = make_record<IXrDefProcedural>(serializer, kind->element);
    check<IXrDefProcedural>(record->put_classId1(kind->class_id1));
    check<IXrDefProcedural>(record->put_classId2(kind->class_id2));
    return record;
}

// Writes the named row of the kind.
struct writer {
    // The pointers and the kind are borrowed, so a writer must not outlive the record it fills.
    IXrDefProcedural* record;
    IXrDefinitionSerializer* serializer;
    const procedural_kind& kind;
    // The name must be a row of this kind, because the looked-up row is dereferenced directly.
    void colour(const wchar_t* name, const XrGiMaterialColor& c) const {
        add_colour_parameter(record, serializer, *row_by_name(kind, name), c);
    }
    void value(const wchar_t* name, const XrGiVariant& v) const { add_parameter(record, serializer, *row_by_name(kind, name), v); }
};

}  // namespace

void import_native(IXrDefProcedural* record, const procedural_kind& kind, XrGiMaterialMap& map) {
    // Work is done on a copy that starts with the map's other settings. The caller's map changes
    // only at the last line, so an exception or an unhandled kind leaves it as it was.
    XrGiMaterialMap result = map;
    if (std::wcscmp(kind.shader, L"Wood") == 0) {
        const XrGiWoodTexture wood = read_native(record, kWoodFields);
        result.setTexture(&wood);
    } else if (std::wcscmp(kind.shader, L"Marble") == 0) {
        const XrGiMarbleTexture marble = read_native(record, kMarbleFields);
        result.setTexture(&marble);
    } else {
        return;
    }
    result.setSource(XrGiMaterialMap::kProcedural);
    map = result;
}

com::com_ptr<IXrDefProcedural> export_native(const XrGiMaterialTexture& texture, IXrDefinitionSerializer* serializer) {
    const procedural_kind* kind = nullptr;
    // Both map switches are written as on for either texture; the import tables have no row for
    // them.
    const XrGiVariant on(true);
    // The kind is tested before the cast, which itself checks nothing at run time.
    if (texture.kind() == XrGiMaterialTexture::kWood) {
        const auto& wood = static_cast<const XrGiWoodTexture&>(texture);
        auto record = native_record(L"Wood", serializer, kind);
        const writer w{record.get(), serializer, *kind};
        w.colour(L"color1", wood.color1());
        w.colour(L"color2", wood.color2());
        w.value(L"map1Enabled", on);
        w.value(L"map2Enabled", on);
        w.value(L"axialNoise", XrGiVariant(wood.axialNoise()));
        w.value(L"radialNoise", XrGiVariant(wood.radialNoise()));
        w.value(L"thickness", XrGiVariant(wood.grainThickness()));
        return record;
    }
    if (texture.kind() == XrGiMaterialTexture::kMarble) {
        const auto& marble = static_cast<const XrGiMarbleTexture&>(texture);
        auto record = native_record(L"Marble", serializer, kind);
        const writer w{record.get(), serializer, *kind};
        w.colour(L"color1", marble.stoneColor());
        w.colour(L"color2", marble.veinColor());
        w.value(L"map1Enabled", on);
        w.value(L"map2Enabled", on);
        w.value(L"size", XrGiVariant(marble.veinSpacing()));
        w.value(L"width", XrGiVariant(marble.veinWidth()));
        return record;
    }
    return {};
}

}  // namespace mxml
