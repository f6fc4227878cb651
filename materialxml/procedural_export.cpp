// Generic definition trees and native textures of host maps made into procedural records.
#include "colour_values.h"
#include "map_coordinates.h"
#include "native_textures.h"
#include "procedural_kinds.h"
#include "procedural_parameters.h"
#include "procedural_textures.h"

namespace mxml {
namespace {

// The root tree is at depth 0 and add_entry passes depth + 1, so depth 32 is still converted and
// depth 33 throws.
constexpr int kMaxNesting = 32;
// Indexed by slot - 1, since the slots in the record count from 1: slot 2 goes with Map2.
constexpr const wchar_t* kMapNames[2] = {L"Map1", L"Map2"};

// Turns one definition tree into a record by recursion. A sub-texture is not embedded in its
// parent: record() meets it in a map table or a gradient key, add_entry() converts it one level
// deeper and files it in the scope's map list, and the parent keeps just the new entry's
// identifier.
class tree_writer {
public:
    // The scope is held by reference, so it must outlive the writer.
    explicit tree_writer(const texture_scope& scope) : scope_(scope) {}

    // The record of a tree; null when the tree is no table or names no known kind.
    com::com_ptr<IDispatch> record(const XrGiVariant& tree, int depth) {
        // Checked before anything is read, so a tree nested too deep ends the whole export with an
        // error instead of being cut short.
        if (depth > kMaxNesting)
            throw record_error(HRESULT_FROM_WIN32(ERROR_CIRCULAR_DEPENDENCY), __uuidof(IXrDefSubTextureSlot),
                               std::source_location::current());
        if (tree.type() != XrGiVariant::kTable) return {};
        const XrGiVariant* shader = tree.getElem(L"Shader");
        if (!shader || shader->type() != XrGiVariant::kString) return {};
        const procedural_kind* kind = kind_by_shader(shader->asString());
        if (!kind) return {};
        // An image has no parameter rows and its record is an IXrDefImageFile, so it leaves before
        // the procedural steps below.
        if (kind->image) return image_record(tree).query<IDispatch>();

        auto record = make_record<IXrDefProcedural>(scope_.serializer, kind->element);
        // Native kinds share one element name and one interface; the class identifiers are what
        // kind_of_record later tells them apart by, for example 532 for Wood and 528 for Marble.
        if (kind->native) {
            check<IXrDefProcedural>(record->put_classId1(kind->class_id1));
            check<IXrDefProcedural>(record->put_classId2(kind->class_id2));
        }
        // A row with a map takes its key from that sub-table, the others from the tree itself:
        // Checker's color1 is read from Color inside Map1, its soften from the top level. A
        // missing table or key writes no parameter, and the import then puts the type's default in
        // its place.
        for (const parameter_row& row : kind->rows) {
            const XrGiVariant* holder = row.map ? tree.getElem(row.map) : &tree;
            const XrGiVariant* value = holder ? holder->getElem(row.key) : nullptr;
            if (value) add_parameter(record.get(), scope_.serializer, row, *value);
        }
        // An absent or incomplete Mapper table gives no mapper, and the record is left without
        // coordinates.
        if (auto mapper = mapper_of_table(tree.getElem(L"Mapper"))) {
            auto coordinates = coordinates_record(scope_.serializer, *mapper, scope_.material_units);
            check<IXrDefProcedural>(record->putref_coordinates(dispatch_variant(coordinates.query<IDispatch>().get())));
        }
        // Sub-textures sit beside the colour in Map1 and Map2. This runs for kinds without colour
        // rows in those tables too, as it looks at the tree and not at the rows.
        for (int slot = 1; slot <= 2; ++slot) {
            const XrGiVariant* map = tree.getElem(kMapNames[slot - 1]);
            const XrGiVariant* sub = map ? map->getElem(L"SubTexture") : nullptr;
            if (sub) add_sub_texture(record.get(), slot, *sub, depth);
        }
        // The query succeeds for gradient ramps, which carry a list of keys besides their
        // parameters. Keys are taken by position, whatever their names, so their order in the
        // table is their order in the record.
        if (auto ramp = record.try_query<IXrDefGradientRamp>()) {
            const XrGiVariant* keys = tree.getElem(L"Keys");
            for (int i = 0; keys && i < keys->getElemCount(); ++i)
                if (const XrGiVariant* key = keys->getElem(i)) add_key(ramp.get(), *key, depth);
        }
        return record.query<IDispatch>();
    }

private:
    // Fills one gradient key and appends it to the ramp as the last step, so the list receives a
    // finished key. Parts missing from the tree stay as the new record has them; an entry that is
    // not a table is passed over.
    void add_key(IXrDefGradientRamp* ramp, const XrGiVariant& tree, int depth) {
        if (tree.type() != XrGiVariant::kTable) return;
        auto key = make_record<IXrDefGradientKey>(scope_.serializer, L"GradientKey");
        if (const XrGiVariant* name = tree.getElem(L"Name")) {
            auto text = com::make_bstr(name->asString());
            check<IXrDefGradientKey>(key->put_name(text.get()));
        }
        if (const XrGiVariant* colour = tree.getElem(L"Color")) {
            auto holder = colour_value(XrGiMaterialColor(colour->asColor()), scope_.serializer);
            check<IXrDefGradientKey>(key->putref_colour(dispatch_variant(holder.query<IDispatch>().get())));
        }
        // The tree holds a double and the record a float, so the position is rounded to float
        // precision.
        if (const XrGiVariant* position = tree.getElem(L"Position"))
            check<IXrDefGradientKey>(key->put_position(static_cast<float>(position->asDouble())));
        if (const XrGiVariant* interpolation = tree.getElem(L"InterpType"))
            check<IXrDefGradientKey>(key->put_interpType(interpolation->asInt()));
        // The sub-texture becomes a map list entry of its own. An empty identifier means it gave
        // no record, and the key then keeps no reference.
        if (const XrGiVariant* sub = tree.getElem(L"SubTexture")) {
            const std::wstring id = add_entry(*sub, depth);
            if (!id.empty()) {
                auto text = com::make_bstr(id);
                check<IXrDefGradientKey>(key->put_subTextureReference(text.get()));
            }
        }
        com::com_ptr<IXrDefRecordList> flags;
        check<IXrDefGradientKey>(key->get_flags(flags.put()));
        // Flags are read as Flag1, Flag2 and so on up to the first gap: with Flag1 and Flag3
        // present, Flag1 alone is written. A key without a flag list skips them, while a ramp
        // without a key list below is an error.
        for (int n = 1; flags; ++n) {
            const XrGiVariant* flag = tree.getElem(numbered(L"Flag", n).c_str());
            if (!flag) break;
            auto value = make_record<IXrDefBooleanValue>(scope_.serializer, L"BooleanValue");
            check<IXrDefBooleanValue>(value->put_value(flag->asBoolean() ? VARIANT_TRUE : VARIANT_FALSE));
            check<IXrDefRecordList>(flags->add(value.query<IDispatch>().get()));
        }
        com::com_ptr<IXrDefRecordList> keys;
        check<IXrDefGradientRamp>(ramp->get_keys(keys.put()));
        if (!keys) throw record_error(E_POINTER, __uuidof(IXrDefGradientRamp), std::source_location::current());
        check<IXrDefRecordList>(keys->add(key.query<IDispatch>().get()));
    }

