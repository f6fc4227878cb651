// Procedural records made into generic definition trees (or native textures) of host maps.
#include <cwchar>
#include <optional>
#include <string>
#include <vector>

#include "colour_values.h"
#include "image_search.h"
#include "map_coordinates.h"
#include "native_textures.h"
#include "procedural_kinds.h"
#include "procedural_parameters.h"
#include "procedural_textures.h"

namespace mxml {
namespace {

// Sub-textures nest no deeper than this; a chain that refers back to itself fails before.
constexpr size_t kMaxNesting = 32;

// Shared by both nesting failures in entry_tree, a reference loop and a chain that is too long, so
// callers see one error code for the two.
[[noreturn]] void fail_nesting() {
    throw record_error(HRESULT_FROM_WIN32(ERROR_CIRCULAR_DEPENDENCY), __uuidof(IXrDefSubTextureSlot),
                       std::source_location::current());
}

// Builds a definition tree from a record, following sub-texture references through the map list.
// procedural_tree and key_tree call entry_tree for each reference, and entry_tree calls back into
// procedural_tree or image_tree; path_ holds the entries open along the way. One reader serves one
// import, so unit_lost_ covers the root and all its sub-textures.
class tree_reader {
public:
    explicit tree_reader(const texture_scope& scope) : scope_(scope) {}
    // Meaningful after procedural_tree has returned, since it is set while coordinates are read.
    bool unit_lost() const { return unit_lost_; }

    // Works in a fixed order: defaults first, then the record's parameters over them, then
    // sub-textures, gradient keys and coordinates. The map tables must be in the tree before the
    // parameter and sub-texture steps, which look them up there.
    XrGiVariant procedural_tree(IXrDefProcedural* record, const procedural_kind& kind) {
        XrGiVariant tree = XrGiVariant::table();
        tree.setElem(L"Shader", XrGiVariant(kind.shader));
        // Every key the kind has is written, with its default until a parameter says otherwise.
        XrGiVariant maps[2] = {XrGiVariant::table(), XrGiVariant::table()};
        const wchar_t* map_names[2] = {L"Map1", L"Map2"};
        for (const parameter_row& row : kind.rows)
            if (row.map) maps[std::wcscmp(row.map, map_names[0]) == 0 ? 0 : 1].setElem(row.key, default_of(row.type));
        // A map table is added only if the kind has a row in it. GradientRamp has rows in Map1 but
        // none in Map2, so its tree gets no Map2 and a sub-texture in slot 2 is dropped below.
        for (int i = 0; i < 2; ++i)
            if (uses_map(kind, map_names[i])) tree.setElem(map_names[i], maps[i]);
        for (const parameter_row& row : kind.rows)
            if (!row.map) tree.setElem(row.key, default_of(row.type));

        for_each<IXrDefParameter>(list_of(record, &IXrDefProcedural::get_parameters), [&](IXrDefParameter* parameter) {
            long number = 0;
            check<IXrDefParameter>(parameter->get_number(&number));
            // Matched by number alone; the name stored in the record is not consulted. A number
            // the kind does not know is skipped, and if a number occurs twice the later parameter
            // wins.
            const parameter_row* row = row_by_number(kind, number);
            if (!row) return;
            XrGiVariant* target = row->map ? tree.getElem(row->map) : &tree;
            if (target) target->setElem(row->key, parameter_value(parameter, *row));
        });

        for_each<IXrDefSubTextureSlot>(list_of(record, &IXrDefProcedural::get_subTextures), [&](IXrDefSubTextureSlot* slot) {
            long number = 0;
            com::unique_bstr reference;
            check<IXrDefSubTextureSlot>(slot->get_slot(&number));
            check<IXrDefSubTextureSlot>(slot->get_textureReference(reference.put()));
            // Guards the index into map_names: slots count from 1, so slot 1 is Map1, and a number
            // such as 0 or 3 is ignored.
            if (number != 1 && number != 2) return;
            XrGiVariant* map = tree.getElem(map_names[number - 1]);
            if (!map) return;
            // A reference that leads to no entry or to an unknown kind leaves the map with its
            // colour and no SubTexture.
            if (auto sub = entry_tree(std::wstring(com::bstr_view(reference.get())))) map->setElem(L"SubTexture", *sub);
        });

        // Keys are renumbered from 1 in list order, so three keys become Key1 to Key3. A list item
        // that is not a gradient key is skipped without using up a number. Keys is written even
        // when the list is empty.
        if (auto ramp = com::com_ptr<IXrDefProcedural>(record).try_query<IXrDefGradientRamp>()) {
            com::com_ptr<IXrDefRecordList> keys;
            check<IXrDefGradientRamp>(ramp->get_keys(keys.put()));
            XrGiVariant table = XrGiVariant::table();
            int index = 0;
            for_each<IXrDefGradientKey>(keys, [&](IXrDefGradientKey* key) {
                table.setElem(numbered(L"Key", ++index).c_str(), key_tree(key));
            });
            tree.setElem(L"Keys", table);
        }

        // Mapper is written only when the record has coordinates.
        com::unique_variant coordinates;
        check<IXrDefProcedural>(record->get_coordinates(coordinates.put()));
        if (auto c = record_in<IXrDefCoordinates>(*coordinates.get())) tree.setElem(L"Mapper", mapper_table(mapper_of(c.get())));
        return tree;
    }

private:
    // Gives a zero of the row's own type, so a key has the same variant type whether or not the
    // record has a parameter for it: 0 for an integer, 0.0 for a float.
    static XrGiVariant default_of(parameter_type type) {
        switch (type) {
        case parameter_type::kInteger: return XrGiVariant(0);
        case parameter_type::kBoolean: return XrGiVariant(false);
        case parameter_type::kColour: return XrGiVariant(XrCmColor());
        default: return XrGiVariant(0.0);
        }
    }

