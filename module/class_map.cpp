/*
 * Holds the table of creatable COM classes and hands out their class objects. A request finds its
 * row by CLSID, makes the class object on first use, keeps it encoded in the row and then queries
 * it for the interface wanted. The cached pointers are shared state, filled and read under one
 * critical section made at load; if that could not be made, requests fail. Registration and module
 * start and stop reach the same rows through begin and end.
 */
#include "class_map.h"

#include "class_registration.h"
#include "dialogs/intensity_dialog.h"
#include "dialogs/lamp_color_dialog.h"
#include "dialogs/web_file_dialog.h"
#include "materials/scene_data_service.h"
#include "cameratool/camera_tool.h"
#include "lightstool/lights_tool.h"
#include "materialtool/material_tool.h"
#include "wrappers/camera_wrapper.h"
#include "wrappers/light_wrapper.h"
#include "VodozEZI.h"

namespace class_map {
namespace {

const wchar_t* no_description() { return nullptr; }
const void* no_categories() { return nullptr; }
void no_object_main(bool) {}

// The empty braces are the `cached` member: a row starts without a class object. Values must
// follow the member order of `row`.
#define XR_ROW(clsid, registry, class_object, instance) \
    {&clsid, registry, class_object, instance, {}, &no_description, &no_categories, &no_object_main}

// The three dialog rows use registration::nothing, which reports success without running a script,
// yet get_class_object still finds them by CLSID.
row g_rows[] = {
    XR_ROW(CLSID_XrCameraToolPalette, &registration::camera_tool_palette,
           &com::create_class_factory<CXrCameraToolPalette>, &com::create_object<CXrCameraToolPalette>),
    XR_ROW(CLSID_XrCameraWrapper, &registration::camera_wrapper, &com::create_class_factory<CXrCameraWrapper>,
           &com::create_object<CXrCameraWrapper>),
    XR_ROW(CLSID_LampColorPropertyDialog, &registration::nothing, &com::create_class_factory<CLampColorPropertyDialog>,
           &com::create_object<CLampColorPropertyDialog>),
    XR_ROW(CLSID_IntensityPropertyDialog, &registration::nothing, &com::create_class_factory<CIntensityPropertyDialog>,
           &com::create_object<CIntensityPropertyDialog>),
    XR_ROW(CLSID_WebFilePropertyDialog, &registration::nothing, &com::create_class_factory<CWebFilePropertyDialog>,
           &com::create_object<CWebFilePropertyDialog>),
    XR_ROW(CLSID_LightsTool, &registration::lights_tool, &com::create_class_factory<CLightsTool>,
           &com::create_object<CLightsTool>),
    XR_ROW(CLSID_LightWrapper, &registration::light_wrapper, &com::create_class_factory<CLightWrapper>,
           &com::create_object<CLightWrapper>),
    XR_ROW(CLSID_MaterialTool, &registration::material_tool, &com::create_class_factory<CMaterialTool>,
           &com::create_object<CMaterialTool>),
    XR_ROW(CLSID_SceneDataService, &registration::scene_data_service,
           &com::create_singleton_factory<CSceneDataService>, &com::create_object<CSceneDataService>),
};

#undef XR_ROW

// Guards the cache; made when the DLL is loaded, with the rows.
struct cache_section {
    CRITICAL_SECTION cs;
    bool ok;
    // A constructor at load time has no caller to report to, so the result is kept in `ok` and
    // cache_section_failed passes it on.
    cache_section() noexcept : ok(InitializeCriticalSectionAndSpinCount(&cs, 0) != FALSE) {}
    ~cache_section() {
        // Deleting a section that was not initialised is undefined, hence the test.
        if (ok) DeleteCriticalSection(&cs);
    }
};
cache_section g_cache_section;

}  // namespace

row* begin() noexcept { return g_rows; }
// Computed from the array size, so a new row needs no count changed elsewhere.
row* end() noexcept { return g_rows + sizeof(g_rows) / sizeof(g_rows[0]); }
bool cache_section_failed() noexcept { return !g_cache_section.ok; }

HRESULT get_class_object(REFCLSID clsid, REFIID iid, void** out) noexcept {
    if (cache_section_failed()) return E_UNEXPECTED;
    row* found = nullptr;
    for (row* r = begin(); r != end(); ++r) {
        // A row without a creator is passed over, and its CLSID ends as CLASS_E_CLASSNOTAVAILABLE
        // like an unknown one.
        if (*r->clsid == clsid && r->get_class_object) {
            found = r;
            break;
        }
    }
    if (!found) return CLASS_E_CLASSNOTAVAILABLE;

    // The cache is read and filled under its section only; the factory is held for the query.
    com::com_ptr<IUnknown> factory;
    {
        com::module_section_lock lock(g_cache_section.cs);
        // Tested inside the section, so two threads asking at once for the same class cannot both
        // make its class object.
        if (!found->cached) {
            com::com_ptr<IUnknown> made;
            // Made as IUnknown, whatever `iid` asks for, so the cached pointer can serve later
            // requests for other interfaces. A failure returns with the cache still empty, and the
            // next request tries again.
            const HRESULT created = found->get_class_object(nullptr, IID_IUnknown, made.put_void());
            if (FAILED(created)) return created;
            if (!made) return CLASS_E_CLASSNOTAVAILABLE;
            // detach hands the reference to the row, whose handle decodes the pointer and releases
            // it on reset.
            found->cached.reset(EncodePointer(made.detach()));
        }
        factory = com::com_ptr<IUnknown>(static_cast<IUnknown*>(DecodePointer(found->cached.get())));
    }
    // Runs after the section is left, so the class object's own code does not execute while the
    // cache is locked.
    HRESULT hr = factory->QueryInterface(iid, out);
    // Success with a null pointer would mislead the caller, so it becomes an error.
    if (SUCCEEDED(hr) && !*out) return CLASS_E_CLASSNOTAVAILABLE;
    return hr;
}

// Drops the cached references but keeps the rows, so a later request would make a new class
// object. The section is not entered here: no get_class_object call may be running at the same
// time.
void release_class_objects() noexcept {
    for (row* r = begin(); r != end(); ++r) r->cached.reset();
}

// Rows are told in table order for both start and stop; all of them currently point at
// no_object_main, so the calls have no effect.
void object_main_all(bool starting) noexcept {
    for (row* r = begin(); r != end(); ++r) r->object_main(starting);
}

}  // namespace class_map
