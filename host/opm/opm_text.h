// Texts of the palette tables: string resources of the instance a palette-facing object names.
#pragma once
#include <windows.h>
#include <oleauto.h>

namespace xropm {

// S_OK with a new BSTR holding string `id` of `resources`; S_FALSE with null for id 0 or a
// string the instance lacks; E_OUTOFMEMORY.
HRESULT load_text(HINSTANCE resources, UINT id, BSTR* out);

}  // namespace xropm
