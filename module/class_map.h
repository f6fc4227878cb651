// The class-object map: one row per creatable class, in a fixed order. DllGetClassObject,
// registration and module start and stop all walk it.
#pragma once
#include <windows.h>
#include <unknwn.h>

#include "com/class_factory.h"
#include "com/owners.h"

namespace class_map {

// A row's class object, kept encoded (EncodePointer) and released with its owner.
inline void release_encoded_unknown(void* encoded) noexcept { static_cast<IUnknown*>(DecodePointer(encoded))->Release(); }
using encoded_unknown = com::unique_handle<void*, &release_encoded_unknown>;

struct row {
    const CLSID* clsid;
    HRESULT (*update_registry)(bool do_register);
    com::creator_fn get_class_object;  // null until the class is built
    com::creator_fn create_instance;
    encoded_unknown cached;  // the class object once made
    const wchar_t* (*description)();
    const void* (*categories)();
    void (*object_main)(bool starting);
};

row* begin() noexcept;
row* end() noexcept;

// The steps of DllGetClassObject after the out pointer has been checked and cleared.
HRESULT get_class_object(REFCLSID clsid, REFIID iid, void** out) noexcept;
void release_class_objects() noexcept;
void object_main_all(bool starting) noexcept;
// Set when the critical section guarding the class-object cache could not be made.
bool cache_section_failed() noexcept;

}  // namespace class_map
