// DllRegisterServer / DllUnregisterServer of XrAx.dll: the host type library and, for each host
// class, its CLSID key (in-process server, apartment threaded) and its ProgIDs.
#include <windows.h>
#include <oleauto.h>

#include <string>

#include "VeloHost.h"
#include "boundary.h"
#include "host_classes.h"
#include "hostcom/ref.h"
#include "xrax_module.h"

namespace xrax {
namespace {

// Opens or creates the key under HKEY_CLASSES_ROOT and sets one string value; a null `name` sets
// the key's default value.
LSTATUS setKey(const std::wstring& path, const wchar_t* name, const std::wstring& value) {
    HKEY key = nullptr;
    LSTATUS st = RegCreateKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr);
    if (st != ERROR_SUCCESS) return st;
    // The size is in bytes and includes the terminating null: "abc" takes (3 + 1) * 2 = 8.
    st = RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                        static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
    return st;
}

LSTATUS deleteTree(const std::wstring& path) {
    LSTATUS st = RegDeleteTreeW(HKEY_CLASSES_ROOT, path.c_str());  // the key and all below it
    // A key that is already gone counts as deleted, so unregistering twice, or after a partial
    // registration, still succeeds.
    return st == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : st;
}

std::wstring guidText(const GUID& guid) {
    // A GUID in braces is 38 characters, 39 with the null.
    wchar_t text[40] = {};
    StringFromGUID2(guid, text, 40);
    return text;
}

// Writes the CLSID keys first, then the ProgIDs that point back to them. It stops at the first
// failure and leaves the keys written so far in place.
LSTATUS registerClass(const HostClass& c, const std::wstring& path) {
    const std::wstring clsid = guidText(*c.clsid);
    const std::wstring key = L"CLSID\\" + clsid;
    LSTATUS st = setKey(key, nullptr, c.description);
    if (st == ERROR_SUCCESS) st = setKey(key + L"\\InprocServer32", nullptr, path);
    if (st == ERROR_SUCCESS) st = setKey(key + L"\\InprocServer32", L"ThreadingModel", L"Apartment");
    // A class without a ProgID is reached by CLSID only. One with a ProgID must have a versionless
    // one too, as both are used below.
    if (!c.progId || st != ERROR_SUCCESS) return st;
    st = setKey(key + L"\\ProgID", nullptr, c.progId);
    if (st == ERROR_SUCCESS) st = setKey(key + L"\\VersionIndependentProgID", nullptr, c.versionlessProgId);
    if (st == ERROR_SUCCESS) st = setKey(c.progId, nullptr, c.description);
    if (st == ERROR_SUCCESS) st = setKey(std::wstring(c.progId) + L"\\CLSID", nullptr, clsid);
    if (st == ERROR_SUCCESS) st = setKey(c.versionlessProgId, nullptr, c.description);
    if (st == ERROR_SUCCESS) st = setKey(std::wstring(c.versionlessProgId) + L"\\CLSID", nullptr, clsid);
    if (st == ERROR_SUCCESS) st = setKey(std::wstring(c.versionlessProgId) + L"\\CurVer", nullptr, c.progId);
    return st;
}

LSTATUS unregisterClass(const HostClass& c) {
    LSTATUS st = deleteTree(L"CLSID\\" + guidText(*c.clsid));
    if (c.progId) {
        for (const wchar_t* progId : {c.progId, c.versionlessProgId}) {
            LSTATUS one = deleteTree(progId);
            // The first error is kept, but the remaining keys are still tried.
            if (st == ERROR_SUCCESS) st = one;
        }
    }
    return st;
}

}  // namespace
}  // namespace xrax

using namespace xrax;

extern "C" HRESULT WINAPI DllRegisterServer() {
    return guarded([] {
        const std::wstring path = hostModulePath();
        hostcom::ref<ITypeLib> lib;
        // REGKIND_NONE only loads the library; the registering is left to the explicit call below.
        HRESULT hr = LoadTypeLibEx(path.c_str(), REGKIND_NONE, lib.put());
        if (FAILED(hr)) return hr;
        hr = RegisterTypeLib(lib.get(), const_cast<wchar_t*>(path.c_str()), nullptr);
        if (FAILED(hr)) return hr;
        std::size_t count = 0;
        const HostClass* classes = hostClasses(count);
        for (std::size_t i = 0; i < count; ++i) {
            LSTATUS st = registerClass(classes[i], path);
            if (st != ERROR_SUCCESS) return HRESULT_FROM_WIN32(st);
        }
        return S_OK;
    });
}

// Tries every class even after a failure, then reports the first error. The type library is
// unregistered only when all class keys are gone.
extern "C" HRESULT WINAPI DllUnregisterServer() {
    return guarded([] {
        std::size_t count = 0;
        const HostClass* classes = hostClasses(count);
        LSTATUS st = ERROR_SUCCESS;
        for (std::size_t i = 0; i < count; ++i) {
            LSTATUS one = unregisterClass(classes[i]);
            if (st == ERROR_SUCCESS) st = one;
        }
        if (st != ERROR_SUCCESS) return HRESULT_FROM_WIN32(st);
        HRESULT hr = UnRegisterTypeLib(LIBID_VeloHostLib, 1, 0, 0, SYS_WIN64);
        // UnRegisterTypeLib also gives this code for a library that is not registered, so
        // repeating the call succeeds.
        return hr == TYPE_E_REGISTRYACCESS ? S_OK : hr;
    });
}
