// The camera resource library (the host camera module's string library): the texts of the
// wrappers and their palette answers. Loaded on first use and kept on the camera application
// object; a scope makes it the current resource library and restores the previous one.
#pragma once
#include <windows.h>

#include <optional>

#include "rx/XrRxResourceInstance.h"
#include "rx/XrString.h"

class camera_resources_scope {
public:
    camera_resources_scope();
    camera_resources_scope(const camera_resources_scope&) = delete;
    camera_resources_scope& operator=(const camera_resources_scope&) = delete;

    // The text of string `id` from the library now current (empty when missing).
    static XrString text(UINT id);

private:
    XrRxResourceInstance current_;
};

// The library's handle, loading it when needed; null when it cannot be had.
HINSTANCE camera_resource_library();
