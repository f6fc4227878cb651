/*
 * Gives the light wrapper its COM identity and its link to the host. The interface map answers
 * interface queries, and the hooks hand the light's class id, interface id, runtime class and
 * failure text to the shared entity frame. create_entity builds a fresh light and passes it to the
 * frame through hold. The database and document getters start from bound_id, so an unbound wrapper
 * answers eNoDatabase even when the out pointer is null.
 */
#include "light_wrapper.h"

#include <new>

#include "db/XrDbDatabase.h"
#include "com/com_ptr.h"
#include "light_palette_tables.h"
#include "wrapper_errors.h"

const palette_tables& CLightWrapper::palette() { return light_palette::tables(); }

// The older light interfaces, IDispatch, IVeloObject and IVeloEntity are answered with the
// ILightWrapper3 pointer, which is valid only while ILightWrapper3 derives from each of them. The
// empty entry ends the map and must stay last.
const com::qi_entry CLightWrapper::interface_map[] = {
    com::entry<CLightWrapper, ILightWrapper3>(IID_ILightWrapper),
    com::entry<CLightWrapper, ILightWrapper3>(IID_ILightWrapper2),
    com::entry<CLightWrapper, ILightWrapper3>(),
    com::entry<CLightWrapper, ILightWrapper3>(IID_IDispatch),
    com::entry<CLightWrapper, ISupportErrorInfo>(),
    com::entry<CLightWrapper, IConnectionPointContainer>(),
    com::entry<CLightWrapper, IOPMPropertyExtension>(),
    com::entry<CLightWrapper, IXrPiCategorizeProperties>(),
    com::entry<CLightWrapper, IPerPropertyBrowsing>(),
    com::entry<CLightWrapper, IOPMPropertyExpander>(),
    com::entry<CLightWrapper, IVeloBaseObject>(),
    com::entry<CLightWrapper, IVeloBaseObject2>(),
    com::entry<CLightWrapper, ILightWrapper3>(IID_IVeloObject),
    com::entry<CLightWrapper, ILightWrapper3>(IID_IVeloEntity),
    com::entry<CLightWrapper, IRetrieveApplication>(),
    com::entry<CLightWrapper, IXrPiPropertyDisplay>(),
    com::entry<CLightWrapper, IFilterableProperty>(),
    {},
};

namespace {
// Handed over as a function, so the class descriptor is fetched when it is called and not during
// static initialisation.
const XrRxClass* light_class() { return XrDbLight::desc(); }
const entity_frame_base::hooks kLightHooks{&CLSID_LightWrapper, &IID_ILightWrapper, &light_class,
                                           L"Failed to add XrDbSpotlight to database"};
}  // namespace

CLightWrapper::CLightWrapper() = default;
CLightWrapper::~CLightWrapper() = default;

const entity_frame_base::hooks& CLightWrapper::frame_hooks() const noexcept { return kLightHooks; }

STDMETHODIMP CLightWrapper::InterfaceSupportsErrorInfo(REFIID iid) noexcept {
    return iid == IID_ILightWrapper ? S_OK : S_FALSE;
}

STDMETHODIMP CLightWrapper::get_Database(IDispatch** database) noexcept {
    XrDbDatabase* db = bound_id().database();
    if (bound_id().isNull() || !db) return RaiseXrxException(IID_ILightWrapper3, 0, Xr::eNoDatabase);
    if (!database) return E_POINTER;
    // Holds the first reference only until return; the caller's reference comes from
    // QueryInterface.
    com::com_ptr<IDispatch> intermediate;
    RETURN_IF_FAILED(XrAxGetDatabase(db, application(), intermediate.put()));
    return intermediate->QueryInterface(IID_IVeloDatabase_, reinterpret_cast<void**>(database));
}

STDMETHODIMP CLightWrapper::get_Document(IDispatch** document) noexcept {
    XrDbDatabase* db = bound_id().database();
    if (bound_id().isNull() || !db) return RaiseXrxException(IID_ILightWrapper3, 0, Xr::eNoDatabase);
    if (!document) return E_POINTER;
    IDispatch* doc = XrAxGetOleLinkManager()->GetDocIDispatch(db);
    if (!doc) return RaiseXrxException(IID_ILightWrapper3, 0, Xr::eNoDocumentFound);
    // The caller releases the out pointer, so it needs a reference of its own.
    doc->AddRef();
    *document = doc;
    return S_OK;
}

HRESULT CLightWrapper::create_entity(XrDbObjectId ownerId) {
    void* memory = xrHeapAlloc(sizeof(XrDbLight));
    if (!memory) return report_wrapper_error(IID_ILightWrapper, CLSID_LightWrapper, L"Failed to create XrDbSpotlight", E_FAIL);
    XrDbObject* light = new (memory) XrDbLight;
    // An owner without a database skips the defaults; the light is still created and held.
    if (XrDbDatabase* db = ownerId.database()) static_cast<XrDbLight*>(light)->setDatabaseDefaults(db);
    return hold(light);
}

