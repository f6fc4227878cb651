// The light's general and geometric properties through ILightWrapper3.
#include <cmath>

#include "light_fixture.h"
#include "property_catalog.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// Ids that text() turns into the type names the wrapper shows.
constexpr unsigned kDistant = 2569, kPoint = 2573, kSpot = 2575, kWeb = 2577;

// Takes the getter as a member pointer, so one helper serves the text properties. A null result
// becomes "<null>", which keeps it apart from an empty text.
std::wstring read_text(HRESULT (STDMETHODCALLTYPE ILightWrapper3::*get)(BSTR*), ILightWrapper3* w, HRESULT expected = S_OK) {
    BSTR b = nullptr;
    EXPECT_EQ(expected, (w->*get)(&b));
    std::wstring out = b ? std::wstring(b) : L"<null>";
    SysFreeString(b);
    return out;
}

// Returns the HRESULT as it is, because several tests tell S_OK, S_FALSE and E_FAIL apart.
HRESULT write_text(HRESULT (STDMETHODCALLTYPE ILightWrapper3::*put)(BSTR), ILightWrapper3* w, const std::wstring& text) {
    BSTR b = SysAllocString(text.c_str());
    HRESULT hr = (w->*put)(b);
    SysFreeString(b);
    return hr;
}

// Adds up the comparisons as 0 or 1, so the result is the number of log entries of that kind.
size_t shown(const wchar_t* kind) {
    size_t n = 0;
    for (const auto& s : xruser::log()) n += s.kind == kind;
    return n;
}

TEST_F(LightWrapperTest, TypeTextsFollowTheTypeAndTheDrawingUnits) {
    // Only type 10 depends on the units: with 0 it is shown as a point light, with 1 or 2 as a web
    // light. The last row shows that a plain point light keeps its name in units 2.
    const struct {
        int type;
        short units;
        unsigned text;
    } cases[] = {{1, 0, kDistant}, {2, 0, kPoint}, {3, 0, kSpot}, {10, 0, kPoint}, {10, 1, kWeb}, {10, 2, kWeb}, {2, 2, kPoint}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << ", units " << c.units);
        change(lightId, [&](XrDbLight& l) { l.setLightType(c.type); });
        set_lighting_units(c.units);
        EXPECT_EQ(text(c.text), read_text(&ILightWrapper3::get_LightType, light.get()));
    }
}

TEST_F(LightWrapperTest, LightingUnitsAsARealOrA32BitIntegerCountToo) {
    change(lightId, [](XrDbLight& l) { l.setLightType(XrDbLight::kWebLight); });
    resbuf rb{};
    // If a real were ignored and the units taken as 0, the text would be the point light's. The
    // web text shows that 2.7 was read as a non-zero unit.
    rb.restype = RTREAL;
    rb.resval.rreal = 2.7;  // truncated toward zero
    ASSERT_EQ(RTNORM, xredSetVar(L"LIGHTINGUNITS", &rb));
    EXPECT_EQ(text(kWeb), read_text(&ILightWrapper3::get_LightType, light.get()));
    rb.restype = RTLONG;
    rb.resval.rlong = 1;
    ASSERT_EQ(RTNORM, xredSetVar(L"LIGHTINGUNITS", &rb));
    EXPECT_EQ(text(kWeb), read_text(&ILightWrapper3::get_LightType, light.get()));
}

TEST_F(LightWrapperTest, TypeTextIsMatchedInItsExactCase) {
    EXPECT_EQ(S_OK, write_text(&ILightWrapper3::put_LightType, light.get(), text(kDistant)));
    EXPECT_EQ(1, snapshot(lightId).type);
    std::wstring lower = text(kPoint);
    for (auto& ch : lower) ch = static_cast<wchar_t>(towlower(ch));
    // S_FALSE passes SUCCEEDED, so a caller has to compare the value itself to notice that the
    // text was not matched. The type stays 1 from the write above.
    EXPECT_EQ(S_FALSE, write_text(&ILightWrapper3::put_LightType, light.get(), lower));
    EXPECT_EQ(S_FALSE, write_text(&ILightWrapper3::put_LightType, light.get(), L""));
    EXPECT_EQ(1, snapshot(lightId).type);
}