    // Links a sub-texture to slot 1 or 2 of the record. The entry is made first, because without
    // an identifier there is nothing to refer to and no slot is written.
    void add_sub_texture(IXrDefProcedural* record, int slot, const XrGiVariant& tree, int depth) {
        const std::wstring identifier = add_entry(tree, depth);
        if (identifier.empty()) return;
        auto id = com::make_bstr(identifier);
        auto reference = make_record<IXrDefSubTextureSlot>(scope_.serializer, L"SubTexture");
        check<IXrDefSubTextureSlot>(reference->put_slot(slot));
        check<IXrDefSubTextureSlot>(reference->put_textureReference(id.get()));
        com::com_ptr<IXrDefRecordList> slots;
        check<IXrDefProcedural>(record->get_subTextures(slots.put()));
        if (!slots) throw record_error(E_POINTER, __uuidof(IXrDefProcedural), std::source_location::current());
        check<IXrDefRecordList>(slots->add(reference.query<IDispatch>().get()));
    }

    // A texture entry of the map list holding the tree's record; its identifier, or empty when
    // the tree gives no record.
    std::wstring add_entry(const XrGiVariant& tree, int depth) {
        // The recursion comes before this tree's own entry is added, so entries for inner textures
        // precede the outer one in the map list.
        auto texture = this->record(tree, depth + 1);
        // Tested before the map list, so a tree that gives no record does not require the scope to
        // have one.
        if (!texture) return {};
        if (!scope_.map_list) throw record_error(E_POINTER, __uuidof(IXrDefMapList), std::source_location::current());
        auto entry = make_record<IXrDefTextureEntry>(scope_.serializer, L"TextureEntry");
        auto id = new_identifier();
        // Copied out because the caller needs the identifier after id has released its string.
        const std::wstring identifier(com::bstr_view(id.get()));
        check<IXrDefTextureEntry>(entry->put_identifier(id.get()));
        // Shader can be read without a test here: record() returns something only when that
        // element exists and is a string.
        auto name = com::make_bstr(tree.getElem(L"Shader")->asString());
        check<IXrDefTextureEntry>(entry->put_name(name.get()));
        check<IXrDefTextureEntry>(entry->putref_texture(dispatch_variant(texture.get())));
        com::com_ptr<IXrDefRecordList> textures;
        check<IXrDefMapList>(scope_.map_list->get_textures(textures.put()));
        if (!textures) throw record_error(E_POINTER, __uuidof(IXrDefMapList), std::source_location::current());
        check<IXrDefRecordList>(textures->add(entry.query<IDispatch>().get()));
        return identifier;
    }

