#include "defser_module.h"

#include <cstring>
#include <map>
#include <mutex>

#include "hostcom/ref.h"

namespace defser {
namespace {

HMODULE g_module = nullptr;
LONG g_locks = 0;
std::mutex g_typeInfoMutex;
ITypeLib* g_typeLib = nullptr;  // kept for the life of the process, as the type infos are
std::map<GUID, ITypeInfo*, bool (*)(const GUID&, const GUID&)> g_typeInfos(
    [](const GUID& a, const GUID& b) { return memcmp(&a, &b, sizeof(GUID)) < 0; });

}  // namespace

void lockModule() { InterlockedIncrement(&g_locks); }
void unlockModule() { InterlockedDecrement(&g_locks); }
LONG moduleLocks() { return g_locks; }
void setModule(HMODULE module) { g_module = module; }

std::wstring modulePath() {
    wchar_t path[MAX_PATH] = {};
    DWORD n = GetModuleFileNameW(g_module, path, MAX_PATH);
    return n && n < MAX_PATH ? std::wstring(path, n) : std::wstring();
}

HRESULT typeInfo(REFIID iid, ITypeInfo** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    try {
        std::lock_guard<std::mutex> guard(g_typeInfoMutex);
        auto it = g_typeInfos.find(iid);
        if (it == g_typeInfos.end()) {
            if (!g_typeLib) {
                HRESULT hr = LoadTypeLibEx(modulePath().c_str(), REGKIND_NONE, &g_typeLib);
                if (FAILED(hr)) return hr;
            }
            hostcom::ref<ITypeInfo> info;
            HRESULT hr = g_typeLib->GetTypeInfoOfGuid(iid, info.put());
            if (FAILED(hr)) return hr;
            // Kept for the life of the process.
            it = g_typeInfos.emplace(iid, info.get()).first;
            (void)info.detach();
        }
        *out = it->second;
        (*out)->AddRef();
        return S_OK;
    } catch (...) {
        return E_OUTOFMEMORY;
    }
}

}  // namespace defser