TEST_F(LightWrapperTest, BecomingASpotGivesATargetBelowAndAnAreaShape) {
    // Shapes 1 and 2 are kept when the light becomes a spot; 0, 3 and 4 are replaced by 1.
    const struct {
        int shape_before, shape_after;
    } shapes[] = {{0, 1}, {1, 1}, {2, 2}, {3, 1}, {4, 1}};
    for (const auto& s : shapes) {
        SCOPED_TRACE(s.shape_before);
        change(lightId, [&](XrDbLight& l) {
            // Back to a point light on each pass, so that the write below is a real change to a
            // spot.
            l.setLightType(XrDbLight::kPointLight);
            l.setPosition(l.targetLocation());  // the position may lie on the target; the target may not
            // The parameters are a local copy, so they have to be set on the light again after the
            // change.
            XrGiShadowParameters p = l.shadowParameters();
            p.setExtendedLightShape(s.shape_before);
            l.setShadowParameters(p);
        });
        ASSERT_EQ(S_OK, write_text(&ILightWrapper3::put_LightType, light.get(), text(kSpot)));
        auto state = snapshot(lightId);
        EXPECT_EQ(3, state.type);
        // The target is placed 10 below wherever the position is. From a target at the origin, the
        // first pass moves the position to (0, 0, 0) and the target to (0, 0, -10); the next pass
        // starts from there and ends with a target at (0, 0, -20).
        EXPECT_TRUE(state.target.isEqualTo(state.position + XrGeVector3d(0, 0, -10)));
        EXPECT_EQ(s.shape_after, state.shadow.extendedLightShape());
    }
}

TEST_F(LightWrapperTest, AttenuationTextsAndThePhotometricRule) {
    const unsigned kInverseLinear = 2279, kNone = 2280, kInverseSquare = 2281;
    std::wstring upper = text(kInverseLinear);
    for (auto& ch : upper) ch = static_cast<wchar_t>(towupper(ch));
    EXPECT_EQ(S_OK, write_text(&ILightWrapper3::put_AttenuationType, light.get(), upper)) << "any letter case";
    EXPECT_EQ(1, snapshot(lightId).attenuation.attenuationType());
    EXPECT_EQ(text(kInverseLinear), read_text(&ILightWrapper3::get_AttenuationType, light.get()));
    // An unknown text is answered with S_FALSE and not with an error, as for the light type.
    EXPECT_EQ(S_FALSE, write_text(&ILightWrapper3::put_AttenuationType, light.get(), L"Quadratic"));

    // From here the read reports inverse square whatever the light holds, and a write answers S_OK
    // without storing. The stored value therefore has to be checked on the light: it is still the
    // 1 written before.
    set_lighting_units(2);
    EXPECT_EQ(text(kInverseSquare), read_text(&ILightWrapper3::get_AttenuationType, light.get()));
    EXPECT_EQ(S_OK, write_text(&ILightWrapper3::put_AttenuationType, light.get(), text(kNone)));
    EXPECT_EQ(1, snapshot(lightId).attenuation.attenuationType()) << "a photometric drawing changes nothing";
}

TEST_F(LightWrapperTest, LimitsKeepTheEndOneUnitPastTheStart) {
    // The limit being written wins and the other gives way only if it must. Start 5 against end
    // 5.5 moves the end to 5 + 1 = 6, while an end of 10 stays. End 2.5 against start 2 moves the
    // start to 1.5. End 0.5 would move the start to -0.5, which is raised to 0; a start written as
    // -2 is stored as it is.
    const struct {
        double start, end;
        bool write_start;
        double value, start_after, end_after;
    } cases[] = {
        {1, 5.5, true, 5, 5, 6},      {1, 10, true, 5, 5, 10},  {3, 10, false, 0.5, 0, 0.5},
        {3, 10, false, 8, 3, 8},      {1, 10, true, -2, -2, 10}, {2, 3, false, 2.5, 1.5, 2.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.write_start ? "start " : "end ") << c.value);
        // Sets both limits afresh, so no case depends on the one before it.
        change(lightId, [&](XrDbLight& l) { l.setLightAttenuation(XrGiLightAttenuation(0, true, c.start, c.end)); });
        ASSERT_EQ(S_OK, c.write_start ? light->put_StartLimit(c.value) : light->put_EndLimit(c.value));
        auto a = snapshot(lightId).attenuation;
        EXPECT_DOUBLE_EQ(c.start_after, a.startLimit());
        EXPECT_DOUBLE_EQ(c.end_after, a.endLimit());
    }
}

