// The COM object of a database object: the one linked to it, or a new wrapper of the class the
// ActiveXCLSID table names for the object's run-time class.
#include <string>

#include "VeloBaseObject.h"
#include "XrAxAutomation.h"
#include "boundary.h"
#include "hostcom/ref.h"
#include "ole_links.h"

namespace {

const wchar_t kClassTable[] = L"SOFTWARE\\Korvane\\Storix\\R16.0\\ActiveXCLSID";

// REGDB_E_CLASSNOTREG for a class without an entry: no automation class is registered for it,
// which is what the same code means for a CLSID that COM does not know.
HRESULT wrapperClass(const std::wstring& rxClass, CLSID& clsid) {
    wchar_t text[64] = {};
    DWORD size = sizeof(text);
    LSTATUS st = RegGetValueW(HKEY_LOCAL_MACHINE, kClassTable, rxClass.c_str(), RRF_RT_REG_SZ, nullptr, text, &size);
    if (st != ERROR_SUCCESS) return REGDB_E_CLASSNOTREG;
    return CLSIDFromString(text, &clsid);
}

HRESULT newWrapper(XrDbObjectId id, IDispatch* application, IDispatch** out) {
    std::wstring rxClass;
    {
        XrDbObjectPointer<XrDbObject> obj(id, XrDb::kForRead);
        if (!obj) return E_FAIL;
        rxClass = obj->isA()->name();
    }
    CLSID clsid;
    HRESULT hr = wrapperClass(rxClass, clsid);
    if (FAILED(hr)) return hr;
    hostcom::ref<IUnknown> unk;
    hr = CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, unk.put_void());
    if (FAILED(hr)) return hr;
    if (application) {
        if (auto retrieve = unk.query<IRetrieveApplication>()) {
            hr = retrieve->SetApplicationObject(application);
            if (FAILED(hr)) return hr;
        }
    }
    hostcom::ref<IVeloBaseObject> base;
    hr = unk->QueryInterface(IID_IVeloBaseObject, base.put_void());
    if (FAILED(hr)) return hr;
    XrDbObjectId bound = id;
    hr = base->SetObjectId(bound, XrDbObjectId());
    if (FAILED(hr)) return hr;
    hostcom::ref<IDispatch> dispatch;
    hr = unk->QueryInterface(IID_IDispatch, dispatch.put_void());
    if (FAILED(hr)) return hr;
    // Linked only once it is certain to live on; the wrapper removes the link when it dies.
    if (!xrax::linkObject(id, unk.get())) return E_OUTOFMEMORY;
    *out = dispatch.detach();
    return S_OK;
}

}  // namespace

HRESULT XrAxGetObjectFromId(XrDbObjectId id, IDispatch* application, IDispatch** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (id.isNull()) return E_INVALIDARG;
    return xrax::guarded([&]() -> HRESULT {
        if (IUnknown* linked = XrAxGetOleLinkManager()->GetIUnknown(id))
            return linked->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(out));
        return newWrapper(id, application, out);
    });
}
