// Map lists against the host's diffuse, opacity, bump and reflection maps: slots routing texture
// entries to channels, amounts and blend factors, channel flags, image files.
#include <string>
#include <vector>

#include "materialxml/map_list.h"
#include "materialxml/material_xml_exporter.h"
#include "materialxml/velo_xdata.h"
#include "materialxml_testing.h"

namespace {

using M = XrDbMaterial;
using mxml::velo_item;

// Arguments are pasted in without escaping, so they must already be valid XML text.
// bitmapAttributes takes whole attributes, such as transformFlag="true", and may be empty to leave
// them out.
std::wstring imageEntry(const std::wstring& id, const std::wstring& file, const std::wstring& bitmapAttributes = L"",
                        const std::wstring& crop = L"0") {
    return L"<TextureEntry identifier=\"" + id + L"\" name=\"e\"><texture><ImageFile><bitmap><Bitmap " +
           bitmapAttributes + L"><file><File fileName=\"" + file + L"\"/></file><output><Output crop=\"" + crop +
           L"\"/></output></Bitmap></bitmap></ImageFile></texture></TextureEntry>";
}

// The reference has to repeat the identifier of a texture entry, since that match is what routes
// the entry to the channel given by the code.
std::wstring slot(long code, const std::wstring& reference, int amount, bool enabled = true) {
    return L"<MapSlot channel=\"" + std::to_wstring(code) + L"\" textureReference=\"" + reference + L"\" amount=\"" +
           std::to_wstring(amount) + L"\" enabled=\"" + (enabled ? L"true" : L"false") + L"\"/>";
}

// A physical definition in millimetres with the map list given.
std::wstring withMaps(const std::wstring& entries, const std::wstring& slots) {
    // An empty argument leaves out its whole element, not just the content. The test for a
    // material without texture entries depends on this.
    std::wstring list = L"<MapList>";
    if (!entries.empty()) list += L"<textures>" + entries + L"</textures>";
    if (!slots.empty()) list += L"<slots>" + slots + L"</slots>";
    list += L"</MapList>";
    return L"<Material><classification><Classification unitsCode=\"4\"/></classification><body>"
           L"<ArchitecturalMaterial name=\"m\"><maps>" +
           list + L"</maps></ArchitecturalMaterial></body></Material>";
}

// Each import goes into a material of its own, so the cases of a loop can't see maps or flags left
// by the case before.
class MapListImport : public MaterialXmlTest {
protected:
    // The counter keeps the names apart within a test: Target0, Target1 and so on. A failed import
    // is reported but the id is still returned, so the checks that follow run against whatever the
    // material then holds.
    XrDbObjectId imported(const std::wstring& xml) {
        XrDbObjectId id = addMaterial((L"Target" + std::to_wstring(count_++)).c_str());
        EXPECT_TRUE(importInto(id, xml)) << testing::PrintToString(xml);
        return id;
    }
    int count_ = 0;
};

// The four maps are separate members so that a table of cases can name the one it expects through
// a pointer to member.
struct Maps {
    XrGiMaterialMap diffuse, opacity, bump, reflection;
    std::uint32_t flags = 0;
};

// The colour and the opacity value are read only because the getters return them along with the
// map; they are dropped here.
Maps mapsOf(XrDbObjectId id) {
    XrDbObjectPointer<M> m(id, XrDb::kForRead);
    Maps maps;
    XrGiMaterialColor colour;
    double value = 0;
    m->diffuse(colour, maps.diffuse);
    m->opacity(value, maps.opacity);
    m->bump(maps.bump);
    m->reflection(maps.reflection);
    maps.flags = m->channelFlags();
    return maps;
}

// The kind is checked before the cast, as other textures have no file name. The text for a missing
// file contains characters that Windows forbids in file names, so it can't be confused with a real
// one.
std::wstring fileOf(const XrGiMaterialMap& map) {
    auto* t = map.texture();
    return t && t->kind() == XrGiMaterialTexture::kImageFile
               ? static_cast<const XrGiImageFileTexture*>(t)->sourceFileName()
               : L"<none>";
}

TEST_F(MapListImport, AmountsGiveBlendFactorsByChannel) {
    struct Case {
        long code;
        int amount;
        double blend;
        XrGiMaterialMap Maps::*map;
    };
    // Most channels take the amount as a percentage held to 0 to 100, so 150 gives 1.0 and -5
    // gives 0.0. Bump, code 8, runs from -1000 to 1000 with zero in the middle: (500 + 1000) /
    // 2000 = 0.75. Codes 6 and 24 both lead to opacity.
    const Case cases[] = {
        {1, 150, 1.0, &Maps::diffuse}, {1, -5, 0.0, &Maps::diffuse},   {1, 40, 0.4, &Maps::diffuse},
        {6, 25, 0.25, &Maps::opacity}, {24, 100, 1.0, &Maps::opacity}, {8, 0, 0.5, &Maps::bump},
        {8, 500, 0.75, &Maps::bump},   {8, -1000, 0.0, &Maps::bump},   {9, 70, 0.7, &Maps::reflection},
    };
    for (const Case& c : cases) {
        Maps maps = mapsOf(imported(withMaps(imageEntry(L"{A}", L"brick.png"), slot(c.code, L"{A}", c.amount))));
        const XrGiMaterialMap& map = maps.*c.map;
        EXPECT_DOUBLE_EQ(map.blendFactor(), c.blend) << c.code << " " << c.amount;
        EXPECT_EQ(fileOf(map), L"brick.png") << c.code;
        EXPECT_EQ(map.source(), XrGiMaterialMap::kFile);
    }
}

TEST_F(MapListImport, EnabledSlotsSetTheirFlagsAndDisabledOnesOnlyTheMap) {
    // A new material uses its diffuse channel: the import clears that first.
    Maps maps = mapsOf(imported(withMaps(imageEntry(L"{A}", L"a.png") + imageEntry(L"{B}", L"b.png"),
                                         slot(1, L"{A}", 100, false) + slot(8, L"{B}", 0, true))));
    // Compares the whole flag word, so a diffuse flag left over from the new material would fail
    // here even though the bump flag is right.
    EXPECT_EQ(maps.flags, std::uint32_t(M::kUseBump));
    EXPECT_EQ(fileOf(maps.diffuse), L"a.png");
    EXPECT_EQ(fileOf(maps.bump), L"b.png");
}

TEST_F(MapListImport, TheLastSlotOfAnEntryDecidesItsChannel) {
    // Both slots refer to the same entry. The later one wins outright: diffuse gets neither the
    // map nor the flag, and the blend is taken from the later amount, 50 / 100.
    Maps maps = mapsOf(imported(withMaps(imageEntry(L"{A}", L"a.png"), slot(1, L"{A}", 100) + slot(9, L"{A}", 50))));
    EXPECT_EQ(maps.flags, std::uint32_t(M::kUseReflection));
    EXPECT_EQ(fileOf(maps.reflection), L"a.png");
    EXPECT_DOUBLE_EQ(maps.reflection.blendFactor(), 0.5);
    EXPECT_EQ(maps.diffuse.texture(), nullptr);
}

TEST_F(MapListImport, UnroutedEntriesUnknownCodesAndEmptyEntriesChangeNothing) {
    // Three separate reasons for a slot to have no effect: entry {A} is referred to by no slot,
    // {B} is sent to code 3, which sets none of the four maps, and {C} has a valid bump slot but
    // no texture inside.
    const std::wstring noTexture = L"<TextureEntry identifier=\"{C}\" name=\"c\"/>";
    Maps maps = mapsOf(imported(withMaps(imageEntry(L"{A}", L"a.png") + imageEntry(L"{B}", L"b.png") + noTexture,
                                         slot(1, L"{other}", 100) + slot(3, L"{B}", 100) + slot(8, L"{C}", 0))));
    EXPECT_EQ(maps.flags, 0u);
    for (const XrGiMaterialMap* map : {&maps.diffuse, &maps.opacity, &maps.bump, &maps.reflection})
        EXPECT_EQ(*map, XrGiMaterialMap::kNull);
}

TEST_F(MapListImport, CropAndTransformFlagsSetTheMapper) {
    struct Case {
        const wchar_t* crop;
        const wchar_t* bitmap;
        int tiling, autoTransform;
    };
    // Only crop value 1 selects cropping; 2 is treated like 0 and gives tiling. A missing
    // transformFlag counts as false. The one crop value sets both directions.
    const Case cases[] = {{L"1", L"transformFlag=\"true\"", XrGiMapper::kCrop, XrGiMapper::kObject},
                          {L"0", L"transformFlag=\"false\"", XrGiMapper::kTile, XrGiMapper::kNone},
                          {L"2", L"", XrGiMapper::kTile, XrGiMapper::kNone}};
    for (const Case& c : cases) {
        Maps maps = mapsOf(imported(withMaps(imageEntry(L"{A}", L"a.png", c.bitmap, c.crop), slot(1, L"{A}", 100))));
        const XrGiMapper& mapper = maps.diffuse.mapper();
        EXPECT_EQ(mapper.uTiling(), c.tiling) << c.crop;
        EXPECT_EQ(mapper.vTiling(), c.tiling) << c.crop;
        EXPECT_EQ(mapper.autoTransform(), c.autoTransform) << c.crop;
    }
}

TEST_F(MapListImport, WithoutTextureEntriesTheMaterialLosesItsUnit) {
    // Both definitions carry unitsCode 4, so the 0 comes from the empty map list and not from a
    // definition without a unit.
    EXPECT_EQ(
        mxml::velo_int(*XrDbObjectPointer<M>(imported(withMaps(L"", L"")), XrDb::kForRead).get(), velo_item::kUnits), 0);
    XrDbObjectId withEntry = imported(withMaps(imageEntry(L"{A}", L"a.png"), slot(1, L"{A}", 100)));
    EXPECT_EQ(mxml::velo_int(*XrDbObjectPointer<M>(withEntry, XrDb::kForRead).get(), velo_item::kUnits), 4);
}

// The export of the list with textures left to a stand-in writer.
class MapListExport : public MaterialXmlTest {
protected:
    // Sets up one map for each outcome: diffuse is written but disabled because its flag is left
    // out below, opacity is skipped for its empty file name, bump is written and enabled, and
    // reflection is skipped for its source.
    XrDbObjectId mapped() {
        XrDbObjectId id = addMaterial(L"Wall");
        XrDbObjectPointer<M> m(id, XrDb::kForWrite);
        XrGiMaterialColor colour;
        EXPECT_EQ(m->setDiffuse(colour, fileMap(L"wall.png", 0.29)), Xr::eOk);
        EXPECT_EQ(m->setOpacity(1.0, fileMap(L"", 1.0)), Xr::eOk);  // no file name: not written
        EXPECT_EQ(m->setBump(fileMap(L"bump.png", 0.75)), Xr::eOk);
        XrGiMaterialMap scene = fileMap(L"scene.png", 1.0);
        // The texture keeps a proper file name and the channel is flagged, so the source alone is
        // the reason this map is left out.
        scene.setSource(XrGiMaterialMap::kScene);
        EXPECT_EQ(m->setReflection(scene), Xr::eOk);
        EXPECT_EQ(m->setChannelFlags(M::kUseBump | M::kUseReflection), Xr::eOk);
        return id;
    }
    static XrGiMaterialMap fileMap(const wchar_t* file, double blend) {
        XrGiMaterialMap map;
        XrGiImageFileTexture texture(file);
        map.setTexture(&texture);
        map.setBlendFactor(blend);
        return map;
    }
    // Lists the slots and entries exported with `writer`; false when the export threw.
    bool exportWith(XrDbObjectId id, mxml::texture_writer writer) {
        // The serializer and the list are made anew and stored before the export starts. After a
        // throw list_ therefore still holds what was written up to that point, which the failure
        // test counts. Other exception types are not caught and fail the test.
        XrDbObjectPointer<M> m(id, XrDb::kForRead);
        serializer_ = mxml::make_serializer();
        list_ = mxml::make_record<IXrDefMapList>(serializer_.get(), L"MapList");
        try {
            mxml::export_map_list(*m.get(), serializer_.get(), list_.get(), writer);
        } catch (const mxml::record_error&) {
            return false;
        }
        return true;
    }
    template <class I>
    std::vector<com::com_ptr<I>> items(HRESULT (STDMETHODCALLTYPE IXrDefMapList::*get)(IXrDefRecordList**)) {
        com::com_ptr<IXrDefRecordList> records;
        EXPECT_HRESULT_SUCCEEDED((list_.get()->*get)(records.put()));
        long n = 0;
        records->get_count(&n);
        std::vector<com::com_ptr<I>> out;
        for (long i = 0; i < n; ++i) {
            com::com_ptr<IDispatch> item;
            records->item(i, item.put());
            out.push_back(item.try_query<I>());
        }
        return out;
    }
    // The BSTR is released when b goes out of scope, so the text is copied into the returned
    // string first.
    static std::wstring text(IDispatch* record, HRESULT (STDMETHODCALLTYPE IXrDefMapSlot::*get)(BSTR*)) {
        com::unique_bstr b;
        (com::com_ptr<IDispatch>(record).query<IXrDefMapSlot>().get()->*get)(b.put());
        return std::wstring(com::bstr_view(b.get()));
    }