TEST_F(LightWrapperTest, SwitchesReadAsAutomationBooleans) {
    using get = HRESULT (STDMETHODCALLTYPE ILightWrapper3::*)(VARIANT_BOOL*);
    using put = HRESULT (STDMETHODCALLTYPE ILightWrapper3::*)(VARIANT_BOOL);
    const struct {
        const char* name;
        get g;
        put p;
    } switches[] = {{"Status", &ILightWrapper3::get_Status, &ILightWrapper3::put_Status},
                    {"PlotGlyph", &ILightWrapper3::get_PlotGlyph, &ILightWrapper3::put_PlotGlyph},
                    {"UseLimits", &ILightWrapper3::get_UseLimits, &ILightWrapper3::put_UseLimits},
                    {"HasTarget", &ILightWrapper3::get_HasTarget, &ILightWrapper3::put_HasTarget}};
    for (const auto& s : switches) {
        SCOPED_TRACE(s.name);
        VARIANT_BOOL v = 0;
        ASSERT_EQ(S_OK, (light.get()->*s.p)(1));  // any non-zero value is true
        ASSERT_EQ(S_OK, (light.get()->*s.g)(&v));
        // VARIANT_TRUE is -1, so the 1 written above must come back as another number; an answer
        // of 1 would fail here.
        EXPECT_EQ(VARIANT_TRUE, v);
        ASSERT_EQ(S_OK, (light.get()->*s.p)(VARIANT_FALSE));
        ASSERT_EQ(S_OK, (light.get()->*s.g)(&v));
        EXPECT_EQ(VARIANT_FALSE, v);
    }
}

TEST_F(LightWrapperTest, NegativeIntensityIsStoredAsZeroAndAnglesPassThrough) {
    EXPECT_EQ(S_OK, light->put_Intensity(-2));
    // Starts at -1 so that a get which wrote nothing could not pass for the expected 0.
    double v = -1;
    light->get_Intensity(&v);
    EXPECT_EQ(0.0, v);
    // The falloff goes first because the light measures the hotspot against it: 0.5 fits within
    // 1.0, and 2.0 below does not.
    EXPECT_EQ(S_OK, light->put_FallOff(1.0));
    EXPECT_EQ(S_OK, light->put_HotSpot(0.5));
    auto state = snapshot(lightId);
    EXPECT_DOUBLE_EQ(0.5, state.hotspot);
    EXPECT_DOUBLE_EQ(1.0, state.falloff);
    EXPECT_EQ(E_FAIL, light->put_HotSpot(2.0)) << "the light refuses a hotspot wider than its falloff";
}

TEST_F(LightWrapperTest, PositionOnTheTargetIsRefusedWithOneMessage) {
    // The light starts at (0, 0, 10) with its target at the origin, so this point is the target
    // itself.
    auto target = point(0, 0, 0);
    EXPECT_EQ(E_FAIL, light->put_Position(*target.get()));
    // ASSERT, since the lines below read the last log entry and need one to exist.
    ASSERT_EQ(1u, shown(L"message box"));
    EXPECT_EQ(text(2522), xruser::log().back().text);
    EXPECT_TRUE(xruser::log().back().title.empty());
    EXPECT_FALSE(xruser::log().back().hasOwner);
    EXPECT_TRUE(snapshot(lightId).position.isEqualTo({0, 0, 10}));
    // FromVector passes the same point to the light without a check.
    EXPECT_EQ(S_OK, light->put_FromVector(*target.get()));
    EXPECT_TRUE(snapshot(lightId).position.isEqualTo({0, 0, 0}));
    // Still 1: FromVector moved the light onto its target without a message of its own.
    EXPECT_EQ(1u, shown(L"message box"));
}

TEST_F(LightWrapperTest, TargetOnThePositionIsRefusedByTheLight) {
    auto position = point(0, 0, 10);
    EXPECT_EQ(E_FAIL, light->put_Target(*position.get()));
    EXPECT_EQ(1u, shown(L"message box"));
    // Target and ToVector refuse the same point; the message count staying at 1 is what tells them
    // apart.
    EXPECT_EQ(E_FAIL, light->put_ToVector(*position.get())) << "refused too, but silently";
    EXPECT_EQ(1u, shown(L"message box"));
    auto elsewhere = point(5, 5, 5);
    EXPECT_EQ(S_OK, light->put_Target(*elsewhere.get()));
    com::unique_variant read;
    ASSERT_EQ(S_OK, light->get_Target(read.put()));
    EXPECT_TRUE(point_of(*read.get()).isEqualTo({5, 5, 5}));
}