    // Takes the getter as a member pointer so that parameters and sub-textures share the call and
    // its error check. The list may come back null, which for_each accepts.
    template <class Getter>
    static com::com_ptr<IXrDefRecordList> list_of(IXrDefProcedural* record, Getter get) {
        com::com_ptr<IXrDefRecordList> list;
        check<IXrDefProcedural>((record->*get)(list.put()));
        return list;
    }

    // Visits the items that answer interface I, in list order. A null list counts as empty, and
    // null items or items of another type are skipped silently; a failing call throws.
    template <class I, class F>
    static void for_each(const com::com_ptr<IXrDefRecordList>& list, F&& visit) {
        long count = 0;
        if (list) check<IXrDefRecordList>(list->get_count(&count));
        for (long i = 0; i < count; ++i) {
            com::com_ptr<IDispatch> item;
            check<IXrDefRecordList>(list->item(i, item.put()));
            if (auto record = item ? item.try_query<I>() : com::com_ptr<I>()) visit(record.get());
        }
    }

    // Reads one set of coordinates. The flag is raised but not cleared, so one lost unit anywhere
    // in the tree is still reported after later coordinates convert well.
    XrGiMapper mapper_of(IXrDefCoordinates* coordinates) {
        XrGiMapper mapper;
        bool real_world = true;
        apply_coordinates(coordinates, scope_.material_units, mapper, real_world);
        if (!real_world) unit_lost_ = true;
        return mapper;
    }

