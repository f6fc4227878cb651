// The exports of XrDefSer.dll: the class object of the serializer, the unload test and the
// registration of the type library and the class.
#include <windows.h>
#include <oleauto.h>

#include <string>

#include "XrDefinition.h"
#include "defser_module.h"
#include "hostcom/ref.h"
#include "serializer.h"

namespace defser {
namespace {

// registerClass writes both program ids and DllUnregisterServer deletes both, so the two functions
// must keep using the same constants or keys stay behind in the registry.
const wchar_t kProgId[] = L"VeloDefinition.Serializer.1";
const wchar_t kVersionlessProgId[] = L"VeloDefinition.Serializer";
const wchar_t kDescription[] = L"Material definition serializer";

// One static instance serves every request for the class, and it has no reference count of its
// own. Each reference and each LockServer(TRUE) adds to the module's lock count instead. AddRef
// and Release therefore return the fixed values 2 and 1, and no path deletes the object.
class ClassObject : public IClassFactory {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        if (iid != IID_IUnknown && iid != IID_IClassFactory) return E_NOINTERFACE;
        *out = static_cast<IClassFactory*>(this);
        AddRef();
        return S_OK;
    }
    // A static object: the locks keep the DLL loaded while a client holds it.
    ULONG STDMETHODCALLTYPE AddRef() override {
        lockModule();
        return 2;
    }
    ULONG STDMETHODCALLTYPE Release() override {
        unlockModule();
        return 1;
    }
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** out) override {
        if (out) *out = nullptr;
        // The serializer can't become part of an outer object, so a non-null outer is turned down
        // before anything is created.
        if (outer) return CLASS_E_NOAGGREGATION;
        return createSerializer(iid, out);
    }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override {
        // Feeds the same counter as AddRef and Release, so a client must pair each TRUE with one
        // FALSE.
        lock ? lockModule() : unlockModule();
        return S_OK;
    }
};

ClassObject g_classObject;

// Creates the key or opens an existing one, then writes one string value. A null name sets the
// key's default value.
LSTATUS setKey(const std::wstring& path, const wchar_t* name, const std::wstring& value) {
    HKEY key = nullptr;
    LSTATUS st = RegCreateKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr);
    if (st != ERROR_SUCCESS) return st;
    // The size is in bytes and includes the terminating null: "Apartment" has 9 characters, so (9
    // + 1) * 2 = 20 bytes.
    st = RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                        static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
    return st;
}

std::wstring clsidText() {
    // A GUID in braces takes 38 characters and a null, so 40 is enough.
    wchar_t text[40] = {};
    StringFromGUID2(CLSID_DefinitionSerializer, text, 40);
    return text;
}

LSTATUS registerClass(const std::wstring& path) {
    const std::wstring clsid = clsidText();
    const std::wstring key = L"CLSID\\" + clsid;
    const std::wstring progId = kProgId, versionless = kVersionlessProgId;
    // Each entry is a key path, a value name and the value's text. InprocServer32 appears twice
    // because it carries two values: the default one with the DLL's path, and ThreadingModel.
    const std::pair<std::wstring, std::pair<const wchar_t*, std::wstring>> keys[] = {
        {key, {nullptr, kDescription}},
        {key + L"\\InprocServer32", {nullptr, path}},
        {key + L"\\InprocServer32", {L"ThreadingModel", L"Apartment"}},
        {key + L"\\ProgID", {nullptr, progId}},
        {key + L"\\VersionIndependentProgID", {nullptr, versionless}},
        {progId, {nullptr, kDescription}},
        {progId + L"\\CLSID", {nullptr, clsid}},
        {versionless, {nullptr, kDescription}},
        {versionless + L"\\CLSID", {nullptr, clsid}},
        {versionless + L"\\CurVer", {nullptr, progId}},
    };
    for (const auto& [path_, value] : keys) {
        LSTATUS st = setKey(path_, value.first, value.second);
        // Stops at the first failure; entries written before it stay in the registry.
        if (st != ERROR_SUCCESS) return st;
    }
    return ERROR_SUCCESS;
}

}  // namespace
}  // namespace defser

using namespace defser;

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        setModule(instance);
        // DllMain acts only on process attach, so the notices for starting and ending threads are
        // switched off.
        DisableThreadLibraryCalls(instance);
    }
    return TRUE;
}

extern "C" HRESULT WINAPI DllGetClassObject(REFCLSID clsid, REFIID iid, void** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (clsid != CLSID_DefinitionSerializer) return CLASS_E_CLASSNOTAVAILABLE;
    // The reference handed out here also locks the module, so DllCanUnloadNow answers S_FALSE
    // until the client releases it.
    return g_classObject.QueryInterface(iid, out);
}

extern "C" HRESULT WINAPI DllCanUnloadNow() { return moduleLocks() == 0 ? S_OK : S_FALSE; }

extern "C" HRESULT WINAPI DllRegisterServer() try {
    const std::wstring path = modulePath();
    hostcom::ref<ITypeLib> lib;
    // REGKIND_NONE loads the library without registering it; the next line registers it
    // explicitly, and the class keys follow only if both steps succeed.
    HRESULT hr = LoadTypeLibEx(path.c_str(), REGKIND_NONE, lib.put());
    if (SUCCEEDED(hr)) hr = RegisterTypeLib(lib.get(), const_cast<wchar_t*>(path.c_str()), nullptr);
    if (FAILED(hr)) return hr;
    LSTATUS st = registerClass(path);
    // A registry error becomes a failing HRESULT: ERROR_ACCESS_DENIED (5) turns into 0x80070005.
    return st == ERROR_SUCCESS ? S_OK : HRESULT_FROM_WIN32(st);
} catch (...) {
    return E_OUTOFMEMORY;
}

extern "C" HRESULT WINAPI DllUnregisterServer() try {
    const std::wstring clsid = clsidText();
    for (const std::wstring& key : {L"CLSID\\" + clsid, std::wstring(kProgId), std::wstring(kVersionlessProgId)})
        RegDeleteTreeW(HKEY_CLASSES_ROOT, key.c_str());
    HRESULT hr = UnRegisterTypeLib(LIBID_XrDefinitionLib, 1, 0, 0, SYS_WIN64);
    // A type library that isn't registered counts as removed, so unregistering a second time still
    // reports success.
    return hr == TYPE_E_REGISTRYACCESS || hr == TYPE_E_LIBNOTREGISTERED ? S_OK : hr;
} catch (...) {
    return E_OUTOFMEMORY;
}
