// A light dragged from the drawing onto a palette: the accept check that copies it into the
// tool, and the drop that makes an item with the image, badge and description of its type.
#include <memory>
#include <vector>

#include "common/camera_resources.h"
#include "common/string_ids.h"
#include "db/database/XrDbDatabase.h"
#include "db/entities/XrDbLine.h"
#include "db/lights/XrDbLight.h"
#include "ed/XrApDocument.h"
#include "ed/xred_drag_data.h"
#include "lights_fixture.h"
#include "palette_fixture.h"
#include "rx/XrRxResourceInstance.h"

namespace {

// The scope object stays alive until the string has been copied into the returned wstring, so the
// result does not depend on the scope afterwards.
std::wstring text_of(unsigned id) {
    camera_resources_scope texts;
    return camera_resources_scope::text(id).str();
}

// A light unlike a new one in everything the tool takes from it.
XrDbLight* sample_light(int type, const wchar_t* name) {
    // The caller gets a raw, open light. write_drawing appends it to a database and closes it, so
    // a sample light serves for one drawing and must not be used after that call.
    auto* l = new XrDbLight;
    l->setName(name);
    l->setLightType(type);
    l->setOn(false);
    l->setPlottable(true);
    XrCmColor color;
    // Three different channel values, so a swap of red and blue on the way into the tool would
    // show as 30 where 10 is expected.
    color.setRGB(10, 20, 30);
    l->setLightColor(color);
    l->setIntensity(2.5);
    l->setLightAttenuation(XrGiLightAttenuation(2, true, 3.0, 7.0));
    l->setHotspotAndFalloff(0.5, 0.75);
    // A point light gets no target and the other types do, which is why the web light test expects
    // has_target to be true and the point light test expects false.
    l->setHasTarget(type != XrDbLight::kPointLight);
    l->setPhysicalIntensity(1234.0);
    l->setPhysicalIntensityMethod(XrDbLight::kFlux);
    l->setLampColorType(XrDbLight::kKelvin);
    l->setLampColorTemp(5000.0);
    l->setLampColorPreset(3);
    l->setLampColorRGB(XrGiColorRGB{0.25, 0.5, 0.75});
    l->setWebFile(L"Z:\\webs\\lamp.ies");
    l->setWebRotation(XrGeVector3d(10, 20, 30));
    l->setIlluminanceDistance(4.0);
    XrGiShadowParameters shadow;
    shadow.setShadowType(XrGiShadowParameters::kAreaSampled);
    shadow.setShadowMapSize(1024);
    shadow.setShadowSamples(32);
    shadow.setExtendedLightShape(XrGiShadowParameters::kDisk);
    shadow.setExtendedLightRadius(0.4);
    l->setShadowParameters(shadow);
    return l;
}

// Runs drags onto a real palette. It derives from the palette fixture, so it borrows the public
// static helpers of LightsToolTest to make its tool and set the units. A test writes lights into a
// temporary drawing file, wraps the path in a data object, lets DragEnter copy the light into the
// tool, and then lets Drop add an item to the palette.
class LightsDrop : public toolparts::PaletteTest {
protected:
    void SetUp() override {
        // The base goes first here and last in TearDown, so the palette exists for as long as this
        // class's tool and drawing do.
        toolparts::PaletteTest::SetUp();
        for (XrApDocument* d : xrDocManager()->documents()) xrDocManager()->closeDocument(d);
        doc = xrDocManager()->newDocument(L"Drop");
        ASSERT_TRUE(doc);
        // With units 0 a dropped point light gets no badge; a test that wants one sets other units
        // before it drops.
        LightsToolTest::set_lighting_units(0);
        // The two starting items are the baseline of later checks: failed drops must leave "A,B",
        // and seven good drops must give 2 + 7 = 9 children.
        fill_and_show({L"A", L"B"});
        tool = LightsToolTest::make_tool();
        ASSERT_TRUE(tool);
        drop = tool.try_query<IVeloToolDropTarget>(IID_IVeloToolDropTarget);
        ASSERT_TRUE(drop);
        wchar_t temp[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, temp);
        // The process ID keeps test runs that share the temp folder apart. Within a test each
        // write_drawing call replaces the file at this one path.
        drawing = std::wstring(temp) + L"lightdrop_" + std::to_wstring(GetCurrentProcessId()) + L".dwg";
    }
    void TearDown() override {
        // Both pointers refer to the same tool, so both are released before the documents are
        // closed and the base takes the palette down.
        drop = nullptr;
        tool = nullptr;
        DeleteFileW(drawing.c_str());
        for (XrApDocument* d : xrDocManager()->documents()) xrDocManager()->closeDocument(d);
        toolparts::PaletteTest::TearDown();
    }
    // The cast is unchecked. It holds because the tool comes from make_tool, which gets it from
    // the module's own class object in this process.
    CLightsTool& object() const { return *static_cast<CLightsTool*>(tool.get()); }

