/*
 * Loads the string library lazily through the application object and reads texts from it while a
 * scope is active.
 */
#include "camera_resources.h"

#include "XrCameraApp.h"

HINSTANCE camera_resource_library() {
    XrCameraApp* app = XrCameraApp::app();
    HINSTANCE library = app->resourceInstance();
    const wchar_t* path = app->resourceDllPath();
    if (!library && path && *path) {
        library = LoadLibraryW(path);
        // A failed load stores null, and this call then returns null.
        app->setResourceInstance(library);
    }
    return library;
}

camera_resources_scope::camera_resources_scope() : current_(camera_resource_library()) {}

XrString camera_resources_scope::text(UINT id) {
    XrString s;
    if (xrrxCurrentResourceInstance()) s.loadString(id);  // never the process's own resources
    return s;
}
