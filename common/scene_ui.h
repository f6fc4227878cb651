// Functions of the host's scene user-interface service, found by name. The module is loaded on
// demand; a missing module, service, dynamic linker or symbol gives a null address.
#pragma once
#include <map>
#include <string>

// Looks the function up afresh on every call.
void* find_scene_ui_function(const char* name) noexcept;

template <class Fn>
Fn find_scene_ui_function_as(const char* name) noexcept {
    return reinterpret_cast<Fn>(find_scene_ui_function(name));
}

// Keeps every address it found; a name not found is looked up again at the next request.
class scene_ui_cache {
public:
    void* find(const char* name) noexcept;

private:
    std::map<std::string, void*> found_;
};

// The module's own cache, kept for the life of the module.
scene_ui_cache& module_scene_ui_cache() noexcept;
