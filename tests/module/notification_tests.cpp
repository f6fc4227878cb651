// Change notification of a light wrapper made by the module's class object: sinks that change
// the sink list, or drop the last reference to the wrapper, while they are told.
#include <gtest/gtest.h>

#include <ocidl.h>

#include <functional>
#include <utility>

#include "VodozEZI.h"
#include "ax/VeloBaseObject.h"
#include "module_under_test.h"

using namespace testing_support;

namespace {

// Never frees itself: it counts what it is told once its last reference is gone, which in real
// code would be a call into freed memory.
class watched_sink final : public IPropertyNotifySink {
public:
    STDMETHOD(QueryInterface)(REFIID iid, void** out) override {
        if (iid != IID_IUnknown && iid != IID_IPropertyNotifySink) return *out = nullptr, E_NOINTERFACE;
        *out = static_cast<IPropertyNotifySink*>(this);
        AddRef();
        return S_OK;
    }
    STDMETHOD_(ULONG, AddRef)() override { return ++refs; }
    STDMETHOD_(ULONG, Release)() override { return --refs; }
    STDMETHOD(OnChanged)(DISPID) override {
        if (refs == 0) ++calls_after_release;
        ++calls;
        if (on_changed) on_changed();
        return S_OK;
    }
    STDMETHOD(OnRequestEdit)(DISPID) override { return S_OK; }

    ULONG refs = 1;
    int calls = 0, calls_after_release = 0;
    std::function<void()> on_changed;
};

class WrapperNotification : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(S_OK, the_module().can_unload_now());
        IClassFactory* factory = nullptr;
        ASSERT_EQ(S_OK, the_module().get_class_object(CLSID_LightWrapper, IID_IClassFactory, reinterpret_cast<void**>(&factory)));
        HRESULT hr = factory->CreateInstance(nullptr, IID_IUnknown, reinterpret_cast<void**>(&wrapper));
        factory->Release();
        ASSERT_EQ(S_OK, hr);
        IConnectionPointContainer* container = nullptr;
        ASSERT_EQ(S_OK, wrapper->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&container)));
        hr = container->FindConnectionPoint(IID_IPropertyNotifySink, &point);
        container->Release();
        ASSERT_EQ(S_OK, hr);
        ASSERT_EQ(S_OK, wrapper->QueryInterface(IID_IVeloBaseObject2, reinterpret_cast<void**>(&base2)));
        // The host tells the wrapper through a link that holds no reference.
        base2->Release();
    }
    void TearDown() override {
        if (point) point->Release();
        if (wrapper) wrapper->Release();
        EXPECT_EQ(S_OK, the_module().can_unload_now()) << "the wrapper is gone";
    }
    // Advises `sink` and leaves the point its only holder.
    DWORD advise_only_held(watched_sink& sink) {
        DWORD cookie = 0;
        EXPECT_EQ(S_OK, point->Advise(&sink, &cookie));
        sink.Release();
        return cookie;
    }

    // Members: they outlive the wrapper, which releases them when TearDown drops it.
    watched_sink first, second;
    IUnknown* wrapper = nullptr;
    IConnectionPoint* point = nullptr;
    IVeloBaseObject2* base2 = nullptr;
};

TEST_F(WrapperNotification, SinkUnadvisedByAnEarlierSinkIsNotToldAfterItsRelease) {
    DWORD k = 0;
    ASSERT_EQ(S_OK, point->Advise(&first, &k));
    const DWORD second_cookie = advise_only_held(second);
    first.on_changed = [&] { point->Unadvise(second_cookie); };

    EXPECT_EQ(S_OK, base2->OnModified(5));
    EXPECT_EQ(0, second.calls_after_release);
    EXPECT_EQ(0u, second.refs) << "released when the round is over";
    EXPECT_EQ(S_OK, base2->OnModified(6));
    EXPECT_EQ(1, second.calls) << "unadvised: not told again";
    EXPECT_EQ(2, first.calls);
}

TEST_F(WrapperNotification, SinkDroppingTheLastReferenceToTheWrapperLetsTheRoundFinish) {
    DWORD k = 0;
    ASSERT_EQ(S_OK, point->Advise(&first, &k));
    advise_only_held(second);
    point->Release();
    point = nullptr;
    first.on_changed = [&] { std::exchange(wrapper, nullptr)->Release(); };

    EXPECT_EQ(S_OK, base2->OnModified(DISPID_UNKNOWN));
    EXPECT_EQ(1, second.calls);
    EXPECT_EQ(0, second.calls_after_release) << "the wrapper and its sinks live to the end of the round";
    EXPECT_EQ(0u, second.refs) << "then the wrapper is gone and has released its sinks";
    EXPECT_EQ(1u, first.refs);
}

}  // namespace
