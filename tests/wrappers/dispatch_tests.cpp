// Late-bound clients of the light wrapper: names and DISPIDs through the type library, the
// host members inherited from IVeloEntity, and the put-by-reference retry.
#include <set>
#include <string>
#include <vector>

#include "light_fixture.h"
#include "property_catalog.h"

namespace {

// Uses EXPECT because ASSERT can't be used in a function that returns a value. On failure the
// caller goes on with the id that the call left, and its own check fails as well.
DISPID id_of(IDispatch* d, const wchar_t* name) {
    DISPID id = DISPID_UNKNOWN;
    LPOLESTR n = const_cast<LPOLESTR>(name);
    EXPECT_EQ(S_OK, d->GetIDsOfNames(IID_NULL, &n, 1, 0x0409, &id)) << testing::PrintToString(std::wstring(name));
    return id;
}

// The variant is copied bit by bit and not cleared here, so the caller keeps whatever string or
// object it holds. A put by reference needs the same named argument as a plain put, so only the
// flags differ.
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
    // The ids run from 1 to 42 over the interfaces, yet one GetIDsOfNames has to find them all;
    // clients never ask for a particular interface.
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

    // The layer is added to the drawing first, so that the name put below is one the drawing has.
    doc->database()->addLayer(L"Lamps");
    com::unique_variant layer;
    V_VT(layer.get()) = VT_BSTR;
    // The wrapper variant owns this string and frees it at the end. put is handed a plain copy of
    // the variant and must not free it too.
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
    // Borrowed, with no reference added: color still owns the object, so this variant must not be
    // cleared.
    V_DISPATCH(&v) = color.get();
    // The colour property takes a put by value only. A client that assigns an object sends a put
    // by reference, which has to be tried again as an ordinary put to reach it.
    EXPECT_EQ(S_OK, put(light.get(), 9, v, DISPATCH_PROPERTYPUTREF));
    EXPECT_EQ(200, snapshot(lightId).color.red());
    // Both tries fail for an unused DISPID, and the client must be given the answer to its own
    // call and not one from the retry.
    EXPECT_EQ(DISP_E_MEMBERNOTFOUND, put(light.get(), 3, v, DISPATCH_PROPERTYPUTREF)) << "the first failure stays";
}

TEST_F(LightWrapperTest, NamesResolveInAnyCaseOnEveryLevel) {
    const struct {
        const wchar_t* name;
        DISPID id;
    } members[] = {{L"objectid", 0x405}, {L"OBJECTID", 0x405}, {L"Handle", 0x400}, {L"layer", 0x501},
                   {L"gLyPhDiSpLaY", 42}, {L"lampintensity", 25}, {L"NAME", 1}, {L"Erase", 0x40C}};
    for (const auto& m : members) EXPECT_EQ(m.id, id_of(light.get(), m.name));

    LPOLESTR unknown = const_cast<LPOLESTR>(L"NoSuchMember");
    // Starts as 0 and not as DISPID_UNKNOWN, so the check shows that a failed lookup fills in the
    // id.
    DISPID id = 0;
    EXPECT_EQ(DISP_E_UNKNOWNNAME, light->GetIDsOfNames(IID_NULL, &unknown, 1, 0x0409, &id));
    EXPECT_EQ(DISPID_UNKNOWN, id);
    // A method's parameter names too.
    LPOLESTR names[2] = {const_cast<LPOLESTR>(L"getxdata"), const_cast<LPOLESTR>(L"APPNAME")};
    DISPID ids[2] = {};
    // The first name is the member and the rest are its parameters, whose ids are their positions:
    // 0x402 for the method and 0 for its first parameter.
    ASSERT_EQ(S_OK, light->GetIDsOfNames(IID_NULL, names, 2, 0x0409, ids));
    EXPECT_EQ(0x402, ids[0]);
    EXPECT_EQ(0, ids[1]);
}

