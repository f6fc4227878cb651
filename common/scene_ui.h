// Functions of the host's scene user-interface service, found by name. The module is loaded on
// demand; a missing module, service, dynamic linker or symbol gives a null address.
#pragma once
#include <windows.h>

#include <map>
#include <string>

// Looks the function up afresh on every call.
void* find_scene_ui_function(const char* name) noexcept;

template <class Fn>
Fn find_scene_ui_function_as(const char* name) noexcept {
    return reinterpret_cast<Fn>(find_scene_ui_function(name));
}

// Keeps every address it found while the module that served them still serves the service; a
// name not found is looked up again at the next request. The host may unload the scene
// user-interface module at any time: each request first checks that the service's module is
// still the one the kept addresses came from, and forgets them all when it is not.
class scene_ui_cache {
public:
    void* find(const char* name) noexcept;
    void clear() noexcept;

private:
    HMODULE provider_ = nullptr;  // the module serving the service when the addresses were found
    std::map<std::string, void*> found_;
};

// The module's own cache; cleared when the host unloads the module as a plug-in.
scene_ui_cache& module_scene_ui_cache() noexcept;