    // Builds the image-file record: file name on the bitmap, mapping in the coordinates, and two
    // mapper settings on the bitmap and its output. A missing FileName or Mapper leaves that part
    // out, but a missing bitmap throws.
    com::com_ptr<IXrDefImageFile> image_record(const XrGiVariant& tree) {
        auto image = make_record<IXrDefImageFile>(scope_.serializer, L"ImageFile");
        check<IXrDefImageFile>(image->initialize());
        com::com_ptr<IXrDefBitmap> bitmap;
        check<IXrDefImageFile>(image->get_bitmap(bitmap.put()));
        if (!bitmap) throw record_error(E_POINTER, __uuidof(IXrDefImageFile), std::source_location::current());
        if (const XrGiVariant* file_name = tree.getElem(L"FileName")) {
            com::com_ptr<IXrDefFile> file;
            check<IXrDefBitmap>(bitmap->get_file(file.put()));
            if (!file) throw record_error(E_POINTER, __uuidof(IXrDefBitmap), std::source_location::current());
            auto name = com::make_bstr(file_name->asString());
            check<IXrDefFile>(file->put_fileName(name.get()));
        }
        if (auto mapper = mapper_of_table(tree.getElem(L"Mapper"))) {
            auto coordinates = coordinates_record(scope_.serializer, *mapper, scope_.material_units);
            check<IXrDefImageFile>(image->putref_coordinates(dispatch_variant(coordinates.query<IDispatch>().get())));
            // The automatic transform is reduced to a flag: kObject sets it, and every other mode
            // clears it.
            const bool object = mapper->autoTransform() == XrGiMapper::kObject;
            check<IXrDefBitmap>(bitmap->put_transformFlag(object ? VARIANT_TRUE : VARIANT_FALSE));
            com::com_ptr<IXrDefOutput> output;
            check<IXrDefBitmap>(bitmap->get_output(output.put()));
            // The output has one crop value for both directions, so it is 1 only when U and V both
            // crop; cropping in U alone writes 0. The import turns 1 back into cropping on both.
            const bool crop = mapper->uTiling() == XrGiMapper::kCrop && mapper->vTiling() == XrGiMapper::kCrop;
            if (output) check<IXrDefOutput>(output->put_crop(crop ? 1 : 0));
        }
        return image;
    }

    const texture_scope& scope_;
};

}  // namespace

// Chooses the route by the texture's kind: a generic texture goes through its definition tree,
// starting at depth 0, and any other is offered to export_native. The result is null without a
// texture or serializer, or when neither route gives a record; failing record calls throw.
com::com_ptr<IDispatch> export_texture_record(const XrGiMaterialMap& map, const texture_scope& scope) {
    const XrGiMaterialTexture* texture = map.texture();
    if (!texture || !scope.serializer) return {};
    if (texture->kind() == XrGiMaterialTexture::kGeneric)
        return tree_writer(scope).record(static_cast<const XrGiGenericTexture*>(texture)->definition(), 0);
    if (auto native = export_native(*texture, scope.serializer)) return native.query<IDispatch>();
    return {};
}

// The same export narrowed to procedural records: a record that does not answer IXrDefProcedural
// comes back as null, not as an error.
com::com_ptr<IXrDefProcedural> export_procedural(const XrGiMaterialMap& map, const texture_scope& scope) {
    auto record = export_texture_record(map, scope);
    return record ? record.try_query<IXrDefProcedural>() : com::com_ptr<IXrDefProcedural>();
}

}  // namespace mxml