    // The texture of the map list's entry with that identifier; none when there is no such entry
    // or its texture is of no known kind.
    std::optional<XrGiVariant> entry_tree(const std::wstring& reference) {
        // Only entries still open count as a loop. If A refers to B and B back to A, path_ holds
        // both when A comes up again, and this throws. Two slots naming the same entry are fine:
        // the first is closed before the second starts, and the entry is converted twice. Case is
        // ignored, as in find_entry.
        for (const std::wstring& open : path_)
            if (same_text_no_case(open, reference)) fail_nesting();
        // Allows 32 entries nested below the root record, the same depth the export accepts.
        if (path_.size() >= kMaxNesting) fail_nesting();
        com::com_ptr<IXrDefTextureEntry> entry = find_entry(reference);
        if (!entry) return std::nullopt;
        com::unique_variant texture;
        check<IXrDefTextureEntry>(entry->get_texture(texture.put()));
        com::com_ptr<IDispatch> record = record_in<IDispatch>(*texture.get());
        const procedural_kind* kind = kind_of_record(record.get());
        if (!kind) return std::nullopt;
        // The entry is open just while its own sub-textures are read. An exception skips the pop,
        // but it also ends import_procedural and the reader with it.
        path_.push_back(reference);
        // Unlike the root, a nested native record is not given to import_native: Wood or Marble
        // becomes a generic tree with that Shader value.
        XrGiVariant tree = kind->image ? image_tree(record.query<IXrDefImageFile>().get())
                                       : procedural_tree(record.query<IXrDefProcedural>().get(), *kind);
        path_.pop_back();
        return tree;
    }

    // Searches the whole list in order and keeps the first entry whose identifier matches without
    // regard to case. No map list means no entry, not an error.
    com::com_ptr<IXrDefTextureEntry> find_entry(const std::wstring& reference) {
        if (!scope_.map_list) return {};
        com::com_ptr<IXrDefRecordList> textures;
        check<IXrDefMapList>(scope_.map_list->get_textures(textures.put()));
        com::com_ptr<IXrDefTextureEntry> found;
        for_each<IXrDefTextureEntry>(textures, [&](IXrDefTextureEntry* entry) {
            // for_each cannot stop early, so the remaining items are passed over once a match is
            // held.
            if (found) return;
            com::unique_bstr id;
            check<IXrDefTextureEntry>(entry->get_identifier(id.put()));
            if (same_text_no_case(com::bstr_view(id.get()), reference)) found = com::com_ptr<IXrDefTextureEntry>(entry);
        });
        return found;
    }

    // A gradient key: name, colour, place, interpolation, its sub-texture and its flags.
    XrGiVariant key_tree(IXrDefGradientKey* key) {
        XrGiVariant tree = XrGiVariant::table();
        com::unique_bstr name;
        check<IXrDefGradientKey>(key->get_name(name.put()));
        tree.setElem(L"Name", XrGiVariant(std::wstring(com::bstr_view(name.get())).c_str()));
        com::unique_variant colour;
        check<IXrDefGradientKey>(key->get_colour(colour.put()));
        tree.setElem(L"Color", XrGiVariant(host_colour(record_in<IXrDefColourHolder>(*colour.get()).get()).color()));
        float position = 0;
        check<IXrDefGradientKey>(key->get_position(&position));
        tree.setElem(L"Position", XrGiVariant(static_cast<double>(position)));
        long interpolation = 0;
        check<IXrDefGradientKey>(key->get_interpType(&interpolation));
        tree.setElem(L"InterpType", XrGiVariant(static_cast<int>(interpolation)));
        com::unique_bstr reference;
        check<IXrDefGradientKey>(key->get_subTextureReference(reference.put()));
        // An empty reference means the key has no sub-texture, so no lookup is made.
        if (!com::bstr_view(reference.get()).empty())
            if (auto sub = entry_tree(std::wstring(com::bstr_view(reference.get())))) tree.setElem(L"SubTexture", *sub);
        com::com_ptr<IXrDefRecordList> flags;
        check<IXrDefGradientKey>(key->get_flags(flags.put()));
        // Numbered from 1 without gaps, which the export relies on: it stops at the first missing
        // Flag.
        int index = 0;
        for_each<IXrDefBooleanValue>(flags, [&](IXrDefBooleanValue* flag) {
            VARIANT_BOOL value = VARIANT_FALSE;
            check<IXrDefBooleanValue>(flag->get_value(&value));
            tree.setElem(numbered(L"Flag", ++index).c_str(), XrGiVariant(value != VARIANT_FALSE));
        });
        return tree;
    }

