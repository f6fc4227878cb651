// Shared pieces of the framework tests: two test interfaces, a counting IUnknown fake and the
// module lock count.
#pragma once
#include <windows.h>
#include <unknwn.h>

#include <vector>

#include "com/com_module.h"

// {6E3C1A10-52B4-4C1E-9A51-0F2D7E1B3A01}
inline constexpr GUID IID_ITestA = {0x6e3c1a10, 0x52b4, 0x4c1e, {0x9a, 0x51, 0x0f, 0x2d, 0x7e, 0x1b, 0x3a, 0x01}};
// {6E3C1A10-52B4-4C1E-9A51-0F2D7E1B3A02}
inline constexpr GUID IID_ITestB = {0x6e3c1a10, 0x52b4, 0x4c1e, {0x9a, 0x51, 0x0f, 0x2d, 0x7e, 0x1b, 0x3a, 0x02}};

struct ITestA : IUnknown {
    virtual int STDMETHODCALLTYPE a() = 0;
};
struct ITestB : IUnknown {
    virtual int STDMETHODCALLTYPE b() = 0;
};

// Answers IUnknown and ITestA; counts every call and never frees itself, so a test can read the
// exact traffic after the code under test is done with it.
class counting_unknown final : public ITestA {
public:
    STDMETHOD(QueryInterface)(REFIID iid, void** out) noexcept override {
        queried.push_back(iid);
        if (!out) return E_POINTER;
        if (iid == IID_IUnknown || iid == IID_ITestA) {
            *out = static_cast<ITestA*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHOD_(ULONG, AddRef)() noexcept override {
        ++addrefs;
        return ++refs;
    }
    STDMETHOD_(ULONG, Release)() noexcept override {
        ++releases;
        return --refs;
    }
    int STDMETHODCALLTYPE a() noexcept override { return 'a'; }

    ULONG refs = 1;  // the test's own
    int addrefs = 0;
    int releases = 0;
    std::vector<GUID> queried;
};

inline LONG lock_count() { return com::com_module::current()->GetLockCount(); }
