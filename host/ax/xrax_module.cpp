// XrAx.dll as a COM server: the colour class object, the unload test, and the host's own
// registration (its type library and the colour class).
#include "xrax_module.h"

#include <map>
#include <mutex>
#include <string>

#include "XrAxColor.h"

namespace xrax {
namespace {

HMODULE g_module = nullptr;
LONG g_locks = 0;
std::mutex g_typeInfoMutex;
std::map<GUID, ITypeInfo*, bool (*)(const GUID&, const GUID&)> g_typeInfos(
    [](const GUID& a, const GUID& b) { return memcmp(&a, &b, sizeof(GUID)) < 0; });

const wchar_t kColorClsid[] = L"{ADE381BD-D32B-4E2E-93D7-0DF3575710ED}";

std::wstring modulePath() {
    wchar_t path[MAX_PATH] = {};
    DWORD n = GetModuleFileNameW(g_module, path, MAX_PATH);
    return n && n < MAX_PATH ? std::wstring(path, n) : std::wstring();
}

class ColorFactory final : public IClassFactory {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        if (iid != IID_IUnknown && iid != IID_IClassFactory) return E_NOINTERFACE;
        *out = static_cast<IClassFactory*>(this);
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }   // static object
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        if (outer) return CLASS_E_NOAGGREGATION;
        return createColorObject(iid, out);
    }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override {
        lock ? lockHostModule() : unlockHostModule();
        return S_OK;
    }
};
ColorFactory g_colorFactory;

LSTATUS setKey(HKEY root, const std::wstring& path, const wchar_t* name, const std::wstring& value) {
    HKEY key = nullptr;
    LSTATUS st = RegCreateKeyExW(root, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr);
    if (st != ERROR_SUCCESS) return st;
    st = RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                        static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
    return st;
}

}  // namespace

void lockHostModule() { InterlockedIncrement(&g_locks); }
void unlockHostModule() { InterlockedDecrement(&g_locks); }
HMODULE hostModule() { return g_module; }

HRESULT hostTypeInfo(REFIID iid, ITypeInfo** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    std::lock_guard<std::mutex> guard(g_typeInfoMutex);
    auto it = g_typeInfos.find(iid);
    if (it == g_typeInfos.end()) {
        ITypeLib* lib = nullptr;
        HRESULT hr = LoadTypeLibEx(modulePath().c_str(), REGKIND_NONE, &lib);
        if (FAILED(hr)) return hr;
        ITypeInfo* info = nullptr;
        hr = lib->GetTypeInfoOfGuid(iid, &info);
        lib->Release();
        if (FAILED(hr)) return hr;
        it = g_typeInfos.emplace(iid, info).first;
    }
    *out = it->second;
    (*out)->AddRef();
    return S_OK;
}

}  // namespace xrax

using namespace xrax;

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, void*) {
    if (reason == DLL_PROCESS_ATTACH) {
        g_module = instance;
        DisableThreadLibraryCalls(instance);
    }
    return TRUE;
}

extern "C" HRESULT WINAPI DllGetClassObject(REFCLSID clsid, REFIID iid, void** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (clsid != CLSID_VeloXrCmColor) return CLASS_E_CLASSNOTAVAILABLE;
    return g_colorFactory.QueryInterface(iid, out);
}

extern "C" HRESULT WINAPI DllCanUnloadNow() { return g_locks == 0 ? S_OK : S_FALSE; }

extern "C" HRESULT WINAPI DllRegisterServer() {
    const std::wstring path = modulePath();
    ITypeLib* lib = nullptr;
    HRESULT hr = LoadTypeLibEx(path.c_str(), REGKIND_NONE, &lib);
    if (FAILED(hr)) return hr;
    hr = RegisterTypeLib(lib, const_cast<wchar_t*>(path.c_str()), nullptr);
    lib->Release();
    if (FAILED(hr)) return hr;
    const std::wstring key = std::wstring(L"CLSID\\") + kColorClsid;
    LSTATUS st = setKey(HKEY_CLASSES_ROOT, key, nullptr, L"True colour object");
    if (st == ERROR_SUCCESS) st = setKey(HKEY_CLASSES_ROOT, key + L"\\InprocServer32", nullptr, path);
    if (st == ERROR_SUCCESS) st = setKey(HKEY_CLASSES_ROOT, key + L"\\InprocServer32", L"ThreadingModel", L"Apartment");
    return st == ERROR_SUCCESS ? S_OK : HRESULT_FROM_WIN32(st);
}

extern "C" HRESULT WINAPI DllUnregisterServer() {
    const std::wstring key = std::wstring(L"CLSID\\") + kColorClsid;
    LSTATUS st = RegDeleteTreeW(HKEY_CLASSES_ROOT, key.c_str());
    if (st != ERROR_SUCCESS && st != ERROR_FILE_NOT_FOUND) return HRESULT_FROM_WIN32(st);
    HRESULT hr = UnRegisterTypeLib(LIBID_VeloHostLib, 1, 0, 0, SYS_WIN64);
    return hr == TYPE_E_REGISTRYACCESS ? S_OK : hr;
}