    // The dragged objects' drawing, holding `entities` in its model space.
    void write_drawing(std::vector<XrDbEntity*> entities) {
        // Builds the drawing in a database of its own, apart from the open document, and saves it
        // to the fixture's path. An empty list gives a valid drawing with nothing in its model
        // space.
        XrDbDatabase db;
        {
            // The inner scope ends before saveAs, so the model space record, open for write here,
            // is closed again by the time the database is saved.
            XrDbObjectPointer<XrDbBlockTableRecord> space(db.modelSpaceId(), XrDb::kForWrite);
            ASSERT_TRUE(space);
            for (XrDbEntity* e : entities) {
                e->setDatabaseDefaults(&db);
                XrDbObjectId id;
                ASSERT_EQ(Xr::eOk, space->appendXrDbEntity(id, e));
                // The append leaves the entity open. Once it is closed the database holds it, and
                // the pointer in the list is not used again.
                e->close();
            }
        }
        ASSERT_EQ(Xr::eOk, db.saveAs(drawing.c_str()));
    }
    // The path is not required to name a readable drawing: the failed-drop cases pass a missing
    // file and a text file and still expect S_OK here. Reading the drawing is left to the drop
    // target.
    com::com_ptr<IDataObject> drag_data(const std::wstring& path) const {
        com::com_ptr<IDataObject> data;
        EXPECT_EQ(S_OK, xredCreateDragData(path.c_str(), data.put()));
        return data;
    }
    DWORD accepts(IDataObject* data) {
        // Starts at a value that is neither of the two answers the tests expect, 0 and 1, so a
        // DragEnter that never wrote its answer would be noticed.
        DWORD accept = 7;
        // A refusal is not an error: DragEnter answers S_OK either way and the verdict is in the
        // accept value.
        EXPECT_EQ(S_OK, drop->DragEnter(data, 0, POINT{1, 1}, &accept));
        return accept;
    }
    // As a palette drops: the accept check first, then the drop at the end of the palette.
    HRESULT accept_and_drop(IDataObject* data, DWORD* effect = nullptr, GUID paletteId = GUID_NULL) {
        // The verdict is ignored on purpose of the failed-drop cases, which need Drop to run on
        // data that the accept check turned down.
        accepts(data);
        DWORD ignored = 0;
        // GUID_NULL as the palette ID means the palette under test. Any other ID is passed on as
        // it is, which lets a test name a palette that can't be found.
        return drop->Drop(data, 0, POINT{10, 200}, effect ? effect : &ignored, CLSID_LightsTool,
                          IsEqualGUID(paletteId, GUID_NULL) ? palette->GetID() : paletteId, nullptr);
    }
    // The palette's one item that was not there before.
    std::vector<GUID> item_ids() const {
        // A snapshot of IDs taken before a drop, for new_item to compare with afterwards. IDs are
        // used rather than positions, because an inserted item may shift the others.
        std::vector<GUID> ids;
        for (int i = 0; i < palette->ChildCount(); ++i) ids.push_back(palette->ChildAt(i)->GetID());
        return ids;
    }
    XrTcTool* new_item(const std::vector<GUID>& before) const {
        // Looks for the child whose ID is not in the snapshot. With no new child the result is
        // null; with two, the check below fails and the later one is returned.
        XrTcTool* found = nullptr;
        for (int i = 0; i < palette->ChildCount(); ++i) {
            bool old = false;
            for (const GUID& id : before) old = old || IsEqualGUID(id, palette->ChildAt(i)->GetID());
            if (old) continue;
            EXPECT_EQ(nullptr, found) << "one new item";
            // A child of another class gives null here, which the callers catch with their
            // ASSERT_NE before they use the item.
            found = dynamic_cast<XrTcTool*>(palette->ChildAt(i));
        }
        return found;
    }

