// A light wrapper's ILightWrapper3 and the host's IVeloObjectEvents passed to a second
// single-threaded apartment and called there through the typelib marshaler, which finds the
// libraries through their registration: with the module registered, and for the host's
// interface also after the module is unregistered.
#include <windows.h>
#include <objbase.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "VeloHost.h"
#include "light_fixture.h"

using namespace testing_support;

namespace {

// A sink of the host's object events, counting the calls that reach it and noting the thread.
class events_sink : public IVeloObjectEvents {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        if (iid != IID_IUnknown && iid != IID_IVeloObjectEvents) return E_NOINTERFACE;
        *out = static_cast<IVeloObjectEvents*>(this);
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&refs_); }
    ULONG STDMETHODCALLTYPE Release() override {
        ULONG n = InterlockedDecrement(&refs_);
        if (!n) delete this;
        return n;
    }
    HRESULT STDMETHODCALLTYPE Modified(IVeloObject*) override {
        ++calls;
        thread = GetCurrentThreadId();
        return S_OK;
    }

    int calls = 0;
    DWORD thread = 0;

private:
    virtual ~events_sink() = default;
    LONG refs_ = 1;
};

struct cross_call {
    HRESULT marshal = E_FAIL;
    HRESULT unmarshal = E_FAIL;
    HRESULT call = E_FAIL;
};

// Marshals `object` as `iid` to a new apartment thread, which calls `call` on the proxy. This
// thread serves the call meanwhile.
cross_call call_from_another_apartment(REFIID iid, IUnknown* object, std::function<HRESULT(IUnknown*)> call) {
    struct job {
        IStream* stream = nullptr;
        const IID* iid = nullptr;
        std::function<HRESULT(IUnknown*)> call;
        cross_call result;
    } j;
    j.iid = &iid;
    j.call = std::move(call);
    j.result.marshal = CoMarshalInterThreadInterfaceInStream(iid, object, &j.stream);
    if (FAILED(j.result.marshal)) return j.result;
    HANDLE thread = CreateThread(
        nullptr, 0,
        [](void* p) -> DWORD {
            auto* jp = static_cast<job*>(p);
            CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
            IUnknown* proxy = nullptr;
            jp->result.unmarshal = CoGetInterfaceAndReleaseStream(jp->stream, *jp->iid, reinterpret_cast<void**>(&proxy));
            if (SUCCEEDED(jp->result.unmarshal)) {
                jp->result.call = jp->call(proxy);
                proxy->Release();
            }
            CoUninitialize();
            return 0;
        },
        &j, 0, nullptr);
    if (!thread) {
        j.stream->Release();
        j.result.unmarshal = HRESULT_FROM_WIN32(GetLastError());
        return j.result;
    }
    for (;;) {
        DWORD w = MsgWaitForMultipleObjects(1, &thread, FALSE, 30000, QS_ALLINPUT);
        if (w != WAIT_OBJECT_0 + 1) break;
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    }
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(thread, 0)) << "the other apartment did not finish";
    CloseHandle(thread);
    return j.result;
}

void expect_served(const cross_call& r) {
    EXPECT_EQ(S_OK, r.marshal);
    EXPECT_EQ(S_OK, r.unmarshal);
    EXPECT_EQ(S_OK, r.call);
}

class Marshalling : public LightWrapperTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(in_own_prefix()) << "marshal_tests needs OWN_PREFIX";
        ASSERT_EQ(0u, regsvr32(beside_test(L"XrVodozEzi.dll"), false));
        LightWrapperTest::SetUp();
        sink = new events_sink;
    }
    void TearDown() override {
        if (!sink) return;  // refused before anything was set up
        sink->Release();
        LightWrapperTest::TearDown();
        // The program's other tests need the module registered.
        EXPECT_EQ(0u, regsvr32(beside_test(L"XrVodozEzi.dll"), false));
    }

    // Modified through a proxy of the sink in another apartment.
    void send_modified() {
        const int before = sink->calls;
        cross_call r = call_from_another_apartment(IID_IVeloObjectEvents, sink, [](IUnknown* proxy) {
            return static_cast<IVeloObjectEvents*>(proxy)->Modified(nullptr);
        });
        expect_served(r);
        EXPECT_EQ(before + 1, sink->calls);
        EXPECT_EQ(GetCurrentThreadId(), sink->thread) << "served in the sink's own apartment";
    }

    events_sink* sink = nullptr;
};

TEST_F(Marshalling, LightWrapperAndHostEventsReachAnotherApartment) {
    std::wstring name;
    cross_call r = call_from_another_apartment(IID_ILightWrapper3, light.get(), [&name](IUnknown* proxy) {
        BSTR value = nullptr;
        HRESULT hr = static_cast<ILightWrapper3*>(proxy)->get_Name(&value);
        name = str(value);
        SysFreeString(value);
        return hr;
    });
    expect_served(r);
    EXPECT_EQ(L"Spot1", name);
    send_modified();
}

TEST_F(Marshalling, HostEventsStillReachAnotherApartmentAfterTheModuleIsUnregistered) {
    ASSERT_EQ(0u, regsvr32(beside_test(L"XrVodozEzi.dll"), true));
    send_modified();
}

}  // namespace