TEST_F(LightWrapperTest, PointsThatAreNoPointsFailAndChangeNothing) {
    // A text that looks like coordinates is not parsed as a point, and a VT_EMPTY variant is no
    // point either.
    com::unique_variant text_value;
    V_VT(text_value.get()) = VT_BSTR;
    V_BSTR(text_value.get()) = SysAllocString(L"1,2,3");
    com::unique_variant empty;
    for (VARIANT* bad : {text_value.get(), empty.get()}) {
        // Checks only that the call fails, leaving open which error code it gives.
        EXPECT_TRUE(FAILED(light->put_Position(*bad)));
        EXPECT_TRUE(FAILED(light->put_Target(*bad)));
    }
    EXPECT_TRUE(snapshot(lightId).position.isEqualTo({0, 0, 10}));
}

TEST_F(LightWrapperTest, SourceVectorIsTargetMinusPositionInUserCoordinates) {
    change(lightId, [](XrDbLight& l) {
        l.setPosition({1, 2, 3});
        l.setTargetLocation({4, 6, 3});
    });
    // z starts at 1 because the expected answer is 0; a get that left it alone would be noticed.
    double x = 0, y = 0, z = 1;
    EXPECT_EQ(S_OK, light->get_SourceVectorX(&x));
    EXPECT_EQ(S_OK, light->get_SourceVectorY(&y));
    EXPECT_EQ(S_OK, light->get_SourceVectorZ(&z));
    // (4, 6, 3) - (1, 2, 3) = (3, 4, 0).
    EXPECT_DOUBLE_EQ(3, x);
    EXPECT_DOUBLE_EQ(4, y);
    EXPECT_DOUBLE_EQ(0, z);
    // Writing a component moves the target and leaves the position: the new Z is 3 + (-2) = 1.
    EXPECT_EQ(S_OK, light->put_SourceVectorZ(-2));
    EXPECT_TRUE(snapshot(lightId).target.isEqualTo({4, 6, 1}));
    // Seen from a user coordinate system turned a quarter about Z, X of the world is -Y.
    doc->setUcs(XrGeMatrix3d::rotation(kPi / 2, XrGeVector3d::kZAxis, XrGePoint3d::kOrigin));
    EXPECT_EQ(S_OK, light->get_SourceVectorY(&y));
    // The vector is now (3, 4, -2). The turned Y axis points along the world's -X, so its
    // component is -3. The rotation matrix comes from a rounded pi, so the comparison needs a
    // tolerance.
    EXPECT_NEAR(-3, y, 1e-9);
    doc->setUcs(XrGeMatrix3d());
}

// An erased light answers its own properties as it answers any one of them: it cannot be
// opened. (The palette's sub-rows still read it, and WebPreview answers an empty preview for
// a web file it cannot read.)
TEST_F(LightWrapperTest, ErasedLightAnswersNoPropertyOfItsOwn) {
    change(lightId, [](XrDbLight& l) { l.erase(); });
    com::com_ptr<ITypeInfo> info;
    ASSERT_EQ(S_OK, light->GetTypeInfo(0, 0x0409, info.put()));
    std::vector<DISPID> own;
    // Takes the ids from the type information, so a property added to the interface is covered
    // without a change here.
    for (DISPID id : property_catalog::readable(info.get()))
        if (id < 0x400 && id != 30) own.push_back(id);  // the host's members start at 0x400
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(own.empty());
    // Invoke wraps a member's failure as DISP_E_EXCEPTION, 80020009, instead of passing on E_FAIL.
    // The trailing space belongs to read_all's format, and no value follows it.
    for (const auto& [id, answer] : property_catalog::read_all(light.get(), own).values)
        EXPECT_EQ(L"80020009 ", answer) << "DISPID " << id << ": the E_FAIL of a member that cannot open the light";
    // Called directly and not through Invoke, so the E_FAIL arrives unwrapped.
    for (auto put : {&ILightWrapper3::put_SourceVectorX, &ILightWrapper3::put_SourceVectorY,
                     &ILightWrapper3::put_SourceVectorZ})
        EXPECT_EQ(E_FAIL, (light.get()->*put)(1.0));
    // The last argument allows an erased object to be opened, which is needed to bring it back. It
    // must be closed again before the wrapper can open the light.
    XrDbObject* erased = nullptr;
    ASSERT_EQ(Xr::eOk, xrdbOpenObject(erased, lightId, XrDb::kForWrite, true));
    erased->erase(false);
    erased->close();
    double x = 0;
    // The same wrapper object works again, so it did not give up on the light after the failures.
    EXPECT_EQ(S_OK, light->get_SourceVectorX(&x));
}

