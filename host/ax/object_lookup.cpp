// The COM object of a database object: the one linked to it, or a new wrapper of the class the
// ActiveXCLSID table names for the object's run-time class.
#include <string>

#include "VeloBaseObject.h"
#include "XrAxAutomation.h"
#include "boundary.h"
#include "com_base.h"
#include "ole_links.h"

using xrax::Released;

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
    Released<IUnknown> unk;
    hr = CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, reinterpret_cast<void**>(&unk.p));
    if (FAILED(hr)) return hr;
    if (application) {
        Released<IRetrieveApplication> retrieve;
        if (SUCCEEDED(unk.p->QueryInterface(IID_IRetrieveApplication, reinterpret_cast<void**>(&retrieve.p)))) {
            hr = retrieve.p->SetApplicationObject(application);
            if (FAILED(hr)) return hr;
        }
    }
    Released<IVeloBaseObject> base;
    hr = unk.p->QueryInterface(IID_IVeloBaseObject, reinterpret_cast<void**>(&base.p));
    if (FAILED(hr)) return hr;
    XrDbObjectId bound = id;
    hr = base.p->SetObjectId(bound, XrDbObjectId());
    if (FAILED(hr)) return hr;
    hr = unk.p->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(out));
    if (FAILED(hr)) return hr;
    // Linked only once it is certain to live on; the wrapper removes the link when it dies.
    if (!xrax::linkObject(id, unk.p)) {
        (*out)->Release();
        *out = nullptr;
        return E_OUTOFMEMORY;
    }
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