// The wrapper invokes each member through the interface that declares it; what it answers must
// be what the dual interface's own type information answers for the same call.
TEST_F(LightWrapperTest, CallsAnswerWhatTheTypeInformationAnswers) {
    com::com_ptr<ITypeInfo> info;
    ASSERT_EQ(S_OK, light->GetTypeInfo(0, 0x0409, info.put()));
    auto through_info = [&](DISPID id, WORD flags, DISPPARAMS* params, VARIANT* out) {
        // The type information calls through the vtable of the pointer it is given, so this must
        // be exactly the dual interface it describes; a pointer to another interface would run the
        // wrong slots.
        return info->Invoke(static_cast<ILightWrapper3*>(light.get()), id, flags, params, out, nullptr, nullptr);
    };
    auto through_wrapper = [&](DISPID id, WORD flags, DISPPARAMS* params, VARIANT* out) {
        return light->Invoke(id, IID_NULL, 0x0409, flags, params, out, nullptr, nullptr);
    };
    for (DISPID id : property_catalog::readable(info.get())) {
        SCOPED_TRACE(id);
        // Script engines often can't tell a property from a method without arguments and send both
        // flags, so the combined form must answer just as the plain get does.
        for (WORD flags : {WORD(DISPATCH_PROPERTYGET), WORD(DISPATCH_PROPERTYGET | DISPATCH_METHOD)}) {
            DISPPARAMS none{nullptr, nullptr, 0, 0};
            com::unique_variant a, b;
            const HRESULT hr = through_wrapper(id, flags, &none, a.put());
            EXPECT_EQ(through_info(id, flags, &none, b.put()), hr);
            EXPECT_EQ(V_VT(b.get()), V_VT(a.get()));
            // Arrays can't be compared by VarCmp, and two reads of an object property may give two
            // different objects, as the colour does. For those only the result code and the type
            // are compared.
            if (SUCCEEDED(hr) && !(V_VT(a.get()) & VT_ARRAY) && V_VT(a.get()) != VT_DISPATCH) {
                // VarCmp answers VARCMP_EQ, which is 1, for equal values; 0 means less than, so a
                // test for S_OK would be wrong here.
                EXPECT_EQ(static_cast<HRESULT>(VARCMP_EQ), VarCmp(a.get(), b.get(), 0x0409, 0));
            }
        }
    }
    // Calls that fail, on own and inherited members alike.
    VARIANT value;
    V_VT(&value) = VT_R8;
    V_R8(&value) = 1.0;
    DISPID named = DISPID_PROPERTYPUT;
    // Each row fails for its own reason, and what counts is that the code is the same by both
    // ways. The ids from 0x400 up are inherited members, the small ones the wrapper's own.
    const struct {
        const char* what;
        DISPID id;
        WORD flags;
        DISPPARAMS params;
    } failing[] = {
        {"unused DISPID", 3, DISPATCH_PROPERTYGET, {nullptr, nullptr, 0, 0}},
        {"put of a read-only inherited member", 0x405, DISPATCH_PROPERTYPUT, {&value, &named, 1, 1}},
        {"get with an argument too many", 42, DISPATCH_PROPERTYGET, {&value, nullptr, 1, 0}},
        {"put without its value", 8, DISPATCH_PROPERTYPUT, {nullptr, nullptr, 0, 0}},
        {"inherited method without its arguments", 0x403, DISPATCH_METHOD, {nullptr, nullptr, 0, 0}},
        {"property called as a method", 8, DISPATCH_METHOD, {nullptr, nullptr, 0, 0}},
    };
    for (const auto& f : failing) {
        SCOPED_TRACE(f.what);
        // Each way gets its own copy of the parameters, so that nothing the first call changes in
        // the structure can reach the second.
        DISPPARAMS a = f.params, b = f.params;
        com::unique_variant ra, rb;
        const HRESULT hr = through_wrapper(f.id, f.flags, &a, ra.put());
        EXPECT_TRUE(FAILED(hr));
        EXPECT_EQ(through_info(f.id, f.flags, &b, rb.put()), hr);
    }
}

