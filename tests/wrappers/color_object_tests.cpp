// The colour objects the light wrapper hands out: new objects of the host's colour class, made
// through its class object, which the module fetches once and gives back when it unloads.
#include "light_fixture.h"

#include <memory>
#include <thread>

namespace {

// Stands in front of the host's class object (registered for the class in this apartment, so
// that COM answers it first), counting the references held on it, fetches and creations.
class counting_factory final : public IClassFactory {
public:
    explicit counting_factory(IClassFactory* real) : real_(real) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        if (iid != IID_IUnknown && iid != IID_IClassFactory) return E_NOINTERFACE;
        ++fetches;
        *out = static_cast<IClassFactory*>(this);
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++refs); }
    ULONG STDMETHODCALLTYPE Release() override { return static_cast<ULONG>(--refs); }
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** out) override {
        ++creations;
        return real_->CreateInstance(outer, iid, out);
    }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override { return real_->LockServer(lock); }

    long refs = 0, fetches = 0, creations = 0;

private:
    IClassFactory* real_;
};

class ColorObjects : public LightWrapperTest {
protected:
    void SetUp() override {
        LightWrapperTest::SetUp();
        // Whatever earlier tests left kept goes back first, so that the next fetch meets ours.
        ASSERT_EQ(XrRx::kRetOK, send(XrRx::kInitAppMsg));
        ASSERT_EQ(XrRx::kRetOK, send(XrRx::kUnloadAppMsg));
        ASSERT_EQ(S_OK, CoGetClassObject(CLSID_VeloXrCmColor, CLSCTX_INPROC_SERVER, nullptr, IID_IClassFactory,
                                         real.put_void()));
        counting = std::make_unique<counting_factory>(real.get());
        ASSERT_EQ(S_OK, CoRegisterClassObject(CLSID_VeloXrCmColor, counting.get(), CLSCTX_INPROC_SERVER,
                                              REGCLS_MULTIPLEUSE, &cookie));
        registered_refs = counting->refs;
        ASSERT_EQ(XrRx::kRetOK, send(XrRx::kInitAppMsg));
    }
    void TearDown() override {
        if (loaded) send(XrRx::kUnloadAppMsg);
        if (cookie) CoRevokeClassObject(cookie);
        LightWrapperTest::TearDown();
    }
    XrRx::AppRetCode send(XrRx::AppMsgCode message) {
        loaded = message == XrRx::kInitAppMsg;
        return testing_support::the_module().entry_point(message, testing_support::the_module().module);
    }
    long held() const { return counting->refs - registered_refs; }

    com::com_ptr<IClassFactory> real;
    std::unique_ptr<counting_factory> counting;
    DWORD cookie = 0;
    long registered_refs = 0;
    bool loaded = false;
};

TEST_F(ColorObjects, EachReadAnswersANewObjectOfTheHostsColourClass) {
    change(lightId, [](XrDbLight& l) {
        XrCmColor c;
        c.setRGB(200, 100, 50);
        l.setLightColor(c);
    });
    com::com_ptr<IVeloXrCmColor> first, second, result;
    ASSERT_EQ(S_OK, light->get_Color(first.put()));
    ASSERT_EQ(S_OK, light->get_Color(second.put()));
    ASSERT_EQ(S_OK, light->get_ResultColor(result.put()));
    ASSERT_TRUE(first && second && result);
    EXPECT_NE(first.get(), second.get());
    EXPECT_NE(first.get(), result.get());
    // The result colour makes only its answer: three objects, all made by the class object.
    EXPECT_EQ(3, counting->creations);
    long red = 0;
    ASSERT_EQ(S_OK, second->get_Red(&red));
    EXPECT_EQ(200, red);
    first->SetRGB(1, 2, 3);
    ASSERT_EQ(S_OK, second->get_Red(&red));
    EXPECT_EQ(200, red) << "the objects share no state";
}

TEST_F(ColorObjects, TheClassObjectIsFetchedOnceAndGivenBackWhenTheModuleUnloads) {
    for (int i = 0; i < 3; ++i) {
        com::com_ptr<IVeloXrCmColor> color, result;
        ASSERT_EQ(S_OK, light->get_Color(color.put()));
        ASSERT_EQ(S_OK, light->get_ResultColor(result.put()));
    }
    EXPECT_EQ(6, counting->creations);
    EXPECT_EQ(1, counting->fetches);
    EXPECT_EQ(1, held());

    ASSERT_EQ(XrRx::kRetOK, send(XrRx::kUnloadAppMsg));
    EXPECT_EQ(0, held());

    // Loaded again, the module fetches it again.
    ASSERT_EQ(XrRx::kRetOK, send(XrRx::kInitAppMsg));
    com::com_ptr<IVeloXrCmColor> color;
    ASSERT_EQ(S_OK, light->get_Color(color.put()));
    EXPECT_EQ(2, counting->fetches);
    EXPECT_EQ(1, held());
}

// Each apartment thread gets the class object COM answers there; all go back at the unload.
TEST_F(ColorObjects, AnotherThreadFetchesItsOwnClassObject) {
    com::com_ptr<IVeloXrCmColor> color;
    ASSERT_EQ(S_OK, light->get_Color(color.put()));
    counting_factory other(real.get());
    HRESULT first = E_FAIL, second = E_FAIL;
    std::thread([&] {
        if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) return;
        DWORD there = 0;
        if (SUCCEEDED(CoRegisterClassObject(CLSID_VeloXrCmColor, &other, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &there))) {
            com::com_ptr<IVeloXrCmColor> a, b;
            first = light->get_Color(a.put());
            second = light->get_Color(b.put());
            CoRevokeClassObject(there);
        }
        CoUninitialize();
    }).join();
    EXPECT_EQ(S_OK, first);
    EXPECT_EQ(S_OK, second);
    EXPECT_EQ(1, other.fetches);
    EXPECT_EQ(2, other.creations);
    EXPECT_EQ(1, other.refs) << "kept by the module";
    EXPECT_EQ(1, counting->fetches);

    ASSERT_EQ(XrRx::kRetOK, send(XrRx::kUnloadAppMsg));
    EXPECT_EQ(0, other.refs);
    EXPECT_EQ(0, held());
}

}  // namespace
