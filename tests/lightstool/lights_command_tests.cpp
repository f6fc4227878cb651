// A lights tool's command: clicked or released in the drawing, it checks the drawing, asks the
// warnings, and has the user place one new light that it appends to model space.
#include <vector>

#include "common/camera_resources.h"
#include "common/string_ids.h"
#include "db/database/XrDbDatabase.h"
#include "db/lights/XrDbLight.h"
#include "ed/XrEdCommandPrompt.h"
#include "ed/XrEdResbuf.h"
#include "ed/XrEdUser.h"
#include "ed/XrEdView.h"
#include "lights_fixture.h"
#include "rx/xrrx_modules.h"
#include "toolpalette/XrToolPalette.h"
#include "lightstool/lights_tool_drag.h"

namespace {

namespace ids = strings::camera;

// A copy of what the tests compare, so that each light is closed again before the checks run.
struct placed {
    std::wstring name, layer;
    XrGePoint3d position, target;
    int type = 0;
    bool has_target = false;
};

// A test configures the tool, may release it at a pixel, queues the user's answers, runs the
// command, and then compares the lights in model space with the questions asked. Answers are taken
// in the order of the questions, so those for warnings must be queued before the points.
class LightsCommand : public LightsToolTest {
protected:
    void SetUp() override {
        LightsToolTest::SetUp();
        // Cleared after the base set-up so that the log holds just what the test itself causes.
        xredClearCommandLineLog();
    }

    void configure(int type, bool has_target) {
        ASSERT_EQ(S_OK, tool->put_LightType(type));
        // VARIANT_TRUE is -1, not 1, so the bool is converted explicitly.
        ASSERT_EQ(S_OK, tool->put_HasTarget(has_target ? VARIANT_TRUE : VARIANT_FALSE));
    }
    // Calls the command directly, without going through the palette's service; the Execute test
    // covers that route.
    HRESULT run() const { return object().command_wrapper()->RunCommand(); }
    // The tool released at a pixel of the current view, as the palette plays it.
    HRESULT release(POINT pixel) const {
        return tool.try_query<IVeloToolDragSource>()->ReleasedInDrawing(0, 0, pixel);
    }
    // A box left unanswered counts as cancelled and stops the command, so a test that expects a
    // light has to queue this first.
    static void accept_sun_warning() { xruser::push(XrEdAnswer::Button(IDOK)); }
    static void point(double x, double y, double z) { xruser::push(XrEdAnswer::Point(XrGePoint3d(x, y, z))); }

    // Lists lights in the order of model space's entity ids, which lets the tests index the
    // result. A model space that cannot be opened gives an empty list.
    static std::vector<placed> lights() {
        std::vector<placed> found;
        XrDbObjectPointer<XrDbBlockTableRecord> space(xrCurDoc()->database()->modelSpaceId(), XrDb::kForRead);
        if (!space) return found;
        for (const XrDbObjectId& id : space->entityIds()) {
            XrDbObjectPointer<XrDbLight> light(id, XrDb::kForRead);
            // Opening an entity of another type as a light fails, so such entities are skipped.
            if (!light) continue;
            found.push_back({light->name(), light->layer(), light->position(), light->targetLocation(),
                             light->lightType(), light->hasTarget()});
        }
        return found;
    }
    static std::wstring text(unsigned id) {
        // The scope object has to live while the text is fetched; the string is returned by value
        // and outlives it.
        camera_resources_scope texts;
        return camera_resources_scope::text(id).str();
    }
    // What the user was asked, as kind and text (a dialog function by its name).
    static std::vector<std::wstring> asked() {
        std::vector<std::wstring> questions;
        // A point question is shown by its prompt text. A message box is shown by its function
        // name if it has one, otherwise by its text, so the sun warning reads "message box:
        // PopupSunWarningDlg".
        for (const XrEdShown& s : xruser::log())
            questions.push_back(s.kind + L": " + (s.kind == L"point" || s.name.empty() ? s.text : s.name));
        return questions;
    }
    static std::wstring prompt(unsigned id) { return L"point: " + text(id); }
    static std::wstring box(unsigned id) { return L"message box: " + text(id); }
    static inline const std::wstring kSun = L"message box: PopupSunWarningDlg";
    static inline const std::wstring kDistant = L"message box: PopupDistantWarningDlg";

