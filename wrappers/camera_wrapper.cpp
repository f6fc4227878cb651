/*
 * Supplies what the shared entity frame needs to handle a camera: its class identity, the creation
 * of a new one, the way it is added to a drawing and the failure texts. The frame reaches these
 * parts through its virtual methods, creation before adding, since adding works on the held
 * camera. The QueryInterface table and the lookup of the bound camera's database and document are
 * also here.
 */
#include "camera_wrapper.h"

#include <new>

#include "com/com_ptr.h"
#include "common/camera_resources.h"
#include "common/string_ids.h"
#include "db/XrDbDatabase.h"
#include "db/XrDbImpCamera.h"
#include "wrapper_errors.h"

// IDispatch, IVeloObject and IVeloEntity are all answered with the IXrCameraWrapper pointer. The
// empty entry ends the table.
const com::qi_entry CXrCameraWrapper::interface_map[] = {
    com::entry<CXrCameraWrapper, IXrCameraWrapper>(),
    com::entry<CXrCameraWrapper, IXrCameraWrapper>(IID_IDispatch),
    com::entry<CXrCameraWrapper, ISupportErrorInfo>(),
    com::entry<CXrCameraWrapper, IConnectionPointContainer>(),
    com::entry<CXrCameraWrapper, IOPMPropertyExtension>(),
    com::entry<CXrCameraWrapper, ICategorizeProperties>(),
    com::entry<CXrCameraWrapper, IPerPropertyBrowsing>(),
    com::entry<CXrCameraWrapper, IOPMPropertyExpander>(),
    com::entry<CXrCameraWrapper, IVeloBaseObject>(),
    com::entry<CXrCameraWrapper, IVeloBaseObject2>(),
    com::entry<CXrCameraWrapper, IXrCameraWrapper>(IID_IVeloObject),
    com::entry<CXrCameraWrapper, IXrCameraWrapper>(IID_IVeloEntity),
    com::entry<CXrCameraWrapper, IRetrieveApplication>(),
    com::entry<CXrCameraWrapper, IFilterableProperty>(),
    {},
};

namespace {
const XrRxClass* camera_class() { return XrDbCamera::desc(); }
// The failure text is null because add_failure_message is overridden to load it from the camera
// resources.
const entity_frame_base::hooks kCameraHooks{&CLSID_XrCameraWrapper, &IID_IXrCameraWrapper, &camera_class, nullptr};

HRESULT report_camera_error(unsigned textId) {
    camera_resources_scope texts;
    return report_wrapper_error(IID_IXrCameraWrapper, CLSID_XrCameraWrapper,
                                camera_resources_scope::text(textId).str().c_str(), E_FAIL);
}
}  // namespace

CXrCameraWrapper::CXrCameraWrapper() = default;
CXrCameraWrapper::~CXrCameraWrapper() = default;

const entity_frame_base::hooks& CXrCameraWrapper::frame_hooks() const noexcept { return kCameraHooks; }

STDMETHODIMP CXrCameraWrapper::InterfaceSupportsErrorInfo(REFIID iid) noexcept {
    return iid == IID_IXrCameraWrapper ? S_OK : S_FALSE;
}

STDMETHODIMP CXrCameraWrapper::get_Database(IDispatch** database) noexcept {
    XrDbDatabase* db = bound_id().database();
    // The binding is tested before the output pointer, so an unbound wrapper reports eNoDatabase
    // even when `database` is null.
    if (bound_id().isNull() || !db) return RaiseXrxException(IID_IXrCameraWrapper, 0, Xr::eNoDatabase);
    if (!database) return E_POINTER;
    com::com_ptr<IDispatch> intermediate;
    RETURN_IF_FAILED(XrAxGetDatabase(db, application(), intermediate.put()));
    // QueryInterface gives the caller a reference of its own; the intermediate one is dropped when
    // the com_ptr goes out of scope.
    return intermediate->QueryInterface(IID_IVeloDatabase_, reinterpret_cast<void**>(database));
}

STDMETHODIMP CXrCameraWrapper::get_Document(IDispatch** document) noexcept {
    XrDbDatabase* db = bound_id().database();
    if (bound_id().isNull() || !db) return RaiseXrxException(IID_IXrCameraWrapper, 0, Xr::eNoDatabase);
    if (!document) return E_POINTER;
    IDispatch* doc = XrAxGetOleLinkManager()->GetDocIDispatch(db);
    if (!doc) return RaiseXrxException(IID_IXrCameraWrapper, 0, Xr::eNoDocumentFound);
    // The reference handed to the caller is added here, as an output interface pointer must carry
    // one.
    doc->AddRef();
    *document = doc;
    return S_OK;
}

// A new camera, in no database yet: it holds its view until it is added.
HRESULT CXrCameraWrapper::create_entity(XrDbObjectId ownerId) {
    void* memory = xrHeapAlloc(sizeof(XrDbCamera));
    if (!memory) return report_camera_error(strings::camera::kCameraCreateFailed);
    XrDbCamera* camera = nullptr;
    try {
        camera = new (memory) XrDbCamera;
    } catch (const std::bad_alloc&) {
        // Placement new does not free the memory when the constructor throws, so the block goes
        // back to the heap it came from.
        xrHeapFree(memory);
        return report_camera_error(strings::camera::kCameraCreateFailed);
    }
    // An owner id without a database skips the defaults; the camera is still created and held.
    if (XrDbDatabase* db = ownerId.database()) camera->setDatabaseDefaults(db);
    // hold() takes a reference to a base-class pointer, so it needs this variable. The new camera
    // has no id yet, so hold() acquires it instead of binding.
    XrDbObject* held = camera;
    return hold(held);
}

// The camera goes into the drawing with its view record.
Xr::ErrorStatus CXrCameraWrapper::append_entity(XrDbBlockTableRecord& owner, XrDbEntity& entity, XrDbObjectId& id) {
    // The cast relies on AddToDb, which tests the held object against the class from
    // camera_class() before calling this.
    return XrDbImpCamera::appendCamera(static_cast<XrDbCamera*>(&entity), &owner, &id);
}

std::wstring CXrCameraWrapper::add_failure_message() const {
    camera_resources_scope texts;
    return camera_resources_scope::text(strings::camera::kCameraAddFailed).str();
}
