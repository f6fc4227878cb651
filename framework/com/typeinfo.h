// Type information of the module's own interfaces, loaded once per interface under the module's
// critical section and kept until the module goes away.
#pragma once
#include <windows.h>
#include <oaidl.h>

namespace com {

enum class typelib_source {
    module_file,   // any version of the library, read straight from the module's own file
    registration,  // version 1.0, found through the library's registration
};

// Answers a new reference to the type information of `iid` from the library `libid`.
HRESULT get_typeinfo(REFGUID libid, REFIID iid, typelib_source source, LCID lcid, ITypeInfo** out) noexcept;
// Forgets every cached entry (module shutdown, tests).
void release_typeinfo_cache() noexcept;

}  // namespace com
