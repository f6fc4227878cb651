// The library's automation objects: each has one dual interface I (and, for the shader and
// procedural kinds, the base interface I derives from); their type information comes from this
// library's type library, and each counts as a lock on the library.
#pragma once
#include "defser_module.h"
#include "hostcom/dispatch_object.h"

namespace defser {

struct DefinitionLibrary {
    static void lock() { lockModule(); }
    static void unlock() { unlockModule(); }
    static HRESULT type_info(REFIID iid, ITypeInfo** info) { return typeInfo(iid, info); }
};

template <class I>
using DispatchBase = hostcom::dispatch_object<I, DefinitionLibrary>;

}  // namespace defser
