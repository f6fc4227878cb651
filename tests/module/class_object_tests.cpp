// DllGetClassObject over the class-object map, and the singleton class object.
#include <gtest/gtest.h>

#include "VodozEZI.h"
#include "module_under_test.h"

using namespace testing_support;

namespace {

// A class identifier outside the map must give an error and a null output. The output starts at
// 0x1, so the null seen afterwards has to have been written by the call.
TEST(ClassObjects, UnknownClassesAreNotAvailableAndTheOutputIsCleared) {
    const CLSID unknown = {0x12345678, 0x1234, 0x1234, {1, 2, 3, 4, 5, 6, 7, 8}};
    void* out = reinterpret_cast<void*>(0x1);
    EXPECT_EQ(CLASS_E_CLASSNOTAVAILABLE, the_module().get_class_object(unknown, IID_IClassFactory, &out));
    EXPECT_EQ(nullptr, out);
    // Every class of the map has its class object, the material tool's too.
    IClassFactory* material_tool = nullptr;
    EXPECT_EQ(S_OK, the_module().get_class_object(CLSID_MaterialTool, IID_IClassFactory,
                                                  reinterpret_cast<void**>(&material_tool)));
    // The reference is given back because a class object that is still held keeps the module from
    // unloading, which would upset later tests.
    if (material_tool) material_tool->Release();
    EXPECT_EQ(E_POINTER, the_module().get_class_object(CLSID_SceneDataService, IID_IClassFactory, nullptr));
}

// Two requests give the same pointer, yet both add a reference, so both are released before the
// module may report that it can unload.
TEST(ClassObjects, ClassObjectIsCachedAndAnswersOnlyItsInterfaces) {
    IClassFactory* first = nullptr;
    IClassFactory* second = nullptr;
    ASSERT_EQ(S_OK, the_module().get_class_object(CLSID_SceneDataService, IID_IClassFactory, reinterpret_cast<void**>(&first)));
    ASSERT_EQ(S_OK, the_module().get_class_object(CLSID_SceneDataService, IID_IClassFactory, reinterpret_cast<void**>(&second)));
    EXPECT_EQ(first, second);
    void* out = nullptr;
    EXPECT_EQ(E_NOINTERFACE, the_module().get_class_object(CLSID_SceneDataService, IID_IDispatch, &out));
    EXPECT_EQ(nullptr, out);
    second->Release();
    first->Release();
    EXPECT_EQ(S_OK, the_module().can_unload_now());
}

// Asks the factory twice, through different interfaces, and expects one object behind both. The
// rest covers the refusals of CreateInstance and what the instance does to the module's lock.
TEST(ClassObjects, SingletonHandsOutOneInstanceAndRefusesAggregation) {
    IClassFactory* factory = nullptr;
    ASSERT_EQ(S_OK, the_module().get_class_object(CLSID_SceneDataService, IID_IClassFactory, reinterpret_cast<void**>(&factory)));
    IUnknown* a = nullptr;
    ISceneDataService* b = nullptr;
    ASSERT_EQ(S_OK, factory->CreateInstance(nullptr, IID_IUnknown, reinterpret_cast<void**>(&a)));
    ASSERT_EQ(S_OK, factory->CreateInstance(nullptr, IID_ISceneDataService, reinterpret_cast<void**>(&b)));
    IUnknown* b_identity = nullptr;
    // Pointers to different interfaces of one object may differ, so COM identity is decided by
    // comparing the IUnknown pointers.
    b->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&b_identity));
    EXPECT_EQ(a, b_identity);
    b_identity->Release();

    IUnknown* out = reinterpret_cast<IUnknown*>(0x1);
    // Any outer object is refused; the existing instance serves as one. The output is preset to
    // 0x1 to show that it gets cleared.
    EXPECT_EQ(CLASS_E_NOAGGREGATION, factory->CreateInstance(a, IID_IUnknown, reinterpret_cast<void**>(&out)));
    EXPECT_EQ(nullptr, out);
    EXPECT_EQ(E_POINTER, factory->CreateInstance(nullptr, IID_IUnknown, nullptr));
    EXPECT_EQ(E_NOINTERFACE, factory->CreateInstance(nullptr, IID_IClassFactory, reinterpret_cast<void**>(&out)));

    // The factory goes before the last instance pointer, so the S_FALSE below is due to the
    // instance alone.
    b->Release();
    factory->Release();
    EXPECT_EQ(S_FALSE, the_module().can_unload_now()) << "a client still holds the instance";
    a->Release();
    EXPECT_EQ(S_OK, the_module().can_unload_now());
}

// Goes through COM's own lookup, so the class must be registered for this test to pass. Both
// pointers are asked for as IUnknown and can be compared directly.
TEST(ClassObjects, CoCreateInstanceByRegistrationReachesTheSameSingleton) {
    IUnknown* a = nullptr;
    IUnknown* b = nullptr;
    ASSERT_EQ(S_OK, CoCreateInstance(CLSID_SceneDataService, nullptr, CLSCTX_ALL, IID_IUnknown, reinterpret_cast<void**>(&a)));
    ASSERT_EQ(S_OK, CoCreateInstance(CLSID_SceneDataService, nullptr, CLSCTX_ALL, IID_IUnknown, reinterpret_cast<void**>(&b)));
    EXPECT_EQ(a, b);
    a->Release();
    b->Release();
}

}  // namespace
