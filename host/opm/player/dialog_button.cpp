// Pressing a row's dialog button: the page the first object names runs over the whole selection.
#include <windows.h>
#include <oleauto.h>

#include "com_handles.h"
#include "opm/XrOpmInterfaces.h"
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

}  // namespace

HRESULT press_dialog_button(const std::vector<IUnknown*>& selection, DISPID id, std::wstring& valueText) {
    if (selection.empty() || !selection.front()) return E_INVALIDARG;
    auto browsing = query<IPerPropertyBrowsing>(selection.front(), IID_IPerPropertyBrowsing);
    CLSID page = GUID_NULL;
    if (!browsing || browsing->MapPropertyToPage(id, &page) != S_OK || IsEqualGUID(page, GUID_NULL)) return E_FAIL;
    ref<IOPMPropertyDialog2> dialog;
    HRESULT hr = CoCreateInstance(page, nullptr, CLSCTX_INPROC_SERVER, IID_IOPMPropertyDialog2, dialog.put_void());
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
