#include "color_objects.h"

#include <map>
#include <mutex>
#include <utility>

#include "com/com_ptr.h"
#include "VeloHost.h"

namespace color_objects {
namespace {

// One class object per thread: what CoGetClassObject answers belongs to the caller's apartment.
// Never destroyed: at process exit the host's library may be gone, so nothing is released then.
std::mutex g_mutex;
using factory_map = std::map<DWORD, com::com_ptr<IClassFactory>>;
factory_map* const g_factories = new factory_map;

com::com_ptr<IClassFactory> kept_factory(DWORD thread) {
    std::lock_guard<std::mutex> lock(g_mutex);
    auto found = g_factories->find(thread);
    return found == g_factories->end() ? com::com_ptr<IClassFactory>() : found->second;
}

}  // namespace

HRESULT create(REFIID iid, void** out) noexcept {
    if (!out) return E_POINTER;
    *out = nullptr;
    const DWORD thread = GetCurrentThreadId();
    com::com_ptr<IClassFactory> factory = kept_factory(thread);
    if (!factory) {
        // Fetched outside the lock: loading the class's library may run code that comes back here.
        HRESULT hr = CoGetClassObject(CLSID_VeloXrCmColor, CLSCTX_ALL, nullptr, IID_IClassFactory, factory.put_void());
        if (FAILED(hr)) return hr;
        if (!factory) return E_UNEXPECTED;
        try {
            std::lock_guard<std::mutex> lock(g_mutex);
            com::com_ptr<IClassFactory>& slot = (*g_factories)[thread];
            if (!slot) slot = factory;
        } catch (...) {
            // Not kept: this call still creates, the next one fetches again.
        }
    }
    return factory->CreateInstance(nullptr, iid, out);
}

void release_class_objects() noexcept {
    factory_map kept;  // released outside the lock
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        kept.swap(*g_factories);
    }
}

}  // namespace color_objects
