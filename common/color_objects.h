// New objects of the host's colour class. Its class object is fetched once per thread and kept
// until the module unloads: a CoCreateInstance per colour read would repeat the class look-up
// in the registry every time.
#pragma once
#include <windows.h>
#include <objbase.h>

namespace color_objects {

// As CoCreateInstance(CLSID_VeloXrCmColor, nullptr, CLSCTX_ALL, iid, out): a new object each call.
HRESULT create(REFIID iid, void** out) noexcept;

// Gives back every kept class object; a later create fetches it again.
void release_class_objects() noexcept;

}  // namespace color_objects
