// Procedural textures of maps against procedural records: the kinds' parameters, sub-textures,
// the mapper and native wood and marble.
#include <windows.h>

#include <cstdio>
#include <string>

#include "db/environment/xrdb_material_paths.h"

#include "materialxml/procedural_parameters.h"
#include "materialxml/procedural_textures.h"
#include "texture_fixture.h"

namespace {

XrGiVariant colour_value(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    XrCmColor c;
    c.setRGB(r, g, b);
    return XrGiVariant(c);
}

// Sets the elements in the order listed and nests freely, since a value may itself be a table.
XrGiVariant table(std::initializer_list<std::pair<const wchar_t*, XrGiVariant>> elements) {
    XrGiVariant t = XrGiVariant::table();
    for (const auto& [key, value] : elements) t.setElem(key, value);
    return t;
}

// The map's own mapper stays at its default, so a mapper can reach the export only through a
// "Mapper" table inside the tree. The texture is a local, which relies on setTexture keeping more
// than the pointer it is given.
XrGiMaterialMap genericMap(const XrGiVariant& tree) {
    XrGiGenericTexture texture;
    texture.setDefinition(tree);
    XrGiMaterialMap map;
    map.setSource(XrGiMaterialMap::kProcedural);
    map.setTexture(&texture);
    return map;
}

// The reference points into the map's texture, so the map must outlive it; the tests therefore
// keep the result of roundTrip in a named variable. A map with no texture, or with one that is not
// generic, gives the shared empty variant instead of a null.
const XrGiVariant& definitionOf(const XrGiMaterialMap& map) {
    static const XrGiVariant none;
    const auto* generic = dynamic_cast<const XrGiGenericTexture*>(map.texture());
    return generic ? generic->definition() : none;
}

// Exports and imports run against the fixture's scope_, whose map list holds the texture entries.
// A nested texture is not stored inside its parent record: the parent has a slot with a reference,
// and the import looks up the entry with that identifier in the list. addEntry and addSlot build
// the two halves by hand for shapes that no tree can express, such as cycles.
class Procedural : public TextureTest {
protected:
    // The tree exported, then imported again into a fresh map.
    XrGiMaterialMap roundTrip(const XrGiVariant& tree) {
        // A null record is reported without ending the test, so the import below is guarded and
        // the caller then gets a default map.
        auto record = mxml::export_procedural(genericMap(tree), scope_);
        EXPECT_TRUE(record);
        XrGiMaterialMap back;
        bool unit_lost = false;
        if (record) mxml::import_procedural(record.get(), scope_, back, unit_lost);
        return back;
    }
    // The numbers start at -1 because 0 is a real value for both: soften has number 0 and kind 0,
    // so a getter that wrote nothing would otherwise pass unnoticed.
    struct Parameter {
        std::wstring name;
        long number = -1;
        short code = -1;
        com::unique_variant value;
    };
    // Keeps the order of the record's list, which lets the tests address parameters by position.
    static std::vector<std::shared_ptr<Parameter>> parametersOf(IXrDefProcedural* record) {
        std::vector<std::shared_ptr<Parameter>> out;
        com::com_ptr<IXrDefRecordList> list;
        EXPECT_HRESULT_SUCCEEDED(record->get_parameters(list.put()));
        long n = 0;
        list->get_count(&n);
        for (long i = 0; i < n; ++i) {
            com::com_ptr<IDispatch> item;
            list->item(i, item.put());
            auto p = item.query<IXrDefParameter>();
            auto entry = std::make_shared<Parameter>();
            com::unique_bstr name;
            p->get_name(name.put());
            entry->name = std::wstring(com::bstr_view(name.get()));
            p->get_number(&entry->number);
            p->get_valueKind(&entry->code);
            p->get_value(entry->value.put());
            out.push_back(entry);
        }
        return out;
    }
    // Adds a texture entry holding `texture` to the scope's map list.
    void addEntry(const wchar_t* identifier, IDispatch* texture) {
        // The ASSERT macros return from this helper only, so the calling test goes on after a
        // failure here.
        auto entry = mxml::make_record<IXrDefTextureEntry>(serializer_.get(), L"TextureEntry");
        auto id = com::make_bstr(identifier);
        ASSERT_HRESULT_SUCCEEDED(entry->put_identifier(id.get()));
        ASSERT_HRESULT_SUCCEEDED(entry->putref_texture(mxml::dispatch_variant(texture)));
        com::com_ptr<IXrDefRecordList> textures;
        ASSERT_HRESULT_SUCCEEDED(map_list_->get_textures(textures.put()));
        ASSERT_HRESULT_SUCCEEDED(textures->add(entry.query<IDispatch>().get()));
    }
    // Slot 1 stands for the tree's "Map1" and slot 2 for "Map2". The reference has to match the
    // identifier of an entry in the scope's map list; the order in which entry and slot are added
    // does not matter, as long as both exist before the import.
    static void addSlot(IXrDefinitionSerializer* serializer, IXrDefProcedural* record, long slot, const wchar_t* reference) {
        auto s = mxml::make_record<IXrDefSubTextureSlot>(serializer, L"SubTexture");
        auto ref = com::make_bstr(reference);
        ASSERT_HRESULT_SUCCEEDED(s->put_slot(slot));
        ASSERT_HRESULT_SUCCEEDED(s->put_textureReference(ref.get()));
        com::com_ptr<IXrDefRecordList> slots;
        ASSERT_HRESULT_SUCCEEDED(record->get_subTextures(slots.put()));
        ASSERT_HRESULT_SUCCEEDED(slots->add(s.query<IDispatch>().get()));
    }
};

// Looks at the exported record first and then at the tree read back from that same record, so a
// mistake made symmetrically in both directions still shows up in the parameter checks.
TEST_F(Procedural, CheckerSoftenGoesBothWays) {
    const XrGiVariant tree = table({{L"Shader", XrGiVariant(L"Checker")},
                                    {L"Map1", table({{L"Color", colour_value(255, 0, 0)}})},
                                    {L"Map2", table({{L"Color", colour_value(0, 0, 255)}})},
                                    {L"soften", XrGiVariant(0.25)}});
    auto record = mxml::export_procedural(genericMap(tree), scope_);
    ASSERT_TRUE(record);
    EXPECT_TRUE(record.try_query<IXrDefChecker>());
    const auto parameters = parametersOf(record.get());
    // The shader name is expressed by the record's type and is not a parameter, which leaves the
    // two colours and soften.
    ASSERT_EQ(parameters.size(), 3u);
    EXPECT_EQ(parameters[0]->name, L"color1");
    // The number tells the two map colours apart: color1 belongs to "Map1". Parameters that belong
    // to no map, like soften below, carry 0.
    EXPECT_EQ(parameters[0]->number, 1);
    EXPECT_EQ(parameters[0]->code, 2);
    const auto& soften = *parameters[2];
    EXPECT_EQ(soften.name, L"soften");
    EXPECT_EQ(soften.number, 0);
    EXPECT_EQ(soften.code, 0);
    auto value = mxml::record_in<IXrDefFloatValue>(*soften.value.get());
    ASSERT_TRUE(value);
    float f = 0;
    value->get_value(&f);
    // 0.25 has an exact 32-bit float form, so the whole-tree comparison further down can be exact
    // although the value passes through a float.
    EXPECT_FLOAT_EQ(f, 0.25f);

    bool unit_lost = false;
    XrGiMaterialMap back;
    mxml::import_procedural(record.get(), scope_, back, unit_lost);
    EXPECT_EQ(back.source(), XrGiMaterialMap::kProcedural);
    EXPECT_EQ(definitionOf(back), tree) << "no mapper written, none read";
    std::wstring first;
    // Reads by position rather than by key, to check that the shader name is the first element of
    // the rebuilt tree.
    definitionOf(back).getElem(0, &first);
    EXPECT_EQ(first, L"Shader");
    EXPECT_FALSE(unit_lost);
}

// The tree sets only three of the tile's keys, one each of integer, double and boolean. The import
// has to give back those types and also fill in the keys that were left out, each with a zero of
// its own type.
TEST_F(Procedural, TileKeysKeepTheirTypesAndMissingOnesReadAsZero) {
    const XrGiVariant tree = table({{L"Shader", XrGiVariant(L"Tile")},
                                    {L"Holes", XrGiVariant(3)},
                                    {L"HorizontalCount", XrGiVariant(4.5)},
                                    {L"UseRowEdit", XrGiVariant(true)}});
    const XrGiMaterialMap map = roundTrip(tree);
    const XrGiVariant& back = definitionOf(map);
    // Presence is asserted before the element is dereferenced, because getElem gives null for a
    // key that is not there.
    ASSERT_TRUE(back.getElem(L"Holes"));
    EXPECT_EQ(back.getElem(L"Holes")->type(), XrGiVariant::kInt);
    EXPECT_EQ(back.getElem(L"Holes")->asInt(), 3);
    EXPECT_EQ(back.getElem(L"HorizontalCount")->type(), XrGiVariant::kDouble);
    EXPECT_DOUBLE_EQ(back.getElem(L"HorizontalCount")->asDouble(), 4.5);
    EXPECT_TRUE(back.getElem(L"UseRowEdit")->asBoolean());
    ASSERT_TRUE(back.getElem(L"BrickType"));
    EXPECT_EQ(back.getElem(L"BrickType")->type(), XrGiVariant::kInt);
    EXPECT_EQ(back.getElem(L"BrickType")->asInt(), 0);
    // Left out of the source tree, yet it must come back as a boolean and not as an integer 0.
    EXPECT_EQ(back.getElem(L"UseColumnEdit")->type(), XrGiVariant::kBoolean);
    ASSERT_TRUE(back.getElem(L"Map2"));
    EXPECT_EQ(back.getElem(L"Map2")->getElem(L"Color")->asColor(), XrCmColor()) << "the default colour";
}

TEST_F(Procedural, ShaderNamesMatchWithoutCaseAndUnknownOnesExportNothing) {
    // The odd casing must still select the noise record.
    auto record = mxml::export_procedural(genericMap(table({{L"Shader", XrGiVariant(L"nOISE")}})), scope_);
    EXPECT_TRUE(record && record.try_query<IXrDefNoise>());
    EXPECT_FALSE(mxml::export_procedural(genericMap(table({{L"Shader", XrGiVariant(L"Plaid")}})), scope_));
    EXPECT_FALSE(mxml::export_procedural(genericMap(XrGiVariant(3)), scope_)) << "not a table";
    // An image-file texture has no definition tree to take a shader name from, so the procedural
    // export gives null here too.
    XrGiImageFileTexture image(L"a.png");
    XrGiMaterialMap file;
    file.setTexture(&image);
    EXPECT_FALSE(mxml::export_procedural(file, scope_));
}

// The export itself adds an entry for the nested noise and puts a slot on the checker that refers
// to it. The import must follow that slot and put the noise back under the same map.
TEST_F(Procedural, ANestedSubTextureGetsAnEntryAndASlot) {
    const XrGiVariant noise = table({{L"Shader", XrGiVariant(L"Noise")}, {L"Size", XrGiVariant(2.0)}});
    const XrGiVariant tree = table({{L"Shader", XrGiVariant(L"Checker")},
                                    {L"Map1", table({{L"Color", colour_value(1, 2, 3)}, {L"SubTexture", noise}})}});
    auto record = mxml::export_procedural(genericMap(tree), scope_);
    ASSERT_TRUE(record);
    addEntry(L"{00000000-0000-0000-0000-0000000000C1}", record.query<IDispatch>().get());
    // One entry is the noise added by the export, the other is the checker added on the line
    // above.
    EXPECT_EQ(textureCount(), 2);
    com::com_ptr<IXrDefRecordList> slots;
    ASSERT_HRESULT_SUCCEEDED(record->get_subTextures(slots.put()));
    long n = 0;
    slots->get_count(&n);
    ASSERT_EQ(n, 1);
    com::com_ptr<IDispatch> item;
    slots->item(0, item.put());
    long slot = 0;
    item.query<IXrDefSubTextureSlot>()->get_slot(&slot);
    // The noise sat under "Map1", hence slot 1.
    EXPECT_EQ(slot, 1);

    XrGiMaterialMap back;
    bool unit_lost = false;
    mxml::import_procedural(record.get(), scope_, back, unit_lost);
    const XrGiVariant* sub = definitionOf(back).getElem(L"Map1")->getElem(L"SubTexture");
    ASSERT_TRUE(sub);
    EXPECT_EQ(sub->getElem(L"Shader")->asString(), L"Noise");
    EXPECT_DOUBLE_EQ(sub->getElem(L"Size")->asDouble(), 2.0);
}

// Takes the records through serialized text, so that the import works on records created by the
// reader and shares nothing with the ones exported.
TEST_F(Procedural, ATreeSurvivesTheDefinitionText) {
    const XrGiVariant noise = table({{L"Shader", XrGiVariant(L"Noise")},
                                     {L"NoiseType", XrGiVariant(2)},
                                     {L"Map2", table({{L"Color", colour_value(4, 5, 6)}})}});
    const XrGiVariant tree = table({{L"Shader", XrGiVariant(L"Tile")},
                                    {L"Holes", XrGiVariant(5)},
                                    {L"UseColumnEdit", XrGiVariant(true)},
                                    {L"Map2", table({{L"Color", colour_value(1, 2, 3)}, {L"SubTexture", noise}})}});
    auto record = mxml::export_procedural(genericMap(tree), scope_);
    ASSERT_TRUE(record);
    addEntry(L"top", record.query<IDispatch>().get());
    auto material = mxml::make_record<IXrDefMaterial>(serializer_.get(), L"Material");
    auto body = mxml::make_record<IXrDefPhysicalBody>(serializer_.get(), L"ArchitecturalMaterial");
    // The map list must hang on the body and the body on the material before writing, as only what
    // is reachable from the root gets into the text.
    ASSERT_HRESULT_SUCCEEDED(body->putref_maps(map_list_.get()));
    ASSERT_HRESULT_SUCCEEDED(material->putref_body(mxml::dispatch_variant(body.query<IDispatch>().get())));
    com::unique_bstr text;
    ASSERT_HRESULT_SUCCEEDED(serializer_->write(mxml::dispatch_variant(material.query<IDispatch>().get()), text.put()));
    com::unique_variant read;
    ASSERT_HRESULT_SUCCEEDED(serializer_->read(text.get(), read.put()));
    auto root = mxml::record_in<IXrDefMaterial>(*read.get());
    ASSERT_TRUE(root);
    com::unique_variant holder;
    ASSERT_HRESULT_SUCCEEDED(root->get_body(holder.put()));
    auto readBody = mxml::record_in<IXrDefPhysicalBody>(*holder.get());
    ASSERT_TRUE(readBody);
    com::com_ptr<IXrDefMapList> list;
    ASSERT_HRESULT_SUCCEEDED(readBody->get_maps(list.put()));
    ASSERT_TRUE(list);
    com::com_ptr<IXrDefRecordList> textures;
    ASSERT_HRESULT_SUCCEEDED(list->get_textures(textures.put()));
    com::com_ptr<IDispatch> first;
    // The export added the nested noise first, at index 0; the tile was added afterwards by
    // addEntry, so it is at index 1.
    ASSERT_HRESULT_SUCCEEDED(textures->item(1, first.put()));
    com::unique_variant texture;
    ASSERT_HRESULT_SUCCEEDED(first.query<IXrDefTextureEntry>()->get_texture(texture.put()));
    auto again = mxml::record_in<IXrDefProcedural>(*texture.get());
    ASSERT_TRUE(again);
    XrGiMaterialMap back;
    bool unit_lost = false;
    // The scope holds the list that was read, not the fixture's map_list_, so the noise reference
    // is resolved among the records that came from the text.
    mxml::import_procedural(again.get(), mxml::texture_scope{nullptr, list.get(), 0}, back, unit_lost);
    const XrGiVariant& definition = definitionOf(back);
    EXPECT_EQ(definition.getElem(L"Holes")->asInt(), 5);
    EXPECT_TRUE(definition.getElem(L"UseColumnEdit")->asBoolean());
    EXPECT_EQ(definition.getElem(L"Map2")->getElem(L"Color")->asColor(), colour_value(1, 2, 3).asColor());
    const XrGiVariant* sub = definition.getElem(L"Map2")->getElem(L"SubTexture");
    ASSERT_TRUE(sub);
    // The nested tree is checked for a parameter of its own and for a map colour, which differs
    // from the outer one so that the two levels cannot be confused.
    EXPECT_EQ(sub->getElem(L"NoiseType")->asInt(), 2);
    EXPECT_EQ(sub->getElem(L"Map2")->getElem(L"Color")->asColor(), colour_value(4, 5, 6).asColor());
}

// The first key uses every kind of field a ramp key can hold in this test, including a sub-texture
// of its own; the second has only a name and a position, to show what an unset field turns into.
TEST_F(Procedural, GradientRampKeysGoBothWays) {
    const XrGiVariant key1 = table({{L"Name", XrGiVariant(L"start")},
                                    {L"Color", colour_value(9, 8, 7)},
                                    {L"Position", XrGiVariant(0.5)},
                                    {L"InterpType", XrGiVariant(2)},
                                    {L"SubTexture", table({{L"Shader", XrGiVariant(L"Speckle")}})},
                                    {L"Flag1", XrGiVariant(true)},
                                    {L"Flag2", XrGiVariant(false)}});
    const XrGiVariant key2 = table({{L"Name", XrGiVariant(L"end")}, {L"Position", XrGiVariant(1.0)}});
    const XrGiVariant tree = table({{L"Shader", XrGiVariant(L"GradientRamp")},
                                    {L"Type", XrGiVariant(3)},
                                    {L"NoiseThresholdSmooth", XrGiVariant(0.75)},
                                    {L"Keys", table({{L"Key1", key1}, {L"Key2", key2}})}});
    const XrGiMaterialMap map = roundTrip(tree);
    const XrGiVariant& back = definitionOf(map);
    EXPECT_EQ(back.getElem(L"Type")->asInt(), 3);
    EXPECT_DOUBLE_EQ(back.getElem(L"NoiseThresholdSmooth")->asDouble(), 0.75);
    EXPECT_TRUE(back.getElem(L"Map1") && !back.getElem(L"Map2")) << "the ramp has one map";
    const XrGiVariant* keys = back.getElem(L"Keys");
    ASSERT_TRUE(keys);
    ASSERT_EQ(keys->getElemCount(), 2);
    const XrGiVariant& first = *keys->getElem(L"Key1");
    EXPECT_EQ(first.getElem(L"Name")->asString(), L"start");
    EXPECT_EQ(first.getElem(L"Color")->asColor(), colour_value(9, 8, 7).asColor());
    EXPECT_DOUBLE_EQ(first.getElem(L"Position")->asDouble(), 0.5);
    EXPECT_EQ(first.getElem(L"InterpType")->asInt(), 2);
    EXPECT_TRUE(first.getElem(L"Flag1")->asBoolean());
    // Presence and value are checked separately, since a flag that was false must come back as
    // false and not vanish.
    ASSERT_TRUE(first.getElem(L"Flag2"));
    EXPECT_FALSE(first.getElem(L"Flag2")->asBoolean());
    // The source key had no third flag and none is made up, unlike the missing tile keys, which
    // are filled in.
    EXPECT_FALSE(first.getElem(L"Flag3"));
    ASSERT_TRUE(first.getElem(L"SubTexture"));
    EXPECT_EQ(first.getElem(L"SubTexture")->getElem(L"Shader")->asString(), L"Speckle");
    // The sub-texture of the first key must not spill over to the second.
    EXPECT_FALSE(keys->getElem(L"Key2")->getElem(L"SubTexture"));
}

TEST_F(Procedural, ASubTextureReferringBackFailsTheMap) {
    // One checker referring to itself, and two referring to each other.
    auto self = mxml::make_record<IXrDefProcedural>(serializer_.get(), L"Checker");
    // The entry's identifier ends in a capital A and the slot's reference in a small one, so this
    // is a self-reference only when identifiers are matched without regard to case.
    addEntry(L"{00000000-0000-0000-0000-00000000000A}", self.query<IDispatch>().get());
    addSlot(serializer_.get(), self.get(), 1, L"{00000000-0000-0000-0000-00000000000a}");
    auto first = mxml::make_record<IXrDefProcedural>(serializer_.get(), L"Checker");
    auto second = mxml::make_record<IXrDefProcedural>(serializer_.get(), L"Speckle");
    addEntry(L"first", first.query<IDispatch>().get());
    addEntry(L"second", second.query<IDispatch>().get());
    // Following the references from first leads through slot 2 to second, and through its slot 1
    // back to first, so the cycle closes only at the second step.
    addSlot(serializer_.get(), first.get(), 2, L"second");
    addSlot(serializer_.get(), second.get(), 1, L"first");

    for (IXrDefProcedural* record : {self.get(), first.get()}) {
        XrGiMaterialMap map;
        // The copy taken before the import shows that the exception leaves no half-built texture,
        // source or mapper in the map.
        const XrGiMaterialMap before = map;
        bool unit_lost = false;
        EXPECT_THROW(mxml::import_procedural(record, scope_, map, unit_lost), mxml::record_error);
        EXPECT_EQ(map, before) << "the map is left as it was";
    }
    // The same entry under both slots is no cycle.
    auto leaf = mxml::make_record<IXrDefProcedural>(serializer_.get(), L"Noise");
    addEntry(L"leaf", leaf.query<IDispatch>().get());
    auto diamond = mxml::make_record<IXrDefProcedural>(serializer_.get(), L"Checker");
    // The leaf is reached twice, but on separate branches. A cycle check must therefore follow the
    // path currently being descended; one that remembered every entry ever visited would reject
    // this record.
    addSlot(serializer_.get(), diamond.get(), 1, L"leaf");
    addSlot(serializer_.get(), diamond.get(), 2, L"leaf");
    XrGiMaterialMap map;
    bool unit_lost = false;
    EXPECT_NO_THROW(mxml::import_procedural(diamond.get(), scope_, map, unit_lost));
    // The second use is the one worth checking, as the leaf has already been imported once by
    // then.
    EXPECT_TRUE(definitionOf(map).getElem(L"Map2")->getElem(L"SubTexture"));
}

TEST_F(Procedural, AnImageSubTextureNamesItsFileOnlyWhenFound) {
    wchar_t temp[MAX_PATH];
    // The path returned by GetTempPathW ends in a backslash, so the file name can be appended
    // directly.
    GetTempPathW(MAX_PATH, temp);
    // The process id keeps test runs going on at the same time from creating and deleting each
    // other's file.
    const std::wstring name = L"xr_mxml_found_" + std::to_wstring(GetCurrentProcessId()) + L".png";
    const std::wstring path = std::wstring(temp) + name;
    // An empty file is enough, because it only has to be found and is not decoded.
    FILE* f = _wfopen(path.c_str(), L"wb");
    ASSERT_NE(f, nullptr);
    fclose(f);
    // Makes the temporary folder a place where the bare file name can be found during the import.
    ASSERT_EQ(xrdbSetEnv(L"ORBMAPS", temp), Xr::eOk);
    auto image = [](const std::wstring& file) {
        return table({{L"Shader", XrGiVariant(L"Image")}, {L"FileName", XrGiVariant(file.c_str())}});
    };
    const XrGiVariant tree = table({{L"Shader", XrGiVariant(L"Speckle")},
                                    {L"Map1", table({{L"SubTexture", image(name)}})},
                                    {L"Map2", table({{L"SubTexture", image(L"nowhere-42.png")}})}});
    const XrGiMaterialMap map = roundTrip(tree);
    // The variable and the file are needed only until the round trip is over. They are cleaned up
    // before the checks, because a failing ASSERT returns at once and would leave them behind for
    // later tests.
    xrdbSetEnv(L"ORBMAPS", nullptr);
    DeleteFileW(path.c_str());
    const XrGiVariant* found = definitionOf(map).getElem(L"Map1")->getElem(L"SubTexture");
    const XrGiVariant* missing = definitionOf(map).getElem(L"Map2")->getElem(L"SubTexture");
    ASSERT_TRUE(found && missing);
    EXPECT_EQ(missing->getElem(L"Shader")->asString(), L"Image");
    // A file that is not found costs only its name; the image sub-texture itself is kept.
    EXPECT_FALSE(missing->getElem(L"FileName"));
    ASSERT_TRUE(found->getElem(L"FileName"));
    // The tree held the bare name and comes back with the full path where the file was found.
    EXPECT_EQ(found->getElem(L"FileName")->asString(), path);

    // A top-level image tree is an image-file record, which only the general export gives.
    const XrGiMaterialMap top = genericMap(image(L"top.png"));
    EXPECT_FALSE(mxml::export_procedural(top, scope_));
    auto record = mxml::export_texture_record(top, scope_);
    ASSERT_TRUE(record);
    auto file = record.query<IXrDefImageFile>();
    com::com_ptr<IXrDefBitmap> bitmap;
    ASSERT_HRESULT_SUCCEEDED(file->get_bitmap(bitmap.put()));
    com::com_ptr<IXrDefFile> fileRecord;
    ASSERT_HRESULT_SUCCEEDED(bitmap->get_file(fileRecord.put()));
    com::unique_bstr written;
    ASSERT_HRESULT_SUCCEEDED(fileRecord->get_fileName(written.put()));
    // The export writes the name as the tree has it, without looking for the file.
    EXPECT_EQ(com::bstr_view(written.get()), L"top.png");
}

// Writes the same mapper in two forms, as an XrGiMapper and as the tree's "Mapper" table, and
// expects both back: one on the map, the other in the definition.
TEST_F(Procedural, TheMapperGoesThroughTheCoordinates) {
    XrGiMapper mapper;
    XrGeMatrix3d scaled;
    // Scales u and v by 2 and shifts u by 1; the shift is in the last column, so the table below
    // has it as Row0Col3.
    scaled.entry[0][0] = 2;
    scaled.entry[1][1] = 2;
    scaled.entry[0][3] = 1;
    mapper.setTransform(scaled);
    mapper.setUTiling(XrGiMapper::kMirror);
    mapper.setVTiling(XrGiMapper::kCrop);
    XrGiVariant transform = XrGiVariant::table();
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            transform.setElem((L"Row" + std::to_wstring(r) + L"Col" + std::to_wstring(c)).c_str(),
                              XrGiVariant(scaled.entry[r][c]));
    const XrGiVariant tree = table({{L"Shader", XrGiVariant(L"Wave")},
                                    {L"Mapper", table({{L"Projection", XrGiVariant(2)},
                                                       {L"UTiling", XrGiVariant(XrGiMapper::kMirror)},
                                                       {L"VTiling", XrGiVariant(XrGiMapper::kCrop)},
                                                       {L"AutoTransform", XrGiVariant(1)},
                                                       {L"Transform", transform}})}});
    const XrGiMaterialMap back = roundTrip(tree);
    // The projection matches the 2 in the tree. The automatic transform is not set on this mapper,
    // so the comparison takes its default to equal the tree's 1.
    mapper.setProjection(2);
    EXPECT_EQ(back.mapper(), mapper) << "the map's mapper is the tree's";
    EXPECT_EQ(*definitionOf(back).getElem(L"Mapper"), *tree.getElem(L"Mapper"));

    // A table lacking a key is no mapper: nothing is written.
    XrGiVariant partial = tree;
    // Removing a single key is enough to make the whole table unusable, even though the
    // projection, tilings and transform are still there.
    partial.getElem(L"Mapper")->deleteElem(L"AutoTransform");
    auto record = mxml::export_procedural(genericMap(partial), scope_);
    com::unique_variant coordinates;
    ASSERT_HRESULT_SUCCEEDED(record->get_coordinates(coordinates.put()));
    // The record is still exported; only its coordinates stay empty.
    EXPECT_FALSE(mxml::record_in<IXrDefCoordinates>(*coordinates.get()));
}

// Tests the conversion between mapper and table alone, so it needs neither a scope nor a
// serializer.
TEST(MapperTable, HoldsEveryPartOfTheMapper) {
    XrGiMapper mapper;
    mapper.setProjection(XrGiMapper::kSphere);
    mapper.setUTiling(XrGiMapper::kMirror);
    mapper.setVTiling(XrGiMapper::kClamp);
    mapper.setAutoTransform(XrGiMapper::kObject);
    XrGeMatrix3d m;
    // Each cell gets a value of its own, so swapped rows and columns show up: row 2, column 1
    // holds 2 * 4 + 1 + 0.5 = 9.5, while row 1, column 2 holds 6.5. The last row is not the usual
    // 0, 0, 0, 1 either, so all sixteen cells have to be carried.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) m.entry[r][c] = r * 4 + c + 0.5;
    mapper.setTransform(m);
    // From here on the local variable hides the table helper.
    const XrGiVariant table = mxml::mapper_table(mapper);
    EXPECT_EQ(table.getElem(L"Projection")->asInt(), XrGiMapper::kSphere);
    EXPECT_DOUBLE_EQ(table.getElem(L"Transform")->getElem(L"Row2Col1")->asDouble(), 9.5);
    EXPECT_EQ(table.getElem(L"Transform")->getElemCount(), 16);
    const auto back = mxml::mapper_of_table(&table);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, mapper);

