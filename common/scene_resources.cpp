/*
 * Keeps two separate holds on one library: a handle taken and dropped by explicit calls, and a
 * string loader that loads by itself when first used.
 */
#include "scene_resources.h"

namespace scene_resources {
namespace {
HMODULE g_handle = nullptr;
ResDll g_strings(L"XrSceneRes.dll");
}  // namespace

bool load() noexcept {
    if (!g_handle) g_handle = LoadLibraryW(L"XrSceneRes.dll");
    return g_handle != nullptr;
}

void free() noexcept {
    if (g_handle) {
        FreeLibrary(g_handle);
        g_handle = nullptr;
    }
}

HMODULE handle() noexcept { return g_handle; }
ResDll& strings() noexcept { return g_strings; }

}  // namespace scene_resources
