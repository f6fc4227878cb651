// The ten shadow properties over the light's shadow parameters.
#include "light_fixture.h"

namespace {

// A null text goes to the put as a null BSTR, which lets the tests tell it apart from an empty
// string.
HRESULT put_text(HRESULT (STDMETHODCALLTYPE ILightWrapper3::*put)(BSTR), ILightWrapper3* w, const wchar_t* text) {
    BSTR b = text ? SysAllocString(text) : nullptr;
    HRESULT hr = (w->*put)(b);
    SysFreeString(b);
    return hr;
}

// Frees the returned BSTR, and insists on S_OK, so it suits only gets that are expected to
// succeed.
std::wstring get_text(HRESULT (STDMETHODCALLTYPE ILightWrapper3::*get)(BSTR*), ILightWrapper3* w) {
    BSTR b = nullptr;
    EXPECT_EQ(S_OK, (w->*get)(&b));
    std::wstring out = b ? b : L"<null>";
    SysFreeString(b);
    return out;
}

TEST_F(LightWrapperTest, ShadowSwitchesReadAsAutomationBooleans) {
    change(lightId, [](XrDbLight& l) {
        // Edits to this copy count only once setShadowParameters hands it back.
        XrGiShadowParameters p = l.shadowParameters();
        p.setShadowsOn(true);
        p.setShapeVisibility(true);
        l.setShadowParameters(p);
    });
    VARIANT_BOOL on = 0, visible = 0;
    EXPECT_EQ(S_OK, light->get_Shadows(&on));
    EXPECT_EQ(S_OK, light->get_ShadowVisible(&visible));
    // The light's plain true must arrive as VARIANT_TRUE, which is -1, not 1.
    EXPECT_EQ(VARIANT_TRUE, on);
    EXPECT_EQ(VARIANT_TRUE, visible);
    EXPECT_EQ(S_OK, light->put_Shadows(VARIANT_FALSE));
    EXPECT_FALSE(snapshot(lightId).shadow.shadowsOn());
}

TEST_F(LightWrapperTest, MapSizeTextIsReadLikeTheCLibraryDoes) {
    // The rows build on each other: a refused size shows as the value the row before left. Leading
    // blanks, a plus sign and trailing letters are tolerated; text without digits counts as 0.
    // 70000 is cut to 16 bits, 70000 - 65536 = 4464, which is no power of two. A null text leaves
    // 2048 in place.
    const struct {
        const wchar_t* text;
        int stored;  // what the light keeps afterwards (the host takes powers of two 64..4096)
    } cases[] = {{L"512px", 512}, {L"  1024", 1024}, {L"pixels", 1024} /* 0 refused */, {L"70000", 1024} /* 4464 refused */,
                 {L"+2048", 2048}, {nullptr, 2048}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text ? c.text : L"(null)");
        // The result does not tell whether the size was taken; only the stored value does.
        EXPECT_EQ(S_OK, put_text(&ILightWrapper3::put_MapSize, light.get(), c.text)) << "stored either way";
        EXPECT_EQ(c.stored, snapshot(lightId).shadow.shadowMapSize());
    }
    EXPECT_EQ(L"2048", get_text(&ILightWrapper3::get_MapSize, light.get()));
}

TEST_F(LightWrapperTest, SoftnessAndSamplesAreCutToTheirWidths) {
    EXPECT_EQ(S_OK, light->put_Softness(256 + 7));  // low 8 bits: 7
    EXPECT_EQ(7, snapshot(lightId).shadow.shadowMapSoftness());
    // 300 - 256 = 44. Since the put still answers S_OK, the unchanged 7 is the only sign of the
    // refusal.
    EXPECT_EQ(S_OK, light->put_Softness(300));  // 44: the host refuses it, the parameters are still stored
    EXPECT_EQ(7, snapshot(lightId).shadow.shadowMapSoftness());
    EXPECT_EQ(S_OK, light->put_ShadowSamples(65536 + 64));  // low 16 bits: 64
    EXPECT_EQ(64, snapshot(lightId).shadow.shadowSamples());
    // 5000 fits in 16 bits, so nothing is cut and the host sees the number itself. Unlike
    // softness, this refusal reaches the caller.
    EXPECT_EQ(E_FAIL, light->put_ShadowSamples(5000)) << "refused by the host";
    long samples = 0;
    light->get_ShadowSamples(&samples);
    EXPECT_EQ(64, samples);
}

