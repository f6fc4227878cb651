// Pressing a row's dialog button: the page the first object names runs over the whole selection.
#include <windows.h>
#include <oleauto.h>

#include "com_handles.h"
#include "ax/VeloBaseObject.h"
#include "opm/XrOpmInterfaces.h"

#include <string>
#include "palette_player.h"

namespace xrpalette {
namespace {

// The selection as the dialog takes it: VT_ARRAY | VT_UNKNOWN, one element per object.
HRESULT selection_variant(const std::vector<IUnknown*>& selection, VARIANT* out) {
    SAFEARRAY* sa = SafeArrayCreateVector(VT_UNKNOWN, 0, static_cast<ULONG>(selection.size()));
    if (!sa) return E_OUTOFMEMORY;
    for (LONG i = 0; i < static_cast<LONG>(selection.size()); ++i) {
        HRESULT hr = SafeArrayPutElement(sa, &i, selection[i]);
        if (FAILED(hr)) {
            SafeArrayDestroy(sa);
            return hr;
        }
    }
    V_VT(out) = VT_ARRAY | VT_UNKNOWN;
    V_ARRAY(out) = sa;
    return S_OK;
}

// Pop-up dialog classes have no registry entries of their own: the palette gets them from the
// module that serves the selected object.
HRESULT page_from_object_module(REFCLSID page, IUnknown* object, IOPMPropertyDialog2** out) {
    auto base = query<IVeloBaseObject>(object, IID_IVeloBaseObject);
    CLSID served = GUID_NULL;
    if (!base || FAILED(base->GetClassID(served))) return REGDB_E_CLASSNOTREG;
    wchar_t clsid[40] = {};
    if (!StringFromGUID2(served, clsid, 40)) return REGDB_E_CLASSNOTREG;
    const std::wstring key = std::wstring(L"CLSID\\") + clsid + L"\\InprocServer32";
    wchar_t path[MAX_PATH] = {};
    DWORD size = sizeof(path);
    if (RegGetValueW(HKEY_CLASSES_ROOT, key.c_str(), nullptr, RRF_RT_REG_SZ, nullptr, path, &size) != ERROR_SUCCESS)
        return REGDB_E_CLASSNOTREG;
    HMODULE module = GetModuleHandleW(path);
    using get_class_object_fn = HRESULT(WINAPI*)(REFCLSID, REFIID, void**);
    auto get = module ? reinterpret_cast<get_class_object_fn>(reinterpret_cast<void*>(GetProcAddress(module, "DllGetClassObject")))
                      : nullptr;
    if (!get) return REGDB_E_CLASSNOTREG;
    ref<IClassFactory> factory;
    HRESULT hr = get(page, IID_IClassFactory, factory.put_void());
    if (FAILED(hr)) return hr;
    return factory->CreateInstance(nullptr, IID_IOPMPropertyDialog2, reinterpret_cast<void**>(out));
}

}  // namespace

HRESULT press_dialog_button(const std::vector<IUnknown*>& selection, DISPID id, std::wstring& valueText) {
    if (selection.empty() || !selection.front()) return E_INVALIDARG;
    auto browsing = query<IPerPropertyBrowsing>(selection.front(), IID_IPerPropertyBrowsing);
    CLSID page = GUID_NULL;
    if (!browsing || browsing->MapPropertyToPage(id, &page) != S_OK || IsEqualGUID(page, GUID_NULL)) return E_FAIL;
    ref<IOPMPropertyDialog2> dialog;
    HRESULT hr = CoCreateInstance(page, nullptr, CLSCTX_INPROC_SERVER, IID_IOPMPropertyDialog2, dialog.put_void());
    if (hr == REGDB_E_CLASSNOTREG)
        hr = page_from_object_module(page, selection.front(), reinterpret_cast<IOPMPropertyDialog2**>(dialog.put_void()));
    if (FAILED(hr)) return hr;
    owned_variant objects;
    hr = selection_variant(selection, objects.put());
    if (FAILED(hr)) return hr;
    owned_bstr text;
    *text.put() = SysAllocStringLen(valueText.data(), static_cast<UINT>(valueText.size()));
    if (!text.get()) return E_OUTOFMEMORY;
    hr = dialog->DoModal(text.put_in_out(), objects.get());
    valueText = text.str();
    return hr;
}

}  // namespace xrpalette
