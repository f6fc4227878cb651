// Late-bound clients of the light wrapper: names and DISPIDs through the type library, the
// host members inherited from IVeloEntity, and the put-by-reference retry.
#include "light_fixture.h"

namespace {

DISPID id_of(IDispatch* d, const wchar_t* name) {
    DISPID id = DISPID_UNKNOWN;
    LPOLESTR n = const_cast<LPOLESTR>(name);
    EXPECT_EQ(S_OK, d->GetIDsOfNames(IID_NULL, &n, 1, 0x0409, &id)) << testing::PrintToString(std::wstring(name));
    return id;
}

HRESULT put(IDispatch* d, DISPID id, VARIANT value, WORD flags = DISPATCH_PROPERTYPUT) {
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS params{&value, &named, 1, 1};
    return d->Invoke(id, IID_NULL, 0x0409, flags, &params, nullptr, nullptr, nullptr);
}

HRESULT get(IDispatch* d, DISPID id, VARIANT* out) {
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    return d->Invoke(id, IID_NULL, 0x0409, DISPATCH_PROPERTYGET, &none, out, nullptr, nullptr);
}

TEST_F(LightWrapperTest, NamesOfAllThreeInterfacesResolveThroughOneDispatch) {
    const struct {
        const wchar_t* name;
        DISPID id;
    } members[] = {{L"Name", 1}, {L"Intensity", 8}, {L"LampIntensity", 25}, {L"ShadowWidth", 41}, {L"GlyphDisplay", 42}};
    for (const auto& m : members) EXPECT_EQ(m.id, id_of(light.get(), m.name));
    com::unique_variant out;
    EXPECT_EQ(DISP_E_MEMBERNOTFOUND, get(light.get(), 3, out.put())) << "DISPID 3 is not used";
}

TEST_F(LightWrapperTest, PropertiesAndInheritedMembersByName) {
    VARIANT v;
    V_VT(&v) = VT_R8;
    V_R8(&v) = 4.5;
    ASSERT_EQ(S_OK, put(light.get(), id_of(light.get(), L"Intensity"), v));
    com::unique_variant out;
    ASSERT_EQ(S_OK, get(light.get(), id_of(light.get(), L"Intensity"), out.put()));
    EXPECT_EQ(4.5, V_R8(out.get()));

    doc->database()->addLayer(L"Lamps");
    com::unique_variant layer;
    V_VT(layer.get()) = VT_BSTR;
    V_BSTR(layer.get()) = SysAllocString(L"Lamps");
    ASSERT_EQ(S_OK, put(light.get(), id_of(light.get(), L"Layer"), *layer.get()));
    ASSERT_EQ(S_OK, get(light.get(), id_of(light.get(), L"Layer"), out.put()));
    EXPECT_STREQ(L"Lamps", V_BSTR(out.get()));
}

TEST_F(LightWrapperTest, PutByReferenceOfAnObjectIsRetriedAsAPut) {
    com::com_ptr<IVeloXrCmColor> color;
    ASSERT_EQ(S_OK, CoCreateInstance(CLSID_VeloXrCmColor, nullptr, CLSCTX_ALL, IID_IVeloXrCmColor, color.put_void()));
    color->SetRGB(200, 100, 50);
    VARIANT v;
    V_VT(&v) = VT_DISPATCH;
    V_DISPATCH(&v) = color.get();
    EXPECT_EQ(S_OK, put(light.get(), 9, v, DISPATCH_PROPERTYPUTREF));
    EXPECT_EQ(200, snapshot(lightId).color.red());
    EXPECT_EQ(DISP_E_MEMBERNOTFOUND, put(light.get(), 3, v, DISPATCH_PROPERTYPUTREF)) << "the first failure stays";
}

}  // namespace
