/*
 * Lets COM clients create the colour object and the application object. Each class has a static
 * factory whose template argument is the function that makes the object; its table row joins that
 * factory to the CLSID, the names and the same function. A request reaches the factory's
 * CreateInstance, which refuses aggregation and otherwise leaves the choice of interface to that
 * function.
 */
#include "host_classes.h"

#include "VeloHost.h"
#include "XrAxColor.h"
#include "application.h"
#include "xrax_module.h"

namespace xrax {
namespace {

// A static class object per class; it lives as long as the DLL.
template <HRESULT (*Create)(REFIID, void**)>
class ClassFactory final : public IClassFactory {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        if (iid != IID_IUnknown && iid != IID_IClassFactory) return E_NOINTERFACE;
        *out = static_cast<IClassFactory*>(this);
        return S_OK;
    }
    // The counts are constants because a static object is never deleted; they stay above zero so
    // that no caller takes the factory for destroyed.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        if (outer) return CLASS_E_NOAGGREGATION;
        return Create(iid, out);
    }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override {
        // References to a factory are not counted, so a client that wants the module kept loaded
        // calls this, with one unlock for each lock.
        lock ? lockHostModule() : unlockHostModule();
        return S_OK;
    }
};

ClassFactory<createColorObject> g_colorFactory;
ClassFactory<createApplicationObject> g_applicationFactory;

// The function in a row must be the one its factory was built with, or the two ways of creating
// the class would differ.
const HostClass kClasses[] = {
    {&CLSID_VeloXrCmColor, L"True colour object", nullptr, nullptr, createColorObject, &g_colorFactory},
    {&CLSID_VeloApplication, L"The host application", L"VeloHost.Application.1", L"VeloHost.Application",
     createApplicationObject, &g_applicationFactory},
};

}  // namespace

const HostClass* hostClasses(std::size_t& count) {
    count = sizeof(kClasses) / sizeof(kClasses[0]);
    return kClasses;
}

}  // namespace xrax
