/*
 * Supplies what the shared entity frame needs to serve a camera: the interface map, the class
 * hooks, and the steps that create a camera and append it to a drawing. The frame calls
 * create_entity first, which leaves the new camera held by the wrapper, and append_entity later
 * from AddToDb. Failures carry texts from the camera resource library.
 */
#include "camera_wrapper.h"

#include <new>

#include "common/camera_resources.h"
#include "common/string_ids.h"
#include "db/cameras/XrDbImpCamera.h"
#include "db/database/XrDbDatabase.h"

const com::qi_entry CXrCameraWrapper::interface_map[] = {
    com::entry<CXrCameraWrapper, IXrCameraWrapper>(),
    com::entry<CXrCameraWrapper, IXrCameraWrapper>(IID_IDispatch),
    com::entry<CXrCameraWrapper, IXrCameraWrapper>(IID_IVeloObject),
    com::entry<CXrCameraWrapper, IXrCameraWrapper>(IID_IVeloEntity),
    com::chain<CXrCameraWrapper, CXrCameraWrapper>(
        palette_support<CXrCameraWrapper, camera_palette::kRules>::palette_entries<entity_frame_base,
                                                                                   entity_frame_base::frame_entries>),
};

namespace {
const XrRxClass* camera_class() { return XrDbCamera::desc(); }
// The last hook, the fixed failure text, is null because add_failure_message is overridden to load
// it from resources.
const entity_frame_base::hooks kCameraHooks{&CLSID_XrCameraWrapper, &IID_IXrCameraWrapper, &camera_class, nullptr};
}  // namespace

CXrCameraWrapper::CXrCameraWrapper() = default;
CXrCameraWrapper::~CXrCameraWrapper() = default;

const entity_frame_base::hooks& CXrCameraWrapper::frame_hooks() const noexcept { return kCameraHooks; }

// The text is copied out and the resource scope closed before refuse throws, so create_entity does
// not continue past a call to this.
void CXrCameraWrapper::refuse_create() const {
    std::wstring text;
    {
        camera_resources_scope texts;
        text = camera_resources_scope::text(strings::camera::kCameraCreateFailed).str();
    }
    refuse(std::move(text), E_FAIL);
}

// A new camera, in no database yet: it holds its view until it is added.
HRESULT CXrCameraWrapper::create_entity(XrDbObjectId ownerId) {
    void* memory = xrHeapAlloc(sizeof(XrDbCamera));
    if (!memory) refuse_create();
    XrDbCamera* camera = nullptr;
    try {
        camera = new (memory) XrDbCamera;
    } catch (const std::bad_alloc&) {
        // Placement new does not free its memory when the constructor throws, and refuse_create
        // does not return, so the block goes back first.
        xrHeapFree(memory);
        refuse_create();
    }
    if (XrDbDatabase* db = ownerId.database()) camera->setDatabaseDefaults(db);
    // hold takes a reference to a base pointer, hence the extra variable. The camera has no id
    // yet, so hold keeps the object itself.
    XrDbObject* held = camera;
    return hold(held);
}

// The camera goes into the drawing with its view record.
Xr::ErrorStatus CXrCameraWrapper::append_entity(XrDbBlockTableRecord& owner, XrDbEntity& entity, XrDbObjectId& id) {
    // The cast relies on AddToDb having checked the object against camera_class.
    return XrDbImpCamera::appendCamera(static_cast<XrDbCamera*>(&entity), &owner, &id);
}

std::wstring CXrCameraWrapper::add_failure_message() const {
    camera_resources_scope texts;
    return camera_resources_scope::text(strings::camera::kCameraAddFailed).str();
}
