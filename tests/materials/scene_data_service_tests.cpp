// The scene data service through COM, as the material tool and the host's assignment command
// reach it. Its own program: the shared instance must be fresh for the first test.
#include <gtest/gtest.h>

#include "VodozEZI.h"
#include "module_under_test.h"

using namespace testing_support;

namespace {

// The caller owns the returned reference and must release it. On failure the expectation is
// recorded and the result is null.
ISceneDataService* create_service() {
    ISceneDataService* service = nullptr;
    EXPECT_EQ(S_OK, CoCreateInstance(CLSID_SceneDataService, nullptr, CLSCTX_ALL, IID_ISceneDataService,
                                     reinterpret_cast<void**>(&service)));
    return service;
}

// The getter hands over a BSTR that the caller must free, so the text is copied first. A null BSTR
// is reported separately, because it would otherwise pass for an empty name.
std::wstring material_name(ISceneDataService* service) {
    BSTR name = nullptr;
    EXPECT_EQ(S_OK, service->get_MaterialName(&name));
    EXPECT_NE(nullptr, name) << "an empty name is an empty string, not a null BSTR";
    std::wstring out = name ? name : L"";
    SysFreeString(name);
    return out;
}

using flag_get = HRESULT (STDMETHODCALLTYPE ISceneDataService::*)(VARIANT_BOOL*);
using flag_put = HRESULT (STDMETHODCALLTYPE ISceneDataService::*)(VARIANT_BOOL);
// Pairs the getter and setter of one property as member pointers, so that a single loop can put
// each flag through the same checks.
struct flag {
    const char* name;
    flag_get get;
    flag_put put;
    VARIANT_BOOL initial;
};
// IsApplyMaterial is the one flag that starts as VARIANT_TRUE.
const flag kFlags[] = {
    {"IsApplyMaterial", &ISceneDataService::get_IsApplyMaterial, &ISceneDataService::put_IsApplyMaterial, VARIANT_TRUE},
    {"IsMaterialToolCopied", &ISceneDataService::get_IsMaterialToolCopied, &ISceneDataService::put_IsMaterialToolCopied, VARIANT_FALSE},
    {"IsInternalAssign", &ISceneDataService::get_IsInternalAssign, &ISceneDataService::put_IsInternalAssign, VARIANT_FALSE},
    {"IsInternalAssignInSession", &ISceneDataService::get_IsInternalAssignInSession,
     &ISceneDataService::put_IsInternalAssignInSession, VARIANT_FALSE},
};

// Declared first: it must see the instance as nobody has written it yet.
TEST(SceneDataService, FreshInstanceHoldsTheInitialValues) {
    ISceneDataService* service = create_service();
    ASSERT_TRUE(service);
    EXPECT_EQ(L"", material_name(service));
    for (const flag& f : kFlags) {
        // 0x55 is neither VARIANT_TRUE nor VARIANT_FALSE, so a getter that returns S_OK without
        // writing is caught.
        VARIANT_BOOL value = 0x55;
        EXPECT_EQ(S_OK, (service->*f.get)(&value)) << f.name;
        EXPECT_EQ(f.initial, value) << f.name;
    }
    service->Release();
}

TEST(SceneDataService, EveryCreationIsTheSameInstanceAndSeesTheLastWrite) {
    ISceneDataService* writer = create_service();
    ISceneDataService* reader = create_service();
    ASSERT_TRUE(writer && reader);
    // Both pointers are of the same interface type, so equality shows that the second creation
    // made no new object.
    EXPECT_EQ(writer, reader);
    BSTR name = SysAllocString(L"Brushed Steel");
    EXPECT_EQ(S_OK, writer->put_MaterialName(name));
    SysFreeString(name);
    // The writer goes first, and the name must still be readable through the other reference.
    writer->Release();
    EXPECT_EQ(L"Brushed Steel", material_name(reader));
    reader->Release();
    // The value outlives every client reference.
    ISceneDataService* later = create_service();
    EXPECT_EQ(L"Brushed Steel", material_name(later));
    later->Release();
}

TEST(SceneDataService, FlagsAreStoredExactlyAsGiven) {
    ISceneDataService* service = create_service();
    for (const flag& f : kFlags) {
        // The values 1 and 0x7FFF are not proper VARIANT_BOOL values. They must come back
        // unchanged and not turned into VARIANT_TRUE (-1). The initial value is put back after
        // each flag, because later tests share the instance.
        for (VARIANT_BOOL given : {VARIANT_BOOL(1), VARIANT_TRUE, VARIANT_FALSE, VARIANT_BOOL(0x7FFF)}) {
            EXPECT_EQ(S_OK, (service->*f.put)(given));
            VARIANT_BOOL read = 0;
            EXPECT_EQ(S_OK, (service->*f.get)(&read));
            EXPECT_EQ(given, read) << f.name;
        }
        (service->*f.put)(f.initial);
    }
    service->Release();
}

TEST(SceneDataService, NullNameStoresTheEmptyText) {
    ISceneDataService* service = create_service();
    BSTR name = SysAllocString(L"Oak");
    // Storing a real name first makes sure that the empty text below comes from the null put and
    // was not there already.
    service->put_MaterialName(name);
    SysFreeString(name);
    EXPECT_EQ(S_OK, service->put_MaterialName(nullptr));
    EXPECT_EQ(L"", material_name(service));
    service->Release();
}

TEST(SceneDataService, NullOutPointersAreRefusedAndChangeNothing) {
    ISceneDataService* service = create_service();
    BSTR name = SysAllocString(L"Glass");
    service->put_MaterialName(name);
    SysFreeString(name);
    // A null out pointer gives E_INVALIDARG here, not the E_POINTER that COM code often returns.
    EXPECT_EQ(E_INVALIDARG, service->get_MaterialName(nullptr));
    for (const flag& f : kFlags) EXPECT_EQ(E_INVALIDARG, (service->*f.get)(nullptr)) << f.name;
    EXPECT_EQ(L"Glass", material_name(service));
    service->Release();
}

TEST(SceneDataService, AnswersOnlyItsOwnInterfaces) {
    ISceneDataService* service = create_service();
    const IID* answered[] = {&IID_IUnknown, &IID_IDispatch, &IID_ISceneDataService};
    for (const IID* iid : answered) {
        IUnknown* out = nullptr;
        EXPECT_EQ(S_OK, service->QueryInterface(*iid, reinterpret_cast<void**>(&out)));
        if (out) out->Release();
    }
    const IID* refused[] = {&IID_IPersist, &IID_ISupportErrorInfo, &IID_IConnectionPointContainer, &IID_IClassFactory};
    for (const IID* iid : refused) {
        // The pointer starts out as a non-null dummy, so finding null afterwards proves that a
        // refused QueryInterface cleared it, as COM requires.
        IUnknown* out = reinterpret_cast<IUnknown*>(0x1);
        EXPECT_EQ(E_NOINTERFACE, service->QueryInterface(*iid, reinterpret_cast<void**>(&out)));
        EXPECT_EQ(nullptr, out);
    }
    service->Release();
}

TEST(SceneDataService, LateBoundClientsUseTheTypeLibrary) {
    IDispatch* service = nullptr;
    ASSERT_EQ(S_OK, CoCreateInstance(CLSID_SceneDataService, nullptr, CLSCTX_ALL, IID_IDispatch,
                                     reinterpret_cast<void**>(&service)));
    const struct {
        const wchar_t* name;
        DISPID id;
    } names[] = {{L"MaterialName", 2}, {L"IsApplyMaterial", 3}, {L"IsMaterialToolCopied", 5},
                 {L"IsInternalAssign", 6}, {L"IsInternalAssignInSession", 7}};
    for (const auto& n : names) {
        DISPID id = DISPID_UNKNOWN;
        // GetIDsOfNames takes an array of non-const strings, hence the cast; the array here has
        // one element.
        LPOLESTR name = const_cast<LPOLESTR>(n.name);
        EXPECT_EQ(S_OK, service->GetIDsOfNames(IID_NULL, &name, 1, 0x0409, &id));
        EXPECT_EQ(n.id, id);
    }
    VARIANT value;
    VariantInit(&value);
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    // DISPIDs 1 and 4 are the gaps in the table above, and a property get on them must fail.
    for (DISPID unused : {1, 4}) {
        EXPECT_EQ(DISP_E_MEMBERNOTFOUND,
                  service->Invoke(unused, IID_NULL, 0x0409, DISPATCH_PROPERTYGET, &none, &value, nullptr, nullptr));
    }
    // A put by DISPID and a read back.
    VARIANT arg;
    V_VT(&arg) = VT_BSTR;
    V_BSTR(&arg) = SysAllocString(L"Copper");
    // A property put has to pass its value as a named argument with DISPID_PROPERTYPUT, so the
    // parameters count one argument and one named argument.
    DISPID put = DISPID_PROPERTYPUT;
    DISPPARAMS params{&arg, &put, 1, 1};
    EXPECT_EQ(S_OK, service->Invoke(2, IID_NULL, 0x0409, DISPATCH_PROPERTYPUT, &params, nullptr, nullptr, nullptr));
    VariantClear(&arg);
    // The getter allocates a new BSTR inside the variant, which VariantClear frees below.
    EXPECT_EQ(S_OK, service->Invoke(2, IID_NULL, 0x0409, DISPATCH_PROPERTYGET, &none, &value, nullptr, nullptr));
    EXPECT_EQ(VT_BSTR, V_VT(&value));
    EXPECT_STREQ(L"Copper", V_BSTR(&value));
    VariantClear(&value);
    UINT count = 0;
    EXPECT_EQ(S_OK, service->GetTypeInfoCount(&count));
    EXPECT_EQ(1u, count);
    ITypeInfo* info = nullptr;
    // With a count of one, index 0 is the only valid one, so 1 is the first to be refused.
    EXPECT_EQ(DISP_E_BADINDEX, service->GetTypeInfo(1, 0, &info));
    service->Release();
}

TEST(SceneDataService, HoldsTheModuleOnlyWhileAClientHoldsIt) {
    ISceneDataService* service = create_service();
    // A client reference keeps the module loaded, whereas the shared instance alone does not,
    // although it keeps its values between clients. The S_OK below also depends on the tests
    // before this one having released every reference they took.
    EXPECT_EQ(S_FALSE, the_module().can_unload_now());
    service->Release();
    EXPECT_EQ(S_OK, the_module().can_unload_now());
}

}  // namespace
