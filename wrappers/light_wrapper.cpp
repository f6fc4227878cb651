#include "light_wrapper.h"

#include <new>

#include "db/XrDbDatabase.h"
#include "wrapper_errors.h"

const com::qi_entry CLightWrapper::interface_map[] = {
    com::entry<CLightWrapper, ILightWrapper3>(IID_ILightWrapper),
    com::entry<CLightWrapper, ILightWrapper3>(IID_ILightWrapper2),
    com::entry<CLightWrapper, ILightWrapper3>(IID_ILightWrapper3),
    com::entry<CLightWrapper, ILightWrapper3>(IID_IDispatch),
    com::entry<CLightWrapper, ISupportErrorInfo>(IID_ISupportErrorInfo),
    com::entry<CLightWrapper, IConnectionPointContainer>(IID_IConnectionPointContainer),
    com::entry<CLightWrapper, IVeloBaseObject>(IID_IVeloBaseObject),
    com::entry<CLightWrapper, IVeloBaseObject2>(IID_IVeloBaseObject2),
    com::entry<CLightWrapper, ILightWrapper3>(IID_IVeloObject),
    com::entry<CLightWrapper, ILightWrapper3>(IID_IVeloEntity),
    com::entry<CLightWrapper, IRetrieveApplication>(IID_IRetrieveApplication),
    {},
};

namespace {
const XrRxClass* light_class() { return XrDbLight::desc(); }
const entity_frame_base::hooks kLightHooks{&CLSID_LightWrapper, &IID_ILightWrapper, &light_class,
                                           L"Failed to add XrDbSpotlight to database"};
}  // namespace

CLightWrapper::CLightWrapper() noexcept = default;
CLightWrapper::~CLightWrapper() = default;

const entity_frame_base::hooks& CLightWrapper::frame_hooks() const noexcept { return kLightHooks; }

STDMETHODIMP CLightWrapper::InterfaceSupportsErrorInfo(REFIID iid) noexcept {
    return iid == IID_ILightWrapper ? S_OK : S_FALSE;
}

STDMETHODIMP CLightWrapper::get_Database(IDispatch** database) noexcept {
    XrDbDatabase* db = bound_id().database();
    if (bound_id().isNull() || !db) return RaiseXrxException(IID_ILightWrapper3, 0, Xr::eNoDatabase);
    if (!database) return E_POINTER;
    IDispatch* intermediate = nullptr;
    HRESULT hr = XrAxGetDatabase(db, application(), &intermediate);
    if (FAILED(hr)) return hr;
    hr = intermediate->QueryInterface(IID_IVeloDatabase_, reinterpret_cast<void**>(database));
    intermediate->Release();
    return hr;
}

STDMETHODIMP CLightWrapper::get_Document(IDispatch** document) noexcept {
    XrDbDatabase* db = bound_id().database();
    if (bound_id().isNull() || !db) return RaiseXrxException(IID_ILightWrapper3, 0, Xr::eNoDatabase);
    if (!document) return E_POINTER;
    IDispatch* doc = XrAxGetOleLinkManager()->GetDocIDispatch(db);
    if (!doc) return RaiseXrxException(IID_ILightWrapper3, 0, Xr::eNoDocumentFound);
    doc->AddRef();
    *document = doc;
    return S_OK;
}

HRESULT CLightWrapper::create_entity(XrDbObjectId ownerId) {
    void* memory = xrHeapAlloc(sizeof(XrDbLight));
    if (!memory) return report_wrapper_error(IID_ILightWrapper, CLSID_LightWrapper, L"Failed to create XrDbSpotlight", E_FAIL);
    XrDbObject* light = new (memory) XrDbLight;
    if (XrDbDatabase* db = ownerId.database()) static_cast<XrDbLight*>(light)->setDatabaseDefaults(db);
    return hold(light);
}