    // Counterpart of the export's image_record. A missing bitmap, file or set of coordinates is
    // tolerated and just leaves its key out of the tree.
    XrGiVariant image_tree(IXrDefImageFile* image) {
        XrGiVariant tree = XrGiVariant::table();
        tree.setElem(L"Shader", XrGiVariant(L"Image"));
        com::com_ptr<IXrDefBitmap> bitmap;
        check<IXrDefImageFile>(image->get_bitmap(bitmap.put()));
        com::com_ptr<IXrDefFile> file;
        if (bitmap) check<IXrDefBitmap>(bitmap->get_file(file.put()));
        if (file) {
            com::unique_bstr name;
            check<IXrDefFile>(file->get_fileName(name.put()));
            std::wstring found(com::bstr_view(name.get()));
            // FileName is written only when resolve_image_file reports success; otherwise the tree
            // has an Image without a file.
            if (resolve_image_file(found)) tree.setElem(L"FileName", XrGiVariant(found.c_str()));
        }
        com::unique_variant coordinates;
        check<IXrDefImageFile>(image->get_coordinates(coordinates.put()));
        // The bitmap's flags are applied after the coordinates because they override what those
        // set. They can only be kept inside a Mapper, so without coordinates they are not read.
        if (auto c = record_in<IXrDefCoordinates>(*coordinates.get())) {
            XrGiMapper mapper = mapper_of(c.get());
            if (bitmap) {
                VARIANT_BOOL transform = VARIANT_FALSE;
                check<IXrDefBitmap>(bitmap->get_transformFlag(&transform));
                // The flag has two states, so the mode becomes kObject or kNone and whatever the
                // coordinates gave is replaced.
                mapper.setAutoTransform(transform != VARIANT_FALSE ? XrGiMapper::kObject : XrGiMapper::kNone);
                com::com_ptr<IXrDefOutput> output;
                check<IXrDefBitmap>(bitmap->get_output(output.put()));
                long crop = 0;
                if (output) check<IXrDefOutput>(output->get_crop(&crop));
                // One crop value stands for both directions. Any value but 1 keeps the tiling
                // taken from the coordinates.
                if (crop == 1) {
                    mapper.setUTiling(XrGiMapper::kCrop);
                    mapper.setVTiling(XrGiMapper::kCrop);
                }
            }
            tree.setElem(L"Mapper", mapper_table(mapper));
        }
        return tree;
    }

    const texture_scope& scope_;
    std::vector<std::wstring> path_;  // the entries being converted, outermost first
    bool unit_lost_ = false;
};

}  // namespace

// Replaces the map's texture by what the record describes. A null record throws; an unknown kind
// or an image record leaves the map untouched.
void import_procedural(IXrDefProcedural* record, const texture_scope& scope, XrGiMaterialMap& map, bool& unit_lost) {
    if (!record) throw record_error(E_POINTER, __uuidof(IXrDefProcedural), std::source_location::current());
    const procedural_kind* kind = kind_of_record(record);
    if (!kind || kind->image) {
        // A native record of another class, or no procedural kind: nothing to take.
        return;
    }
    // Native kinds at the root become native textures, without a definition tree, and unit_lost is
    // left as it was.
    if (kind->native) {
        import_native(record, *kind, map);
        return;
    }
    tree_reader reader(scope);
    XrGiGenericTexture texture;
    texture.setDefinition(reader.procedural_tree(record, *kind));
    // The changes are made on a copy and assigned at the end, so a failure on the way leaves the
    // caller's map as it was.
    XrGiMaterialMap result = map;
    result.setSource(XrGiMaterialMap::kProcedural);
    result.setTexture(&texture);
    // The root's mapping is also set on the map itself, while those of sub-textures stay in the
    // tree. Without a complete Mapper table the map keeps the mapper it had.
    if (auto mapper = mapper_of_table(texture.definition().getElem(L"Mapper"))) result.setMapper(*mapper);
    map = result;
    // Raised but not reset, so a caller can pass the same flag through several imports.
    if (reader.unit_lost()) unit_lost = true;
}

}  // namespace mxml