    XrApDocument* doc = nullptr;
    com::com_ptr<ILightsTool2> tool;
    com::com_ptr<IVeloToolDropTarget> drop;
    std::wstring drawing;
};

TEST_F(LightsDrop, TheImageBadgeAndDescriptionFollowTheTypeAndTheDrawing) {
    // One light type under one setting of the lighting units, with the look its item must have.
    // For example, a spot light under units 2 gets the point light image plus the badge, yet keeps
    // the spot description; under units 0 it gets the spot image and no badge. A distant light
    // keeps its own image without a badge even under units 2.
    struct look_case {
        int type;
        short units;
        const wchar_t* image;
        bool badge;
        unsigned description;
    };
    const look_case cases[] = {
        {XrDbLight::kSpotLight, 2, L"RCDATA_64_POINTLIGHT", true, strings::camera::kLightToolSpot},
        {XrDbLight::kSpotLight, 0, L"RCDATA_64_SPOTLIGHT", false, strings::camera::kLightToolSpot},
        {XrDbLight::kDistantLight, 2, L"RCDATA_64_DISTANTLIGHT", false, strings::camera::kLightToolDistant},
        {XrDbLight::kPointLight, 1, L"RCDATA_64_POINTLIGHT", true, strings::camera::kLightToolPoint},
        {XrDbLight::kPointLight, 0, L"RCDATA_64_POINTLIGHT", false, strings::camera::kLightToolPoint},
        {XrDbLight::kWebLight, 0, L"RCDATA_64_WEBLIGHT", false, strings::camera::kLightToolWeb},
        {XrDbLight::kWebLight, 2, L"RCDATA_64_POINTLIGHT", true, strings::camera::kLightToolWeb},
    };
    int n = 0;
    for (const look_case& c : cases) {
        // The names run from Lamp1 to Lamp7, so an item that kept the name of an earlier pass
        // would fail the name check.
        const std::wstring name = L"Lamp" + std::to_wstring(++n);
        SCOPED_TRACE(name);
        LightsToolTest::set_lighting_units(c.units);
        write_drawing({sample_light(c.type, name.c_str())});
        DWORD effect = 0;
        // Taken anew on each pass, so the items added by earlier passes count as old and new_item
        // finds just the latest.
        const auto before = item_ids();
        const HINSTANCE resources = xrrxCurrentResourceInstance();
        ASSERT_EQ(S_OK, accept_and_drop(drag_data(drawing).get(), &effect));
        EXPECT_EQ(resources, xrrxCurrentResourceInstance()) << "the resource module is restored";
        EXPECT_EQ(2u, effect);
        XrTcTool* item = new_item(before);
        ASSERT_NE(nullptr, item);
        EXPECT_EQ(name, item->GetName());
        EXPECT_FALSE(text_of(c.description).empty());
        EXPECT_EQ(text_of(c.description), item->GetDescription());
        EXPECT_TRUE(IsEqualGUID(CLSID_LightsTool, item->GetStockToolID()));
        ASSERT_EQ(1, item->GetImageList()->Count());
        EXPECT_EQ(c.image, item->GetImageList()->At(0)->resourceName);
        EXPECT_EQ(L"XrTpCatalogRes.dll", item->GetImageList()->At(0)->moduleName);
        XrTcImage badge;
        ASSERT_EQ(c.badge, item->GetOverlayImageInfo(badge));
        if (c.badge) {
            // The extra parentheses keep the commas of the braced value from being read as
            // separate macro arguments.
            EXPECT_EQ((XrTcImage{L"RCDATA_64_WEBLIGHT_BADGE", L"XrTpCatalogRes.dll", 32, 32}), badge);
        }
    }
    EXPECT_EQ(2 + static_cast<int>(std::size(cases)), palette->ChildCount());
}

TEST_F(LightsDrop, TheAcceptCheckCopiesTheLightAndTheItemKeepsIt) {
    LightsToolTest::set_lighting_units(2);
    write_drawing({sample_light(XrDbLight::kWebLight, L"Shelf lamp")});
    // No drop has happened yet, so the settings checked below can only come from the accept check.
    // The expected numbers are those set in sample_light.
    ASSERT_EQ(1u, accepts(drag_data(drawing).get()));
    const lights_tool_settings& s = object().settings();
    EXPECT_EQ(XrDbLight::kWebLight, s.light_type);
    EXPECT_FALSE(s.on);
    EXPECT_TRUE(s.plot_glyph);
    EXPECT_EQ(10, s.color.red());
    EXPECT_EQ(30, s.color.blue());
    EXPECT_DOUBLE_EQ(0.5, s.hotspot);
    EXPECT_DOUBLE_EQ(0.75, s.falloff);
    EXPECT_DOUBLE_EQ(2.5, s.intensity);
    // The four attenuation values are checked one by one, since they travel together in one
    // object: type 2, limits in use, start 3 and end 7.
    EXPECT_EQ(2, s.attenuation.attenuationType());
    EXPECT_TRUE(s.attenuation.useLimits());
    EXPECT_DOUBLE_EQ(3.0, s.attenuation.startLimit());
    EXPECT_DOUBLE_EQ(7.0, s.attenuation.endLimit());
    EXPECT_EQ(L"Shelf lamp", s.name);
    EXPECT_EQ(XrDbLight::kKelvin, s.lamp_color_type);
    EXPECT_DOUBLE_EQ(5000.0, s.kelvin);
    EXPECT_EQ(3, s.lamp_preset);
    EXPECT_DOUBLE_EQ(0.25, s.lamp_rgb[0]);
    EXPECT_DOUBLE_EQ(0.75, s.lamp_rgb[2]);
    EXPECT_EQ(XrDbLight::kFlux, s.intensity_method);
    EXPECT_DOUBLE_EQ(1234.0, s.lamp_intensity);
    EXPECT_EQ(L"Z:\\webs\\lamp.ies", s.web_file);
    // The middle component of the rotation (10, 20, 30); being different from its neighbours, it
    // would show a shift in the order.
    EXPECT_DOUBLE_EQ(20.0, s.web_rotation[1]);
    EXPECT_EQ(XrGiShadowParameters::kAreaSampled, s.shadow.type);
    EXPECT_EQ(1024, s.shadow.map_size);
    EXPECT_EQ(32, s.shadow.samples);
    EXPECT_EQ(XrGiShadowParameters::kDisk, s.shadow.shape);
    EXPECT_DOUBLE_EQ(0.4, s.shadow.radius);
    EXPECT_TRUE(s.has_target);
    EXPECT_DOUBLE_EQ(4.0, s.illuminance_distance);

    const auto before = item_ids();
    ASSERT_EQ(S_OK, accept_and_drop(drag_data(drawing).get()));
    XrTcTool* item = new_item(before);
    ASSERT_NE(nullptr, item);
    com::com_ptr<IXMLDOMNode> data;
    // The item's stored data is loaded into a second, new tool, so the values read from it must
    // have passed through the XML and can't be left over from the tool that took the drop.
    ASSERT_EQ(Xr::eOk, item->GetToolData(data.put()));
    auto loaded = LightsToolTest::make_tool();
    com::unique_bstr xml;
    // The XML text serves just as the message shown if Load fails.
    data->get_xml(xml.put());
    ASSERT_EQ(S_OK, loaded.try_query<IVeloTool>(IID_IVeloTool)->Load(data.get())) << tooltest::text(xml.get());
    int type = 0;
    ASSERT_EQ(S_OK, loaded->get_LightType(&type));
    EXPECT_EQ(XrDbLight::kWebLight, type);
    double start = 0;
    ASSERT_EQ(S_OK, loaded->get_StartLimit(&start));
    EXPECT_DOUBLE_EQ(3.0, start);
}

// sample_light gives a web file and the rotation (10, 20, 30) to a point light too, so a y
// rotation of 0 here instead of 20 shows that they were not carried over.
TEST_F(LightsDrop, APointLightsWebValuesAreNotTaken) {
    write_drawing({sample_light(XrDbLight::kPointLight, L"Bulb")});
    ASSERT_EQ(1u, accepts(drag_data(drawing).get()));
    EXPECT_EQ(L"", object().settings().web_file);
    EXPECT_DOUBLE_EQ(0.0, object().settings().web_rotation[1]);
    EXPECT_FALSE(object().settings().has_target);
}

TEST_F(LightsDrop, TheOverlaySizeIsHalfTheActiveViewsImageSize) {
    // Units other than 0 are needed here, because a drop without a badge does not touch the
    // overlay size.
    LightsToolTest::set_lighting_units(2);
    // Width and height differ, so each has to be halved from its own side: 64 gives 32 and 48
    // gives 24.
    view()->SetImageSize(SIZE{64, 48});
    write_drawing({sample_light(XrDbLight::kPointLight, L"Bulb")});
    ASSERT_EQ(S_OK, accept_and_drop(drag_data(drawing).get()));
    EXPECT_EQ(32, view()->GetOverlayImageSize().cx);
    EXPECT_EQ(24, view()->GetOverlayImageSize().cy);
}

TEST_F(LightsDrop, NoBadgeLeavesTheOverlaySizeAlone) {
    view()->SetImageSize(SIZE{64, 48});
    // Read after SetImageSize, so that whatever that call does to the overlay size is not taken
    // for an effect of the drop.
    const SIZE before = view()->GetOverlayImageSize();
    write_drawing({sample_light(XrDbLight::kPointLight, L"Bulb")});
    ASSERT_EQ(S_OK, accept_and_drop(drag_data(drawing).get()));
    EXPECT_EQ(before.cx, view()->GetOverlayImageSize().cx);
    EXPECT_EQ(before.cy, view()->GetOverlayImageSize().cy);
}

// The accept check looks at the whole model space: a light is refused as soon as anything else
// lies beside it, be it a line or another light.
TEST_F(LightsDrop, OnlyExactlyOneDraggedLightIsAccepted) {
    struct accept_case {
        const char* what;
        std::vector<XrDbEntity*> entities;
    };
    accept_case cases[] = {
        {"a light and a line", {sample_light(XrDbLight::kPointLight, L"Bulb"), new XrDbLine({0, 0, 0}, {1, 1, 0})}},
        {"two lights", {sample_light(XrDbLight::kPointLight, L"Bulb"), sample_light(XrDbLight::kSpotLight, L"Spot")}},
        {"a line", {new XrDbLine({0, 0, 0}, {1, 1, 0})}},
        {"nothing", {}},
    };
    for (accept_case& c : cases) {
        // The entities were made once with the table, and this call hands them over to the
        // drawing, so a case can be run a single time.
        write_drawing(c.entities);
        EXPECT_EQ(0u, accepts(drag_data(drawing).get())) << c.what;
        // One tool serves for all cases. The first two do contain a light, so its name staying out
        // of the settings shows that a refusal comes before any copying.
        EXPECT_EQ(L"", object().settings().name) << c.what << ": nothing copied";
    }
    // A null data object is refused like the rest, with S_OK and an accept value of 0.
    EXPECT_EQ(0u, accepts(nullptr));
}

TEST_F(LightsDrop, FailedDropsMakeNoItem) {
    const std::wstring notDrawing = drawing + L".txt";
    {
        // Share mode 0 locks others out while the handle is open, so it has to be closed before
        // the drop can try to read the file.
        HANDLE h = CreateFileW(notDrawing.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        ASSERT_NE(INVALID_HANDLE_VALUE, h);
        DWORD written = 0;
        WriteFile(h, "not a drawing", 13, &written, nullptr);
        CloseHandle(h);
    }
    // The light is there but comes second. Drop goes by the first entity, so this drawing must
    // fail although it holds a light.
    write_drawing({new XrDbLine({0, 0, 0}, {1, 0, 0}), sample_light(XrDbLight::kPointLight, L"Bulb")});
    const std::wstring lineFirst = drawing + L".line";
    // write_drawing has one fixed path, so the file is moved aside before the next call writes the
    // empty drawing there.
    ASSERT_TRUE(MoveFileW(drawing.c_str(), lineFirst.c_str()));
    write_drawing({});
    struct drop_case {
        const char* what;
        std::wstring path;
        GUID palette;
        DWORD effect;  // set before the drawing is read
    };
    // The effect tells how far a drop got. A palette that can't be found fails before the effect
    // is set, so it stays 0; the other four fail later, while the drawing is read, and leave 2.
    const drop_case cases[] = {
        {"a missing drawing file", drawing + L".missing", GUID_NULL, 2},
        {"a file that is no drawing", notDrawing, GUID_NULL, 2},
        {"an empty model space", drawing, GUID_NULL, 2},
        {"a first entity that is no light", lineFirst, GUID_NULL, 2},
        {"a palette ID that finds no palette", drawing, tctest::new_guid(), 0},
    };
    for (const drop_case& c : cases) {
        // Reset on each pass, so a 2 must have been written by this drop and not by the one
        // before.
        DWORD effect = 0;
        const HINSTANCE resources = xrrxCurrentResourceInstance();
        EXPECT_EQ(E_FAIL, accept_and_drop(drag_data(c.path).get(), &effect, c.palette)) << c.what;
        EXPECT_EQ(resources, xrrxCurrentResourceInstance()) << c.what;
        EXPECT_EQ(c.effect, effect) << c.what;
        // The starting items must be the sole children, so a failed drop leaves no half-made item
        // behind.
        EXPECT_EQ(L"A,B", child_names()) << c.what;
    }
    // TearDown deletes just the fixture's own drawing path, so the two extra files are removed
    // here.
    DeleteFileW(notDrawing.c_str());
    DeleteFileW(lineFirst.c_str());
}

}  // namespace
