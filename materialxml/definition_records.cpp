#include "definition_records.h"

#include <mutex>

namespace mxml {
namespace {

// The serializer's class object, found through the registry once and kept: activation costs
// more than a whole conversion. Holding it keeps the serializer's library loaded; it is used only
// on the thread that found it, and let go when the module may unload.
struct serializer_factory {
    std::mutex lock;
    com::com_ptr<IClassFactory> factory;
    DWORD thread = 0;
};

serializer_factory& cached() {
    // Never destroyed: at process exit the serializer's library may be gone already.
    static auto* cache = new serializer_factory;
    return *cache;
}

}  // namespace

com::com_ptr<IXrDefinitionSerializer> make_serializer() {
    com::com_ptr<IXrDefinitionSerializer> serializer;
    {
        serializer_factory& cache = cached();
        std::lock_guard<std::mutex> hold(cache.lock);
        const DWORD me = GetCurrentThreadId();
        if (!cache.factory && SUCCEEDED(CoGetClassObject(CLSID_DefinitionSerializer, CLSCTX_INPROC_SERVER, nullptr,
                                                         IID_IClassFactory, cache.factory.put_void())))
            cache.thread = me;
        if (cache.factory && cache.thread == me &&
            SUCCEEDED(cache.factory->CreateInstance(nullptr, IID_IXrDefinitionSerializer, serializer.put_void())))
            return serializer;
    }
    com::throw_if_failed(CoCreateInstance(CLSID_DefinitionSerializer, nullptr, CLSCTX_INPROC_SERVER,
                                          IID_IXrDefinitionSerializer, serializer.put_void()));
    return serializer;
}

com::unique_bstr new_identifier() {
    GUID guid;
    com::throw_if_failed(CoCreateGuid(&guid));
    wchar_t text[64] = {};
    if (StringFromGUID2(guid, text, 64) == 0) throw com::hr_error(E_UNEXPECTED);
    return com::make_bstr(text);
}

void release_serializer_factory() noexcept {
    serializer_factory& cache = cached();
    std::lock_guard<std::mutex> hold(cache.lock);
    cache.factory = nullptr;
    cache.thread = 0;
}

}  // namespace mxml