// Arguments past a method's or a put's parameters are refused before the member runs, on
// every class of the module and every level of its interface (the host's members included).
TEST_F(LightWrapperTest, EveryMethodAndPutRefusesArgumentsBeyondItsParameters) {
    const struct {
        const char* what;
        const CLSID* clsid;
    } classes[] = {
        {"light wrapper", &CLSID_LightWrapper},          {"camera wrapper", &CLSID_XrCameraWrapper},
        {"lights tool", &CLSID_LightsTool},              {"camera tool", &CLSID_XrCameraToolPalette},
        {"material tool", &CLSID_MaterialTool},          {"scene data service", &CLSID_SceneDataService},
        {"lamp colour dialog", &CLSID_LampColorPropertyDialog}, {"intensity dialog", &CLSID_IntensityPropertyDialog},
        {"web file dialog", &CLSID_WebFilePropertyDialog},
    };
    // The first object is the light in the drawing, where a member that ran by mistake would do
    // visible harm. Those added below are new and bound to nothing.
    std::vector<com::com_ptr<IDispatch>> objects{com::com_ptr<IDispatch>(light.get())};  // bound, in a drawing
    for (const auto& c : classes) {
        com::com_ptr<IClassFactory> factory;
        // Asks the module for its class object directly and not through COM, so the test doesn't
        // depend on how the classes are registered.
        ASSERT_EQ(S_OK, testing_support::the_module().get_class_object(*c.clsid, IID_IClassFactory, factory.put_void()))
            << c.what;
        com::com_ptr<IDispatch> object;
        ASSERT_EQ(S_OK, factory->CreateInstance(nullptr, IID_IDispatch, object.put_void())) << c.what;
        objects.push_back(object);
    }
    // Delete and Erase are among the members called below. If the count were checked too late, the
    // light would be gone and the comparison at the end would fail.
    const std::wstring before = snapshot(lightId).name;
    std::set<std::wstring> seen;
    for (auto& object : objects) {
        com::com_ptr<ITypeInfo> info;
        ASSERT_EQ(S_OK, object->GetTypeInfo(0, 0x0409, info.put()));
        for (const auto& member : property_catalog::callables(info.get())) {
            seen.insert(member.name);
            for (UINT extra : {1u, 2u}) {
                SCOPED_TRACE(testing::PrintToString(member.name) + " with " + std::to_string(member.args + extra));
                VARIANT args[8];
                // Guards the array: a member with more than six parameters would run past its
                // eight places once two are added.
                ASSERT_LE(member.args + extra, 8u);
                // Empty variants will do, since the call has to be refused for their number before
                // the member looks at a value.
                for (VARIANT& a : args) VariantInit(&a);
                DISPID put = DISPID_PROPERTYPUT;
                // A put carries its value as a named argument and a method has none, so the named
                // part of the parameters is filled in only for puts.
                const bool is_put = member.flags != DISPATCH_METHOD;
                DISPPARAMS params{args, is_put ? &put : nullptr, member.args + extra, is_put ? 1u : 0u};
                com::unique_variant result;
                EXPECT_EQ(DISP_E_BADPARAMCOUNT, object->Invoke(member.id, IID_NULL, 0x0409, member.flags, &params,
                                                               result.put(), nullptr, nullptr));
            }
        }
    }
    // An empty or shortened member list would let the loops above pass without testing anything,
    // so some known methods and a put must have turned up.
    for (const wchar_t* name : {L"Delete", L"Erase", L"Update", L"Highlight", L"GetXData", L"CreateToolPalette", L"Intensity"})
        EXPECT_TRUE(seen.count(name)) << testing::PrintToString(std::wstring(name));
    ASSERT_EQ(before, snapshot(lightId).name) << "the light is still there";
    // A VBScript call names a method as a method or a get; the count is checked all the same.
    VARIANT two[2];
    VariantInit(&two[0]);
    VariantInit(&two[1]);
    DISPPARAMS params{two, nullptr, 2, 0};
    EXPECT_EQ(DISP_E_BADPARAMCOUNT, light->Invoke(id_of(light.get(), L"Update"), IID_NULL, 0x0409,
                                                  DISPATCH_METHOD | DISPATCH_PROPERTYGET, &params, nullptr, nullptr, nullptr));
}

}  // namespace

// Gets of plain values are called straight through the vtable; a failing one must still answer
// as the type information does, exception info from the error object included.
TEST(LightWrapperDispatch, AFailingDirectGetAnswersWithTheErrorObjectsTexts) {
    // A wrapper bound to no light, because a get of Document then fails with an error object,
    // which is the path under test.
    com::com_ptr<IDispatch> unbound;
    ASSERT_EQ(S_OK, CoCreateInstance(CLSID_LightWrapper, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch, unbound.put_void()));
    com::com_ptr<ITypeInfo> info;
    ASSERT_EQ(S_OK, unbound->GetTypeInfo(0, 0x0409, info.put()));
    DISPID document = 0;
    LPOLESTR name = const_cast<LPOLESTR>(L"Document");
    ASSERT_EQ(S_OK, unbound->GetIDsOfNames(IID_NULL, &name, 1, 0x0409, &document));
    // Holds plain copies, so that both answers can be compared after the variant and the exception
    // strings are gone.
    struct answer {
        HRESULT hr;
        SCODE scode;
        std::wstring description;
        VARTYPE vt;
    };
    auto ask = [&](bool direct) {
        DISPPARAMS none{nullptr, nullptr, 0, 0};
        com::unique_variant out;
        EXCEPINFO excep{};
        IDispatch* self = unbound.get();
        const HRESULT hr = direct ? self->Invoke(document, IID_NULL, 0x0409, DISPATCH_PROPERTYGET, &none, out.put(), &excep, nullptr)
                                  : info->Invoke(self, document, DISPATCH_PROPERTYGET, &none, out.put(), &excep, nullptr);
        // The description is copied before the strings are freed below, and a null one counts as
        // empty.
        answer a{hr, excep.scode, excep.bstrDescription ? excep.bstrDescription : L"", V_VT(out.get())};
        // The caller owns the three strings of an EXCEPINFO. SysFreeString accepts null, so those
        // left unset need no check.
        SysFreeString(excep.bstrSource);
        SysFreeString(excep.bstrDescription);
        SysFreeString(excep.bstrHelpFile);
        return a;
    };
    // Both ways ask the same wrapper in turn, and each call fails anew with an error object of its
    // own.
    const answer wrapper = ask(true), type_info = ask(false);
    // Invoke itself reports only that an exception occurred; the member's own code travels in
    // scode, which is why both are compared.
    EXPECT_EQ(DISP_E_EXCEPTION, wrapper.hr);
    EXPECT_FALSE(wrapper.description.empty());
    EXPECT_EQ(type_info.hr, wrapper.hr);
    EXPECT_EQ(type_info.scode, wrapper.scode);
    EXPECT_EQ(type_info.description, wrapper.description);
    EXPECT_EQ(type_info.vt, wrapper.vt);
}
