#include "map_list.h"

#include <string>

#include "db/materials/XrDbMaterial.h"
#include "image_file_texture.h"
#include "map_channels.h"
#include "units_codes.h"
#include "velo_xdata.h"

namespace mxml {
namespace {

com::com_ptr<IXrDefRecordList> texturesOf(IXrDefMapList* list) {
    com::com_ptr<IXrDefRecordList> entries;
    check<IXrDefMapList>(list->get_textures(entries.put()));
    return entries;
}

com::com_ptr<IXrDefRecordList> slotsOf(IXrDefMapList* list) {
    com::com_ptr<IXrDefRecordList> slots;
    check<IXrDefMapList>(list->get_slots(slots.put()));
    return slots;
}

// A list to append to; a map list without one cannot be written.
com::com_ptr<IXrDefRecordList> listFor(com::com_ptr<IXrDefRecordList> records) {
    if (!records) check<IXrDefMapList>(E_POINTER);
    return records;
}

long countOf(IXrDefRecordList* records) {
    long count = 0;
    if (records) check<IXrDefRecordList>(records->get_count(&count));
    return count;
}

template <class I>
com::com_ptr<I> itemOf(IXrDefRecordList* records, long index) {
    com::com_ptr<IDispatch> item;
    check<IXrDefRecordList>(records->item(index, item.put()));
    return item ? item.try_query<I>() : com::com_ptr<I>();
}

bool sameText(BSTR a, BSTR b) {
    return CompareStringW(LOCALE_USER_DEFAULT, 0, a ? a : L"", static_cast<int>(SysStringLen(a)), b ? b : L"",
                          static_cast<int>(SysStringLen(b))) == CSTR_EQUAL;
}

// The last slot that refers to the entry.
com::com_ptr<IXrDefMapSlot> slotFor(IXrDefRecordList* slots, BSTR identifier) {
    com::com_ptr<IXrDefMapSlot> found;
    for (long i = 0, n = countOf(slots); i < n; ++i) {
        auto slot = itemOf<IXrDefMapSlot>(slots, i);
        if (!slot) continue;
        com::unique_bstr reference;
        check<IXrDefMapSlot>(slot->get_textureReference(reference.put()));
        if (sameText(reference.get(), identifier)) found = slot;
    }
    return found;
}

// The texture an entry holds: an image file or a procedural record (neither: none).
struct EntryTexture {
    com::com_ptr<IXrDefImageFile> image;
    com::com_ptr<IXrDefProcedural> procedural;
    explicit operator bool() const { return image || procedural; }
};

EntryTexture textureOf(IXrDefTextureEntry* entry) {
    com::unique_variant held;
    check<IXrDefTextureEntry>(entry->get_texture(held.put()));
    EntryTexture texture;
    texture.image = recordIn<IXrDefImageFile>(*held.get());
    if (!texture.image) texture.procedural = recordIn<IXrDefProcedural>(*held.get());
    return texture;
}

void importTexture(const EntryTexture& texture, const TextureScope& scope, XrGiMaterialMap& map, bool& unitLost) {
    if (texture.image) return importImageFile(texture.image.get(), scope.materialUnits, map);
    XrGiMaterialMap converted = map;
    converted.setSource(XrGiMaterialMap::kProcedural);
    importProcedural(texture.procedural.get(), scope, converted, unitLost);
    map = converted;
}

// One entry onto the channel its slot names; false when the host refuses a value.
bool importEntry(IXrDefTextureEntry* entry, IXrDefRecordList* slots, IXrDefMapList* list, XrDbMaterial& material) {
    com::unique_bstr identifier;
    check<IXrDefTextureEntry>(entry->get_identifier(identifier.put()));
    auto slot = slotFor(slots, identifier.get());
    if (!slot) return true;
    long code = 0;
    VARIANT_BOOL enabled = VARIANT_FALSE;
    short amount = 0;
    check<IXrDefMapSlot>(slot->get_channel(&code));
    check<IXrDefMapSlot>(slot->get_enabled(&enabled));
    check<IXrDefMapSlot>(slot->get_amount(&amount));
    const MapChannel* channel = channelOfCode(code);
    const EntryTexture texture = textureOf(entry);
    if (!channel || !texture) return true;

    ChannelState state;
    channel->read(material, state);
    if (enabled != VARIANT_FALSE && material.setChannelFlags(material.channelFlags() | channel->flag) != Xr::eOk)
        return false;
    state.map.setBlendFactor(blendFromAmount(*channel, amount));

    const TextureScope scope{nullptr, list, veloInt(material, VeloItem::kUnits)};
    bool unitLost = false;
    importTexture(texture, scope, state.map, unitLost);
    // The map is abandoned when the unit it no longer uses cannot be cleared.
    if (unitLost && !setVeloInt(material, VeloItem::kUnits, 0)) return true;
    return channel->write(material, state) == Xr::eOk;
}

// A map the list carries: one with a texture, from a file with a name or from a procedure.
bool written(const XrGiMaterialMap& map) {
    if (map == XrGiMaterialMap::kNull || !map.texture()) return false;
    if (map.source() == XrGiMaterialMap::kScene) return false;
    if (map.source() == XrGiMaterialMap::kFile) {
        const XrGiMaterialTexture* t = map.texture();
        return t->kind() == XrGiMaterialTexture::kImageFile &&
               !static_cast<const XrGiImageFileTexture*>(t)->sourceFileName().empty();
    }
    return true;
}

void exportChannel(const XrDbMaterial& material, const MapChannel& channel, const ChannelState& state,
                   const TextureScope& scope, TextureWriter texture) {
    auto entry = makeRecord<IXrDefTextureEntry>(scope.serializer, L"TextureEntry");
    auto identifier = newIdentifier();
    check<IXrDefTextureEntry>(entry->put_identifier(identifier.get()));
    auto entryName = com::make_bstr(material.name() + channel.entrySuffix);
    check<IXrDefTextureEntry>(entry->put_name(entryName.get()));
    check<IXrDefRecordList>(listFor(texturesOf(scope.mapList))->add(entry.get()));

    auto slot = makeRecord<IXrDefMapSlot>(scope.serializer, L"MapSlot");
    check<IXrDefMapSlot>(slot->initialize());
    check<IXrDefRecordList>(listFor(slotsOf(scope.mapList))->add(slot.get()));
    check<IXrDefMapSlot>(slot->put_textureReference(identifier.get()));
    check<IXrDefMapSlot>(slot->put_channel(channel.code));
    auto slotName = com::make_bstr(channel.slotName);
    check<IXrDefMapSlot>(slot->put_name(slotName.get()));
    check<IXrDefMapSlot>(slot->put_amount(amountFromBlend(channel, state.map.blendFactor())));
    check<IXrDefMapSlot>(
        slot->put_enabled((material.channelFlags() & channel.flag) != 0 ? VARIANT_TRUE : VARIANT_FALSE));

    if (auto record = texture(state.map, scope)) {
        VARIANT holder = dispatchVariant(record.get());
        check<IXrDefTextureEntry>(entry->putref_texture(holder));
    }
}

}  // namespace

bool importMapList(IXrDefMapList* list, XrDbMaterial& material) {
    if (!list) return true;
    if (material.setChannelFlags(XrDbMaterial::kNone) != Xr::eOk) return false;
    auto entries = texturesOf(list);
    const long count = countOf(entries.get());
    if (count == 0 && !setVeloInt(material, VeloItem::kUnits, 0)) return false;
    auto slots = slotsOf(list);
    for (long i = 0; i < count; ++i) {
        auto entry = itemOf<IXrDefTextureEntry>(entries.get(), i);
        if (entry && !importEntry(entry.get(), slots.get(), list, material)) return false;
    }
    return true;
}

com::com_ptr<IDispatch> writeTexture(const XrGiMaterialMap& map, const TextureScope& scope) {
    // A generic "Image" tree is written as an image-file record.
    if (map.source() == XrGiMaterialMap::kProcedural) return exportTextureRecord(map, scope);
    auto record = exportImageFile(map, scope.serializer, scope.materialUnits);
    return com::com_ptr<IDispatch>(record.get());
}

void exportMapList(const XrDbMaterial& material, IXrDefinitionSerializer* serializer, IXrDefMapList* list,
                   TextureWriter texture) {
    // A unit the definition has no code for travels as none: the coordinates are written as the
    // import reads them back, unscaled.
    const int units = veloInt(material, VeloItem::kUnits);
    const TextureScope scope{serializer, list, codeFromHostUnits(units) ? units : 0};
    for (const MapChannel& channel : mapChannels()) {
        ChannelState state;
        channel.read(material, state);
        if (written(state.map)) exportChannel(material, channel, state, scope, texture);
    }
}

}  // namespace mxml
