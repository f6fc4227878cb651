// Pressing a row's dialog button: the page the first object names runs over the whole selection.
#include <windows.h>
#include <oleauto.h>

#include <string>

#include "ax/VeloBaseObject.h"
#include "hostcom/bstr.h"
#include "hostcom/ref.h"
#include "hostcom/safearray.h"
#include "hostcom/variant.h"
#include "opm/XrOpmInterfaces.h"
#include "palette_player.h"

namespace xrpalette {
namespace {

// The selection as the dialog takes it: VT_ARRAY | VT_UNKNOWN, one element per object.
HRESULT selection_variant(const std::vector<IUnknown*>& selection, VARIANT* out) {
    hostcom::array_builder array(VT_UNKNOWN, static_cast<ULONG>(selection.size()));
    for (LONG i = 0; i < static_cast<LONG>(selection.size()); ++i) {
        HRESULT hr = array.put(i, selection[i]);
        if (FAILED(hr)) return hr;
    }
    return array.into(out);
}

// Pop-up dialog classes have no registry entries of their own: the palette gets them from the
// module that serves the selected object.
// The module a drawing object's class is registered in.
HMODULE module_of_registered_class(IUnknown* object) {
    auto base = hostcom::query<IVeloBaseObject>(object);
    CLSID served = GUID_NULL;
    if (!base || FAILED(base->GetClassID(served))) return nullptr;
    wchar_t clsid[40] = {};
    if (!StringFromGUID2(served, clsid, 40)) return nullptr;
    const std::wstring key = std::wstring(L"CLSID\\") + clsid + L"\\InprocServer32";
    wchar_t path[MAX_PATH] = {};
    DWORD size = sizeof(path);
    if (RegGetValueW(HKEY_CLASSES_ROOT, key.c_str(), nullptr, RRF_RT_REG_SZ, nullptr, path, &size) != ERROR_SUCCESS)
        return nullptr;
    return GetModuleHandleW(path);
}

// Any other object (a palette's tool) is served by the module whose code its methods are.
HMODULE module_of_code(IUnknown* object) {
    HMODULE module = nullptr;
    void* code = object ? *reinterpret_cast<void**>(object) : nullptr;
    if (!code || !GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                                     static_cast<const wchar_t*>(code), &module))
        return nullptr;
    return module;
}

HRESULT page_from_object_module(REFCLSID page, IUnknown* object, IOPMPropertyDialog2** out) {
    HMODULE module = module_of_registered_class(object);
    if (!module) module = module_of_code(object);
    using get_class_object_fn = HRESULT(WINAPI*)(REFCLSID, REFIID, void**);
    auto get = module ? reinterpret_cast<get_class_object_fn>(reinterpret_cast<void*>(GetProcAddress(module, "DllGetClassObject")))
                      : nullptr;
    if (!get) return REGDB_E_CLASSNOTREG;
    hostcom::ref<IClassFactory> factory;
    HRESULT hr = get(page, IID_IClassFactory, factory.put_void());
    if (FAILED(hr)) return hr;
    return factory->CreateInstance(nullptr, IID_IOPMPropertyDialog2, reinterpret_cast<void**>(out));
}

}  // namespace

HRESULT press_dialog_button(const std::vector<IUnknown*>& selection, DISPID id, std::wstring& valueText) {
    if (selection.empty() || !selection.front()) return E_INVALIDARG;
    auto browsing = hostcom::query<IPerPropertyBrowsing>(selection.front());
    CLSID page = GUID_NULL;
    if (!browsing || browsing->MapPropertyToPage(id, &page) != S_OK || IsEqualGUID(page, GUID_NULL)) return E_FAIL;
    hostcom::ref<IOPMPropertyDialog2> dialog;
    HRESULT hr = CoCreateInstance(page, nullptr, CLSCTX_INPROC_SERVER, IID_IOPMPropertyDialog2, dialog.put_void());
    if (hr == REGDB_E_CLASSNOTREG)
        hr = page_from_object_module(page, selection.front(), dialog.put());
    if (FAILED(hr)) return hr;
    hostcom::variant objects;
    hr = selection_variant(selection, objects.put());
    if (FAILED(hr)) return hr;
    hostcom::bstr text(valueText);
    if (!text.ok()) return E_OUTOFMEMORY;
    hr = dialog->DoModal(text.put_in_out(), objects.get());
    valueText = text.str();
    return hr;
}

}  // namespace xrpalette
