// Functions of the host's scene user-interface service, found by name. The module is loaded on
// demand; a missing module, service, dynamic linker or symbol gives a null address.
#pragma once
#include <windows.h>

#include <map>
#include <string>

// Looks the function up afresh on every call.
void* find_scene_ui_function(const char* name) noexcept;

// A function of the service: its name tied to its type, so that a caller cannot take one
// function for another.
template <class Fn>
struct scene_ui_function {
    const char* name;
};

template <class Fn>
Fn find_scene_ui(scene_ui_function<Fn> function) noexcept {
    return reinterpret_cast<Fn>(find_scene_ui_function(function.name));
}

// Keeps every address it found while the module that served them still serves the service; a
// name not found is looked up again at the next request. The host may unload the scene
// user-interface module at any time: each request first checks that the service's module is
// still the one the kept addresses came from, and forgets them all when it is not.
class scene_ui_cache {
public:
    void* find(const char* name) noexcept;
    template <class Fn>
    Fn find(scene_ui_function<Fn> function) noexcept {
        return reinterpret_cast<Fn>(find(function.name));
    }
    void clear() noexcept;

private:
    HMODULE provider_ = nullptr;  // the module serving the service when the addresses were found
    std::map<std::string, void*> found_;
};

// The module's own cache; cleared when the host unloads the module as a plug-in.
scene_ui_cache& module_scene_ui_cache() noexcept;