    // Filled by exportWith and read by items, so exportWith has to run first. Members are
    // destroyed in reverse order, which releases the list before the serializer it was made with.
    com::com_ptr<IXrDefinitionSerializer> serializer_;
    com::com_ptr<IXrDefMapList> list_;
};

// Returns no texture at all. The export still writes the entry and its slot, so the channel table
// can be tested without real texture records.
com::com_ptr<IDispatch> noTexture(const XrGiMaterialMap&, const mxml::texture_scope&) { return {}; }
// Throws the one type that exportWith turns into false.
com::com_ptr<IDispatch> failing(const XrGiMaterialMap&, const mxml::texture_scope&) {
    throw mxml::record_error(E_FAIL, __uuidof(IXrDefImageFile), std::source_location::current());
}

TEST_F(MapListExport, SlotsAndEntriesByTheChannelTable) {
    ASSERT_TRUE(exportWith(mapped(), noTexture));
    auto slots = items<IXrDefMapSlot>(&IXrDefMapList::get_slots);
    auto entries = items<IXrDefTextureEntry>(&IXrDefMapList::get_textures);
    ASSERT_EQ(slots.size(), 2u);  // the nameless file and the scene map are left out
    ASSERT_EQ(entries.size(), 2u);
    struct Expected {
        long code;
        const wchar_t* slot_name;
        const wchar_t* entryName;
        short amount;
        VARIANT_BOOL enabled;
    };
    // Amounts are cut, not rounded: 0.29 * 100 is 28.999... in binary and becomes 28. Bump
    // reverses the import's formula, 0.75 * 2000 - 1000 = 500. The diffuse entry has the bare
    // material name, the bump entry adds a suffix to it.
    const Expected expected[] = {{1, L"Diffuse Color", L"Wall", 28, VARIANT_FALSE},
                                 {8, L"Bump", L"Wall.Bump", 500, VARIANT_TRUE}};
    for (size_t i = 0; i < 2; ++i) {
        long code = 0;
        short amount = 0;
        VARIANT_BOOL enabled = 0;
        slots[i]->get_channel(&code);
        slots[i]->get_amount(&amount);
        slots[i]->get_enabled(&enabled);
        EXPECT_EQ(code, expected[i].code);
        EXPECT_EQ(amount, expected[i].amount) << code;
        EXPECT_EQ(enabled, expected[i].enabled) << code;
        EXPECT_EQ(text(slots[i].get(), &IXrDefMapSlot::get_name), expected[i].slot_name);
        com::unique_bstr name, identifier;
        entries[i]->get_name(name.put());
        entries[i]->get_identifier(identifier.put());
        EXPECT_EQ(std::wstring(com::bstr_view(name.get())), expected[i].entryName);
        EXPECT_EQ(SysStringLen(identifier.get()), 38u);
        // The identifier is not known beforehand, so the check is that the slot repeats it
        // exactly; without that match an import could not route the entry.
        EXPECT_EQ(text(slots[i].get(), &IXrDefMapSlot::get_textureReference),
                  std::wstring(com::bstr_view(identifier.get())));
    }
}

TEST_F(MapListExport, AFailedChannelStopsTheChannelsAfterIt) {
    EXPECT_FALSE(exportWith(mapped(), failing));
    // The diffuse slot is already in the list when its texture fails, hence one and not zero. Bump
    // comes after it and would have made two.
    EXPECT_EQ(items<IXrDefMapSlot>(&IXrDefMapList::get_slots).size(), 1u);
}

// Image-file maps written and read back through the whole definition.
class ImageFileRoundTrip : public MaterialXmlTest {};

TEST_F(ImageFileRoundTrip, FileCropAutoTransformAmountAndFlagsComeBack) {
    int n = 0;
    // Runs the same maps through both modes. The running suffix keeps the material names of the
    // second pass apart from the first.
    for (int mode : {M::kRealistic, M::kAdvanced}) {
        const std::wstring suffix = std::to_wstring(n++);
        XrDbObjectId source = addMaterial((L"Tiles" + suffix).c_str());
        {
            // This pointer lives in its own block, so write access ends before the same material
            // is opened for reading below.
            XrDbObjectPointer<M> m(source, XrDb::kForWrite);
            XrGiMaterialMap map;
            XrGiImageFileTexture texture(L"tiles.png");
            map.setTexture(&texture);
            // One half survives the whole percentage exactly, as amount 50, so the comparison at
            // the end can be strict. A blend of 0.29 would come back as 0.28.
            map.setBlendFactor(0.5);
            XrGiMapper mapper;
            mapper.setUTiling(XrGiMapper::kCrop);
            mapper.setVTiling(XrGiMapper::kCrop);
            mapper.setAutoTransform(XrGiMapper::kObject);
            map.setMapper(mapper);
            XrGiMaterialColor colour;
            ASSERT_EQ(m->setMode(mode), Xr::eOk);
            ASSERT_EQ(m->setDiffuse(colour, map), Xr::eOk);
            ASSERT_EQ(m->setReflection(map), Xr::eOk);
            // Diffuse has a map but no flag, so the copy must show the map as present and the
            // channel as unused.
            ASSERT_EQ(m->setChannelFlags(M::kUseReflection), Xr::eOk);
        }
        std::wstring xml;
        {
            XrDbObjectPointer<M> m(source, XrDb::kForRead);
            CMaterialXmlExporter exporter(m.get());
            auto root = exporter.export_definition();
            ASSERT_TRUE(root) << mode;
            xml = textOf(root.get());
        }
        // Importing into a second material means that every value found there came through the XML
        // and was not simply left in the source.
        XrDbObjectId target = addMaterial((L"Copy" + suffix).c_str());
        ASSERT_TRUE(importInto(target, xml)) << testing::PrintToString(xml);
        Maps maps = mapsOf(target);
        EXPECT_EQ(maps.flags, std::uint32_t(M::kUseReflection)) << mode;
        for (const XrGiMaterialMap* map : {&maps.diffuse, &maps.reflection}) {
            EXPECT_EQ(fileOf(*map), L"tiles.png") << mode;
            EXPECT_DOUBLE_EQ(map->blendFactor(), 0.5) << mode;
            EXPECT_EQ(map->mapper().uTiling(), XrGiMapper::kCrop) << mode;
            EXPECT_EQ(map->mapper().vTiling(), XrGiMapper::kCrop) << mode;
            EXPECT_EQ(map->mapper().autoTransform(), XrGiMapper::kObject) << mode;
        }
    }
}

}  // namespace