TEST_F(LightWrapperTest, RenameFailuresShowTheirDialog) {
    // A second light holds the name, so "TAKEN" below collides with it although the case differs.
    add_light(L"Taken", XrDbLight::kPointLight);
    const struct {
        const wchar_t* name;
        const wchar_t* dialog;
    } cases[] = {{L"TAKEN", L"ShowDuplicateNameErrorDialog"},
                 {L"", L"ShowInvalidNameEmptyNameDialog"},
                 {L"a<b", L"ShowInvalidNameUnsupportedCharacters"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "\"" << testing::PrintToString(std::wstring(c.name)) << "\"");
        xruser::clearLog();
        // The refusal is reported to the user by a dialog and to the caller by S_FALSE, not by an
        // error code.
        EXPECT_EQ(S_FALSE, write_text(&ILightWrapper3::put_Name, light.get(), c.name));
        ASSERT_EQ(1u, xruser::log().size());
        EXPECT_EQ(c.dialog, xruser::log()[0].name);
        EXPECT_EQ(text(2932), xruser::log()[0].title);
        EXPECT_TRUE(xruser::log()[0].hasOwner) << "parented to the main window";
    }
    EXPECT_EQ(S_OK, write_text(&ILightWrapper3::put_Name, light.get(), L"Key light"));
    EXPECT_EQ(L"Key light", read_text(&ILightWrapper3::get_Name, light.get()));
}

TEST_F(LightWrapperTest, GlyphDisplayTextsAreExact) {
    // Listed by stored value, which is not the order of the ids: value 1 has text 2500 and value 2
    // has 2499.
    const unsigned texts[] = {2498, 2500, 2499};
    for (int value = 0; value < 3; ++value) {
        ASSERT_EQ(S_OK, write_text(&ILightWrapper3::put_GlyphDisplay, light.get(), text(texts[value])));
        EXPECT_EQ(value, snapshot(lightId).glyph);
        EXPECT_EQ(text(texts[value]), read_text(&ILightWrapper3::get_GlyphDisplay, light.get()));
    }
    // Unlike the type and attenuation texts, an unknown text is an error here. The 2 checked next
    // is the last value the loop stored.
    EXPECT_EQ(E_FAIL, write_text(&ILightWrapper3::put_GlyphDisplay, light.get(), L"sometimes"));
    EXPECT_EQ(2, snapshot(lightId).glyph) << "unchanged";
}

TEST_F(LightWrapperTest, ColourTravelsThroughTheHostColourObject) {
    com::com_ptr<IVeloXrCmColor> color;
    ASSERT_EQ(S_OK, CoCreateInstance(CLSID_VeloXrCmColor, nullptr, CLSCTX_ALL, IID_IVeloXrCmColor, color.put_void()));
    // Three different components, so that a swap of red and blue would show in the check for 30.
    color->SetRGB(10, 20, 30);
    BSTR name = SysAllocString(L"Warm"), book = SysAllocString(L"House colours");
    color->SetNames(name, book);
    SysFreeString(name);
    SysFreeString(book);
    ASSERT_EQ(S_OK, light->put_Color(color.get()));
    auto state = snapshot(lightId);
    EXPECT_EQ(30, state.color.blue());
    EXPECT_EQ(L"House colours", state.color.bookName());

    com::com_ptr<IVeloXrCmColor> read;
    ASSERT_EQ(S_OK, light->get_Color(read.put()));
    long packed = 0;
    read->get_EntityColor(&packed);
    // The colour is compared in its packed form, so the object read back has to agree with the
    // light on the whole value, not on one component.
    EXPECT_EQ(static_cast<long>(state.color.color()), packed);
    com::unique_bstr read_name;
    read->get_ColorName(read_name.put());
    EXPECT_STREQ(L"Warm", read_name.get());
}

}  // namespace