    XrGiVariant partial = table;
    partial.getElem(L"Transform")->deleteElem(L"Row3Col3");
    EXPECT_FALSE(mxml::mapper_of_table(&partial)) << "an incomplete transform";
    // A null table is valid input and gives no mapper, so the result of getElem can be passed on
    // without a check.
    EXPECT_FALSE(mxml::mapper_of_table(nullptr));
}

TEST_F(Procedural, NativeWoodAndMarbleGoBothWays) {
    XrGiWoodTexture wood;
    // The numbers used for both textures have exact 32-bit float forms, which the exact comparison
    // at the end depends on.
    wood.setAxialNoise(0.5);
    wood.setRadialNoise(2.0);
    wood.setGrainThickness(0.25);
    XrCmColor c;
    c.setRGB(10, 20, 30);
    wood.setColor2(XrGiMaterialColor(c));
    XrGiMarbleTexture marble;
    marble.setVeinSpacing(3.0);
    marble.setVeinWidth(0.5);
    marble.setStoneColor(XrGiMaterialColor(c));
    // The casts give both list elements the same pointer type, without which the loop's
    // initializer list could not be deduced.
    for (const XrGiMaterialTexture* texture : {static_cast<const XrGiMaterialTexture*>(&wood),
                                               static_cast<const XrGiMaterialTexture*>(&marble)}) {
        XrGiMaterialMap map;
        map.setSource(XrGiMaterialMap::kProcedural);
        map.setTexture(texture);
        auto record = mxml::export_procedural(map, scope_);
        ASSERT_TRUE(record && record.try_query<IXrDefNativeTexture>());
        XrGiMaterialMap back;
        bool unit_lost = false;
        mxml::import_procedural(record.get(), scope_, back, unit_lost);
        ASSERT_TRUE(back.texture());
        // Compares whole textures through the base class, so the fields left at their defaults
        // have to survive as well as those set above.
        EXPECT_TRUE(*back.texture() == *texture) << texture->kind();
        EXPECT_EQ(back.source(), XrGiMaterialMap::kProcedural);
    }
}

// An unfamiliar class is passed over quietly: the import returns normally and leaves the map
// alone, whereas a cyclic reference throws.
TEST_F(Procedural, WoodOfAnotherClassImportsNothing) {
    XrGiMaterialMap map;
    map.setSource(XrGiMaterialMap::kProcedural);
    XrGiWoodTexture wood;
    // A value that would stand out in the target if the wood were imported in spite of its class.
    wood.setAxialNoise(7.0);
    map.setTexture(&wood);
    auto record = mxml::export_procedural(map, scope_);
    // Changes one part of the class identifier and leaves the rest of the record as exported, so
    // the class alone decides the outcome.
    ASSERT_HRESULT_SUCCEEDED(record->put_classId2(1));
    XrGiMaterialMap target;
    const XrGiMaterialMap before = target;
    bool unit_lost = false;
    mxml::import_procedural(record.get(), scope_, target, unit_lost);
    EXPECT_EQ(target, before);
}

}  // namespace
