/*
 * Moves texture maps between a definition's map list and the host material's channels. On import
 * each entry is matched to a slot by identifier, the slot's code picks the channel, and the
 * channel is read, given the new map and written back. Export goes the other way, creating an
 * entry and a slot that share a fresh identifier. The texture_scope passed along carries the list
 * and the material's length unit to the texture converters, and record failures leave as
 * exceptions while host refusals return false.
 */
#include "map_list.h"

#include <string>

#include "db/materials/XrDbMaterial.h"
#include "image_file_texture.h"
#include "map_channels.h"
#include "units_codes.h"
#include "velo_xdata.h"

namespace mxml {
namespace {

com::com_ptr<IXrDefRecordList> textures_of(IXrDefMapList* list) {
    com::com_ptr<IXrDefRecordList> entries;
    check<IXrDefMapList>(list->get_textures(entries.put()));
    return entries;
}

com::com_ptr<IXrDefRecordList> slots_of(IXrDefMapList* list) {
    com::com_ptr<IXrDefRecordList> slots;
    check<IXrDefMapList>(list->get_slots(slots.put()));
    return slots;
}

// A list to append to; a map list without one cannot be written.
com::com_ptr<IXrDefRecordList> list_for(com::com_ptr<IXrDefRecordList> records) {
    if (!records) check<IXrDefMapList>(E_POINTER);
    return records;
}

// An absent list counts as empty, so the loops over it simply do not run.
long count_of(IXrDefRecordList* records) {
    long count = 0;
    if (records) check<IXrDefRecordList>(records->get_count(&count));
    return count;
}

// Null both for an empty position and for an item of another kind; callers skip either one.
template <class I>
com::com_ptr<I> item_of(IXrDefRecordList* records, long index) {
    com::com_ptr<IDispatch> item;
    check<IXrDefRecordList>(records->item(index, item.put()));
    return item ? item.try_query<I>() : com::com_ptr<I>();
}

// Compares by the user's locale with no flags, so case matters. A null string equals an empty one,
// which lets an entry without an identifier match a slot without a reference.
bool same_text(BSTR a, BSTR b) {
    return CompareStringW(LOCALE_USER_DEFAULT, 0, a ? a : L"", static_cast<int>(SysStringLen(a)), b ? b : L"",
                          static_cast<int>(SysStringLen(b))) == CSTR_EQUAL;
}

// The last slot that refers to the entry.
com::com_ptr<IXrDefMapSlot> slot_for(IXrDefRecordList* slots, BSTR identifier) {
    com::com_ptr<IXrDefMapSlot> found;
    for (long i = 0, n = count_of(slots); i < n; ++i) {
        auto slot = item_of<IXrDefMapSlot>(slots, i);
        if (!slot) continue;
        com::unique_bstr reference;
        check<IXrDefMapSlot>(slot->get_textureReference(reference.put()));
        // The search goes on after a match so that a later slot replaces an earlier one.
        if (same_text(reference.get(), identifier)) found = slot;
    }
    return found;
}

// The texture an entry holds: an image file or a procedural record (neither: none).
struct entry_texture {
    com::com_ptr<IXrDefImageFile> image;
    com::com_ptr<IXrDefProcedural> procedural;
    explicit operator bool() const { return image || procedural; }
};

entry_texture texture_of(IXrDefTextureEntry* entry) {
    com::unique_variant held;
    check<IXrDefTextureEntry>(entry->get_texture(held.put()));
    entry_texture texture;
    texture.image = record_in<IXrDefImageFile>(*held.get());
    // The procedural interface is tried only when the value is no image file, so at most one of
    // the two pointers is set.
    if (!texture.image) texture.procedural = record_in<IXrDefProcedural>(*held.get());
    return texture;
}

void import_texture(const entry_texture& texture, const texture_scope& scope, XrGiMaterialMap& map, bool& unit_lost) {
    if (texture.image) return import_image_file(texture.image.get(), scope.material_units, map);
    // The conversion works on a copy, so an exception on the way leaves the caller's map as it
    // was.
    XrGiMaterialMap converted = map;
    converted.setSource(XrGiMaterialMap::kProcedural);
    import_procedural(texture.procedural.get(), scope, converted, unit_lost);
    map = converted;
}

// One entry onto the channel its slot names; false when the host refuses a value.
bool import_entry(IXrDefTextureEntry* entry, IXrDefRecordList* slots, IXrDefMapList* list, XrDbMaterial& material) {
    com::unique_bstr identifier;
    check<IXrDefTextureEntry>(entry->get_identifier(identifier.put()));
    auto slot = slot_for(slots, identifier.get());
    // An entry no slot refers to is skipped, not treated as a failure.
    if (!slot) return true;
    long code = 0;
    VARIANT_BOOL enabled = VARIANT_FALSE;
    short amount = 0;
    check<IXrDefMapSlot>(slot->get_channel(&code));
    check<IXrDefMapSlot>(slot->get_enabled(&enabled));
    check<IXrDefMapSlot>(slot->get_amount(&amount));
    const map_channel* channel = channel_of_code(code);
    const entry_texture texture = texture_of(entry);
    // Tested before anything on the material changes: an unsupported code or an unreadable texture
    // leaves the channel and its flag alone.
    if (!channel || !texture) return true;

    channel_state state;
    // Reading first keeps the channel's colour or value, which the write below stores again
    // together with the new map.
    channel->read(material, state);
    // The bit is added to those that earlier entries set. A disabled slot still gets its map and
    // blend factor, just not the flag.
    if (enabled != VARIANT_FALSE && material.setChannelFlags(material.channelFlags() | channel->flag) != Xr::eOk)
        return false;
    state.map.setBlendFactor(blend_from_amount(*channel, amount));

    // The unit is read afresh for each entry, because an earlier one may have cleared it. Import
    // creates no records, hence the null serializer.
    const texture_scope scope{nullptr, list, velo_int(material, velo_item::kUnits)};
    bool unit_lost = false;
    import_texture(texture, scope, state.map, unit_lost);
    // The map is abandoned when the unit it no longer uses cannot be cleared.
    if (unit_lost && !set_velo_int(material, velo_item::kUnits, 0)) return true;
    return channel->write(material, state) == Xr::eOk;
}

// A map the list carries: one with a texture, from a file with a name or from a procedure.
bool written(const XrGiMaterialMap& map) {
    if (map == XrGiMaterialMap::kNull || !map.texture()) return false;
    if (map.source() == XrGiMaterialMap::kScene) return false;
    if (map.source() == XrGiMaterialMap::kFile) {
        const XrGiMaterialTexture* t = map.texture();
        // The kind has to be tested before the cast, which is valid only for an image-file
        // texture.
        return t->kind() == XrGiMaterialTexture::kImageFile &&
               !static_cast<const XrGiImageFileTexture*>(t)->sourceFileName().empty();
    }
    return true;
}

void export_channel(const XrDbMaterial& material, const map_channel& channel, const channel_state& state,
                   const texture_scope& scope, texture_writer texture) {
    auto entry = make_record<IXrDefTextureEntry>(scope.serializer, L"TextureEntry");
    // This identifier is the only link between entry and slot: it goes into the entry here and
    // into the slot's reference below, where slot_for looks for it on import.
    auto identifier = new_identifier();
    check<IXrDefTextureEntry>(entry->put_identifier(identifier.get()));
    auto entry_name = com::make_bstr(material.name() + channel.entry_suffix);
    check<IXrDefTextureEntry>(entry->put_name(entry_name.get()));
    check<IXrDefRecordList>(list_for(textures_of(scope.map_list))->add(entry.get()));

    auto slot = make_record<IXrDefMapSlot>(scope.serializer, L"MapSlot");
    check<IXrDefMapSlot>(slot->initialize());
    check<IXrDefRecordList>(list_for(slots_of(scope.map_list))->add(slot.get()));
    check<IXrDefMapSlot>(slot->put_textureReference(identifier.get()));
    check<IXrDefMapSlot>(slot->put_channel(channel.code));
    auto slot_name = com::make_bstr(channel.slot_name);
    check<IXrDefMapSlot>(slot->put_name(slot_name.get()));
    check<IXrDefMapSlot>(slot->put_amount(amount_from_blend(channel, state.map.blendFactor())));
    check<IXrDefMapSlot>(
        slot->put_enabled((material.channelFlags() & channel.flag) != 0 ? VARIANT_TRUE : VARIANT_FALSE));

    // The entry and slot are already in the list at this point, so a writer that throws leaves
    // both behind without a texture.
    if (auto record = texture(state.map, scope)) {
        VARIANT holder = dispatch_variant(record.get());
        check<IXrDefTextureEntry>(entry->putref_texture(holder));
    }
}

}  // namespace

bool import_map_list(IXrDefMapList* list, XrDbMaterial& material) {
    if (!list) return true;
    // The flags start from none because import_entry only ever adds bits; otherwise a channel
    // enabled before the import would stay on.
    if (material.setChannelFlags(XrDbMaterial::kNone) != Xr::eOk) return false;
    auto entries = textures_of(list);
    const long count = count_of(entries.get());
    // With no entries there is no map for the length unit to apply to, so it is cleared.
    if (count == 0 && !set_velo_int(material, velo_item::kUnits, 0)) return false;
    auto slots = slots_of(list);
    for (long i = 0; i < count; ++i) {
        auto entry = item_of<IXrDefTextureEntry>(entries.get(), i);
        // A refusal ends the loop at once, and channels written by earlier entries keep their new
        // maps.
        if (entry && !import_entry(entry.get(), slots.get(), list, material)) return false;
    }
    return true;
}

com::com_ptr<IDispatch> write_texture(const XrGiMaterialMap& map, const texture_scope& scope) {
    // A generic "Image" tree is written as an image-file record.
    if (map.source() == XrGiMaterialMap::kProcedural) return export_texture_record(map, scope);
    auto record = export_image_file(map, scope.serializer, scope.material_units);
    return com::com_ptr<IDispatch>(record.get());
}

void export_map_list(const XrDbMaterial& material, IXrDefinitionSerializer* serializer, IXrDefMapList* list,
                   texture_writer texture) {
    // A unit the definition has no code for travels as none: the coordinates are written as the
    // import reads them back, unscaled.
    const int units = velo_int(material, velo_item::kUnits);
    // One scope serves all the channels, so their coordinates share the same unit.
    const texture_scope scope{serializer, list, code_from_host_units(units) ? units : 0};
    for (const map_channel& channel : map_channels()) {
        channel_state state;
        channel.read(material, state);
        if (written(state.map)) export_channel(material, channel, state, scope, texture);
    }
}

}  // namespace mxml