TEST_F(LightWrapperTest, ShadowTypeTextsAreExact) {
    // The index is the shadow type the light stores.
    const unsigned texts[] = {2700, 2701, 2702};
    for (int type = 0; type < 3; ++type) {
        EXPECT_EQ(S_OK, put_text(&ILightWrapper3::put_ShadowType, light.get(), text(texts[type]).c_str()));
        EXPECT_EQ(type, snapshot(lightId).shadow.shadowType());
        EXPECT_EQ(text(texts[type]), get_text(&ILightWrapper3::get_ShadowType, light.get()));
    }
    std::wstring upper = text(2701);
    for (auto& ch : upper) ch = static_cast<wchar_t>(towupper(ch));
    // The capitals and the null text are both turned down with S_FALSE, and the type stays at the
    // loop's last value, 2.
    EXPECT_EQ(S_FALSE, put_text(&ILightWrapper3::put_ShadowType, light.get(), upper.c_str()));
    EXPECT_EQ(S_FALSE, put_text(&ILightWrapper3::put_ShadowType, light.get(), nullptr));
    EXPECT_EQ(2, snapshot(lightId).shadow.shadowType());
}

TEST_F(LightWrapperTest, ShadowShapesByTheirDisplayTexts) {
    // Indexed by stored shape, with ids that follow no order, so the position in this array is
    // what ties a text to its shape.
    const unsigned texts[] = {2649, 2650, 2648, 2647, 2651};
    // Counting down makes the loop end on shape 0, the value that must still be there after the
    // two refused texts.
    for (int shape = 4; shape >= 0; --shape) {  // a spot light takes every shape here
        EXPECT_EQ(S_OK, put_text(&ILightWrapper3::put_ShadowShape, light.get(), text(texts[shape]).c_str()));
        EXPECT_EQ(shape, snapshot(lightId).shadow.extendedLightShape());
        EXPECT_EQ(text(texts[shape]), get_text(&ILightWrapper3::get_ShadowShape, light.get()));
    }
    // Unknown and empty texts give E_FAIL here, not the S_FALSE of the shadow type.
    EXPECT_EQ(E_FAIL, put_text(&ILightWrapper3::put_ShadowShape, light.get(), L"Triangle"));
    EXPECT_EQ(E_FAIL, put_text(&ILightWrapper3::put_ShadowShape, light.get(), L""));
    EXPECT_EQ(0, snapshot(lightId).shadow.extendedLightShape());
}

TEST_F(LightWrapperTest, ShapeExtentsAreStoredWhetherOrNotTheHostTakesThem) {
    EXPECT_EQ(S_OK, light->put_ShadowRadius(2.5));
    // The put reports success although the length stays at 0, as the check below shows; the width
    // written after it is stored normally.
    EXPECT_EQ(S_OK, light->put_ShadowLength(-1));  // refused by the host
    EXPECT_EQ(S_OK, light->put_ShadowWidth(4));
    auto p = snapshot(lightId).shadow;
    EXPECT_EQ(2.5, p.extendedLightRadius());
    EXPECT_EQ(0.0, p.extendedLightLength());
    EXPECT_EQ(4.0, p.extendedLightWidth());
}

TEST_F(LightWrapperTest, HeldLightHasNoShadowProperties) {
    com::com_ptr<ILightWrapper3> w;
    ASSERT_EQ(S_OK, CoCreateInstance(CLSID_LightWrapper, nullptr, CLSCTX_INPROC_SERVER, IID_ILightWrapper3, w.put_void()));
    // Gives this second wrapper a light through CreateObject instead of the fixture's light; its
    // shadow gets and puts then fail with E_FAIL.
    w.query<IVeloBaseObject2>(IID_IVeloBaseObject2)->CreateObject(doc->database()->modelSpaceId());
    VARIANT_BOOL on = 0;
    long samples = 0;
    EXPECT_EQ(E_FAIL, w->get_Shadows(&on));
    EXPECT_EQ(E_FAIL, w->put_ShadowSamples(16));
    EXPECT_EQ(E_FAIL, w->get_ShadowSamples(&samples));
    // Uses the fixture's light, whose shadow properties work, so the null result pointer is the
    // only cause of the error.
    EXPECT_EQ(E_POINTER, light->get_ShadowSamples(nullptr));
}

}  // namespace