    // A top view whose centre pixel (400, 300) lies at `target`.
    static void top_view_at(const XrGePoint3d& target) {
        // Only the target is set here; the rest of the view keeps its defaults, under which pixel
        // (400, 300) maps to the target.
        XrEdView view;
        view.target = target;
        ASSERT_TRUE(xredSetCurrentView(view));
    }
};

TEST_F(LightsCommand, ADraggedPointLightWithoutTargetStandsAtTheReleasePointAskingNothing) {
    configure(XrDbLight::kPointLight, false);
    top_view_at({10, 20, 5});
    // E_NOTIMPL is the answer of a successful release here: the drop point has been stored and the
    // command is still to be run.
    EXPECT_EQ(E_NOTIMPL, release({400, 300})) << "the palette goes on and executes the tool";
    accept_sun_warning();
    ASSERT_EQ(S_OK, run());

    const auto made = lights();
    ASSERT_EQ(1u, made.size());
    EXPECT_EQ(text(ids::kLightNameBasePoint) + L"1", made[0].name);
    EXPECT_TRUE(made[0].position.isEqualTo({10, 20, 5}));
    // Without a target of its own the light aims ten below the release point: 5 - 10 = -5.
    EXPECT_TRUE(made[0].target.isEqualTo({10, 20, -5}));
    EXPECT_FALSE(made[0].has_target);
    EXPECT_EQ(std::vector<std::wstring>{kSun}, asked()) << "no point was asked";
    // A flag left set would make the next click reuse this point instead of asking for one.
    EXPECT_FALSE(object().settings().drop_pending) << "the drop point is used once";
}

TEST_F(LightsCommand, ADraggedSpotLightAsksOnlyItsTargetAndAgainWhenAimedAtItself) {
    configure(XrDbLight::kSpotLight, true);
    top_view_at({10, 20, 5});
    ASSERT_EQ(E_NOTIMPL, release({400, 300}));
    accept_sun_warning();
    point(10, 20, 5);  // at the light itself
    point(10, 30, 0);
    ASSERT_EQ(S_OK, run());

    const auto made = lights();
    ASSERT_EQ(1u, made.size());
    EXPECT_TRUE(made[0].position.isEqualTo({10, 20, 5}));
    EXPECT_TRUE(made[0].target.isEqualTo({10, 30, 0}));
    EXPECT_TRUE(made[0].has_target);
    // The target prompt appears twice because the first answer was the light's own position. No
    // position prompt appears, since the release supplied it.
    const std::vector<std::wstring> expected{kSun, prompt(ids::kLightPromptTarget), prompt(ids::kLightPromptTarget)};
    EXPECT_EQ(expected, asked());
}

TEST_F(LightsCommand, EnterAtThePositionPromptPlacesThePointLightAtTheOrigin) {
    configure(XrDbLight::kPointLight, true);
    accept_sun_warning();
    // Enter at the position prompt keeps the origin, and Enter at the target prompt keeps the
    // point ten below it, (0,0,-10).
    xruser::push(XrEdAnswer::Enter());
    xruser::push(XrEdAnswer::Enter());
    ASSERT_EQ(S_OK, run());

    const auto made = lights();
    ASSERT_EQ(1u, made.size());
    EXPECT_TRUE(made[0].position.isEqualTo({0, 0, 0}));
    EXPECT_TRUE(made[0].target.isEqualTo({0, 0, -10}));
    const std::vector<std::wstring> expected{kSun, prompt(ids::kLightPromptPosition), prompt(ids::kLightPromptTarget)};
    EXPECT_EQ(expected, asked());
    EXPECT_EQ(L"Command: ", xredCommandLineLog().back()) << "the prompt is shown again";
}

TEST_F(LightsCommand, ACancelledJigLeavesNoLightAndNoNameUsed) {
    configure(XrDbLight::kPointLight, true);
    accept_sun_warning();
    xruser::push(XrEdAnswer::Cancel());
    // The queue is empty again after this run, so the second run starts with its own answers.
    EXPECT_EQ(E_FAIL, run());
    EXPECT_TRUE(lights().empty());

    accept_sun_warning();
    point(1, 2, 3);
    point(1, 2, 0);
    ASSERT_EQ(S_OK, run());
    const auto made = lights();
    ASSERT_EQ(1u, made.size());
    // The number is still 1, so the cancelled run neither added a light nor used up a name.
    EXPECT_EQ(text(ids::kLightNameBasePoint) + L"1", made[0].name);
}

TEST_F(LightsCommand, TwoClicksGiveConsecutiveNamesOfTheSameBase) {
    configure(XrDbLight::kWebLight, false);
    // The tool has no target, so each run takes one box answer and one point. Both runs work in
    // the same drawing, which is why the second name ends in 2.
    for (double x : {1.0, 2.0}) {
        accept_sun_warning();
        point(x, 0, 0);
        ASSERT_EQ(S_OK, run());
    }
    const auto made = lights();
    ASSERT_EQ(2u, made.size());
    EXPECT_EQ(text(ids::kLightNameBaseWeb) + L"1", made[0].name);
    EXPECT_EQ(text(ids::kLightNameBaseWeb) + L"2", made[1].name);
    EXPECT_EQ(XrDbLight::kWebLight, made[1].type);
}

TEST_F(LightsCommand, ADistantLightInADrawingWithoutPhotometryGetsOnlyTheSunWarning) {
    // Zero switches photometry off in the drawing. With it on, the distant-light warning would
    // come first and take the answer meant for the sun warning.
    set_lighting_units(0);
    configure(XrDbLight::kDistantLight, true);
    accept_sun_warning();
    point(0, 0, 10);
    point(0, 0, 0);
    ASSERT_EQ(S_OK, run());
    const auto made = lights();
    ASSERT_EQ(1u, made.size());
    EXPECT_EQ(text(ids::kLightNameBaseDistant) + L"1", made[0].name);
    EXPECT_TRUE(made[0].position.isEqualTo({0, 0, 10}));
    const auto questions = asked();
    ASSERT_EQ(3u, questions.size()) << "the sun warning, then the two points of the direction";
    EXPECT_EQ(kSun, questions[0]);
    // Compares just the seven characters of "point: ", so this checks the kind and order of the
    // questions and leaves their wording open.
    EXPECT_EQ(L"point: ", questions[1].substr(0, 7));
    EXPECT_EQ(L"point: ", questions[2].substr(0, 7));
}

TEST_F(LightsCommand, ADistantLightInAPhotometricDrawingIsWarnedFirstAndNoStops) {
    configure(XrDbLight::kDistantLight, true);
    // No and Cancel must both stop the command at the first box, so the list of questions holds
    // the distant warning and no sun warning or prompt.
    for (int refusal : {IDNO, IDCANCEL}) {
        xruser::clearLog();
        xruser::push(XrEdAnswer::Button(refusal));
        EXPECT_EQ(E_FAIL, run());
        EXPECT_EQ(std::vector<std::wstring>{kDistant}, asked());
    }
    EXPECT_TRUE(lights().empty());
}

// Yes switches the drawing to units 2 and goes on, No goes on with units 0, and Cancel stops with
// the units unchanged.
TEST_F(LightsCommand, PhotometryInADrawingWithoutItAsksToSwitchFirst) {
    struct row {
        int answer;
        HRESULT expected;
        int units_after;
    };
    for (const row& r : {row{IDYES, S_OK, 2}, row{IDNO, S_OK, 0}, row{IDCANCEL, E_FAIL, 0}}) {
        SCOPED_TRACE(r.answer);
        // Reset for every row, because the Yes row leaves the drawing at 2 and the question would
        // then not be asked.
        set_lighting_units(0);
        // Set directly on the tool's settings: it marks the tool as having photometry of its own,
        // which is what clashes with a drawing without it.
        object().settings().photometry_loaded = true;
        configure(XrDbLight::kPointLight, false);
        xruser::clearLog();
        xruser::push(XrEdAnswer::Button(r.answer));
        // Queued just for the rows that go on. After a cancel these answers would stay behind, as
        // the command stops before it asks for them.
        if (r.expected == S_OK) {
            accept_sun_warning();
            // The answer code serves as the X coordinate, so the two lights stand apart: IDYES is
            // 6 and IDNO is 7.
            point(r.answer, 0, 0);
        }
        EXPECT_EQ(r.expected, run());
        const auto questions = asked();
        ASSERT_FALSE(questions.empty());
        EXPECT_EQ(box(ids::kLightSwitchToPhotometric), questions.front());
        EXPECT_EQ(static_cast<unsigned>(MB_YESNOCANCEL | MB_ICONQUESTION), xruser::log().front().flags);
        resbuf units{};
        ASSERT_EQ(RTNORM, xredGetVar(L"LIGHTINGUNITS", &units));
        EXPECT_EQ(r.units_after, units.resval.rint);
    }
    // Yes and No each added a light, Cancel none.
    EXPECT_EQ(2u, lights().size());
}

TEST_F(LightsCommand, PaperSpaceAndACancelledSunWarningStopWithoutALight) {
    configure(XrDbLight::kPointLight, false);
    resbuf cvport{};
    cvport.restype = RTSHORT;
    // CVPORT 1 means paper space is active. The command then shows its message and stops before it
    // reaches the sun warning.
    cvport.resval.rint = 1;
    ASSERT_EQ(RTNORM, xredSetVar(L"CVPORT", &cvport));
    EXPECT_EQ(E_FAIL, run());
    EXPECT_EQ(std::vector<std::wstring>{box(ids::kLightInPaperSpace)}, asked());

    // Back in a model space viewport, the command passes that check and gets as far as the sun
    // warning, for which no answer is queued.
    cvport.resval.rint = 2;
    ASSERT_EQ(RTNORM, xredSetVar(L"CVPORT", &cvport));
    xruser::clearLog();
    EXPECT_EQ(E_FAIL, run()) << "the sun warning is cancelled unanswered";
    EXPECT_EQ(std::vector<std::wstring>{kSun}, asked());
    EXPECT_TRUE(lights().empty());
}

TEST_F(LightsCommand, TheLightTakesTheToolsSettingsAndTheLightsLayer) {
    // The layer is created beforehand in capitals, and the check below expects that exact spelling
    // on the light.
    ASSERT_EQ(Xr::eOk, xrCurDoc()->database()->addLayer(L"LIGHTS"));
    configure(XrDbLight::kSpotLight, true);
    ASSERT_EQ(S_OK, tool->put_Status(VARIANT_FALSE));
    ASSERT_EQ(S_OK, tool->put_Intensity(0.25));
    // Lamp intensity is separate from the plain intensity set above: 0.25 must arrive as the
    // intensity and 900 as the physical one, given as flux.
    put_lamp_intensity(XrDbLight::kFlux, 900);
    accept_sun_warning();
    point(0, 0, 5);
    point(1, 0, 0);
    ASSERT_EQ(S_OK, run());
    // Found by the name the command is expected to give, so a wrong name would already fail at the
    // assertion below.
    XrDbObjectPointer<XrDbLight> light(xrCurDoc()->database()->lightNamed((text(ids::kLightNameBaseSpot) + L"1").c_str()),
                                       XrDb::kForRead);
    ASSERT_TRUE(light);
    EXPECT_EQ(L"LIGHTS", light->layer()) << "as the drawing spells it";
    EXPECT_FALSE(light->isOn());
    EXPECT_EQ(0.25, light->intensity());
    EXPECT_EQ(XrDbLight::kFlux, light->physicalIntensityMethod());
    EXPECT_EQ(900, light->physicalIntensity());
    EXPECT_TRUE(light->hasTarget());
}

TEST_F(LightsCommand, AWebLightTakesItsWebFileAndRotationOnceInTheDrawing) {
    configure(XrDbLight::kWebLight, false);
    const std::wstring path = ies_file("examp1.ies");
    auto web = com::make_bstr(path);
    ASSERT_EQ(S_OK, tool->put_WebFile(web.get()));
    // The tool holds the rotation in radians and the light in degrees: 1.5707963... * 180 / pi =
    // 90. The conversion can round, hence the near comparison below.
    ASSERT_EQ(S_OK, tool->put_WebRotateZ(1.5707963267948966));  // radians
    accept_sun_warning();
    point(0, 0, 3);
    ASSERT_EQ(S_OK, run());
    XrDbObjectPointer<XrDbLight> light(xrCurDoc()->database()->lightNamed((text(ids::kLightNameBaseWeb) + L"1").c_str()),
                                       XrDb::kForRead);
    ASSERT_TRUE(light);
    EXPECT_EQ(path, light->webFile());
    EXPECT_NEAR(90.0, light->webRotation().z, 1e-9);
    // The test sets no intensity method itself; this one comes with the web file.
    EXPECT_EQ(XrDbLight::kPeakIntensity, light->physicalIntensityMethod()) << "the web file's peak";
}

TEST_F(LightsCommand, AClickExecutesTheCommandThroughThePalettesService) {
    // The palette module must be loaded before Execute, which reaches the command through the
    // service this module provides.
    ASSERT_TRUE(xrrxLoadModule(xrtoolpalette::kModuleName, false, false));
    configure(XrDbLight::kPointLight, false);
    accept_sun_warning();
    point(4, 5, 6);
    EXPECT_EQ(S_OK, tool.try_query<IVeloTool>()->Execute(0, 0, 0));
    const auto made = lights();
    ASSERT_EQ(1u, made.size());
    EXPECT_TRUE(made[0].position.isEqualTo({4, 5, 6}));
}

// Takes the place of the step that turns a pixel into a drawing point. It fails and leaves the
// coordinates unset.
bool refuse(POINT, double[3]) { return false; }

TEST_F(LightsCommand, AFailedReleaseLeavesNoStaleDropPointForTheNextClick) {
    configure(XrDbLight::kPointLight, false);
    top_view_at({10, 20, 5});
    // This first release succeeds and stores a drop point, so there is something for the failed
    // one to clear.
    ASSERT_EQ(E_NOTIMPL, release({400, 300}));
    EXPECT_EQ(E_FAIL, lights_tool_drag::release(object().settings(), {400, 300}, refuse));
    // Were the flag still set, the next run would place the light at the old point (10,20,5) and
    // leave the queued (7,8,9) unused.
    EXPECT_FALSE(object().settings().drop_pending);
    accept_sun_warning();
    point(7, 8, 9);
    ASSERT_EQ(S_OK, run());
    const auto made = lights();
    ASSERT_EQ(1u, made.size());
    EXPECT_TRUE(made[0].position.isEqualTo({7, 8, 9})) << "the click asked for its point";
}

TEST_F(LightsCommand, DragEffectAndTheFloatingWindowHookHeldOffWhileDragging) {
    auto source = tool.try_query<IVeloToolDragSource>();
    DWORD effect = 0;
    EXPECT_EQ(S_OK, source->QueryDragEffect(0, 0, {}, &effect));
    EXPECT_EQ(1u, effect);
    EXPECT_EQ(E_NOTIMPL, source->BeginDragData(0, nullptr));
    auto as_tool = tool.try_query<IVeloTool>();
    // The count of disables lies outside the tool and may not start at zero, so the checks are
    // relative to this value.
    const int before = xredFloatingWindowsHookDisables();
    ASSERT_EQ(S_OK, as_tool->BeginDrag());
    ASSERT_EQ(S_OK, as_tool->BeginDrag());
    EXPECT_EQ(before + 2, xredFloatingWindowsHookDisables());
    EXPECT_EQ(2, object().settings().hook_count);
    // One EndDrag undoes both BeginDrag calls: the tool's own count of 2 says how many disables to
    // take back, and it drops to zero.
    ASSERT_EQ(S_OK, as_tool->EndDrag());
    EXPECT_EQ(before, xredFloatingWindowsHookDisables());
    EXPECT_EQ(0, object().settings().hook_count);
    // With the tool's count at zero, a further EndDrag must not enable the hook again, or the
    // outer count would fall below its starting value.
    EXPECT_EQ(S_OK, as_tool->EndDrag()) << "nothing left to enable";
    EXPECT_EQ(before, xredFloatingWindowsHookDisables());
}

}  // namespace
