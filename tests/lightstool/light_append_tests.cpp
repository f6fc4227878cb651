// Appending a placed light to model space and the values set on it afterwards.
#include "db/database/XrDbDatabase.h"
#include "placement_fixture.h"
#include "lightstool/light_append.h"

namespace {

// The helpers look up the current document's database on each call, so they follow whichever
// drawing is current. modelSpaceEntities also returns an empty list when model space cannot be
// opened for read, so an empty result alone does not prove that nothing was added; the
// failed-append test therefore opens the record itself as well.
class LightAppend : public LightTest {
protected:
    static XrDbDatabase* db() { return xrCurDoc()->database(); }
    static std::vector<XrDbObjectId> modelSpaceEntities() {
        XrDbObjectPointer<XrDbBlockTableRecord> space(db()->modelSpaceId(), XrDb::kForRead);
        return space ? space->entityIds() : std::vector<XrDbObjectId>{};
    }
    // Stands in for the step that adds the entity to the record. It reports an error and touches
    // neither the id nor the entity, so the light still belongs to append_light, which has to
    // delete it.
    static Xr::ErrorStatus refuse(XrDbBlockTableRecord&, XrDbObjectId&, XrDbEntity*) { return Xr::eOutOfMemory; }
};

// One set of values serves both the web light and the point light test, so the difference between
// their results comes from the light type alone.
light_after_append webValues() {
    light_after_append v;
    v.lamp_color_type = XrDbLight::kPreset;
    v.lamp_color_temp = 5000;
    v.lamp_color_preset = 3;
    v.web_file = L"C:\\webs\\wide.ies";
    v.web_rotation = XrGeVector3d(10, 20, 30);
    v.physical_intensity_method = XrDbLight::kFlux;
    v.physical_intensity = 800;
    v.shadow.setShadowsOn(false);
    v.has_target = true;
    v.illuminance_distance = 2.5;
    return v;
}

TEST_F(LightAppend, TheLightGoesIntoModelSpaceWithItsValuesAndThePromptComesBack) {
    auto light = newLight(XrDbLight::kWebLight);
    ASSERT_EQ(Xr::eOk, light->setName(L"Weblight1"));
    const long promptsBefore = xredPostedPromptCount();
    // release() hands the light over for good. From here the test finds it by name in the database
    // and does not use the old pointer.
    ASSERT_EQ(S_OK, append_light(light.release(), webValues()));

    const XrDbObjectId id = db()->lightNamed(L"Weblight1");
    ASSERT_FALSE(id.isNull());
    EXPECT_EQ(std::vector<XrDbObjectId>{id}, modelSpaceEntities());
    // Opening for read is refused while an object is still open for write, so this also shows that
    // append_light closed the light.
    XrDbObjectPointer<XrDbLight> added(id, XrDb::kForRead);
    ASSERT_TRUE(added) << "closed after the append";
    EXPECT_EQ(XrDbLight::kPreset, added->lampColorType());
    EXPECT_EQ(5000, added->lampColorTemp());
    EXPECT_EQ(3, added->lampColorPreset());
    EXPECT_EQ(L"C:\\webs\\wide.ies", added->webFile());
    EXPECT_TRUE(added->webRotation().isEqualTo({10, 20, 30}));
    EXPECT_EQ(XrDbLight::kFlux, added->physicalIntensityMethod());
    EXPECT_EQ(800, added->physicalIntensity());
    EXPECT_FALSE(added->shadowParameters().shadowsOn());
    EXPECT_TRUE(added->hasTarget());
    EXPECT_EQ(2.5, added->illuminanceDistance());
    EXPECT_EQ(promptsBefore + 1, xredPostedPromptCount());
}

TEST_F(LightAppend, OnlyAWebLightTakesTheWebFileAndRotation) {
    auto light = newLight(XrDbLight::kPointLight);
    ASSERT_EQ(Xr::eOk, light->setName(L"Pointlight1"));
    ASSERT_EQ(S_OK, append_light(light.release(), webValues()));
    XrDbObjectPointer<XrDbLight> added(db()->lightNamed(L"Pointlight1"), XrDb::kForRead);
    ASSERT_TRUE(added);
    EXPECT_EQ(L"", added->webFile());
    EXPECT_TRUE(added->webRotation().isEqualTo({0, 0, 0}));
    EXPECT_TRUE(added->hasTarget()) << "the rest is set all the same";
}

TEST_F(LightAppend, AFailedAppendFailsPrintsWhyAndDeletesTheLight) {
    // The count before the allocation is the baseline. One light adds one block, so a return to
    // the baseline after the call means the light was freed. The pointer is raw because
    // append_light takes ownership on failure too; an owner kept here would delete it twice.
    const long blocks = xrHeapBlockCount();
    auto* light = new XrDbLight;
    ASSERT_EQ(blocks + 1, xrHeapBlockCount());
    EXPECT_EQ(E_FAIL, append_light(light, light_after_append{}, refuse));
    EXPECT_EQ(blocks, xrHeapBlockCount()) << "the light is deleted";
    // The message text starts with a line break that the log does not keep, hence substr(1).
    // Comparing the whole log with a single entry also rules out a prompt printed after the
    // message.
    const std::wstring why = text(strings::camera::kLightAppendFailed);
    ASSERT_EQ(L'\n', why.at(0));
    EXPECT_EQ(std::vector<std::wstring>{why.substr(1)}, xredCommandLineLog()) << "no prompt after it";
    EXPECT_TRUE(modelSpaceEntities().empty());
    XrDbObjectPointer<XrDbBlockTableRecord> space(db()->modelSpaceId(), XrDb::kForWrite);
    EXPECT_TRUE(space) << "the record was closed";
}

TEST_F(LightAppend, NoModelSpaceFailsSilentlyAndDeletesTheLight) {
    long blocks = xrHeapBlockCount();
    {
        // Model space held open for read cannot be opened for write.
        XrDbObjectPointer<XrDbBlockTableRecord> reading(db()->modelSpaceId(), XrDb::kForRead);
        // The inner scope closes the reading pointer before the blocks are compared, so only the
        // light could make the counts differ.
        EXPECT_EQ(E_FAIL, append_light(new XrDbLight, light_after_append{}));
    }
    EXPECT_EQ(blocks, xrHeapBlockCount());
    closeAll();
    // Closing the drawings can change the number of live blocks, so the baseline is taken again
    // before the second attempt.
    blocks = xrHeapBlockCount();
    EXPECT_EQ(E_FAIL, append_light(new XrDbLight, light_after_append{}));
    EXPECT_EQ(blocks, xrHeapBlockCount());
    // Covers both attempts: unlike a refused append, a model space that cannot be opened prints no
    // message.
    EXPECT_TRUE(xredCommandLineLog().empty());
}

}  // namespace
