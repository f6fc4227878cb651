// XrAx's own automation objects: their type information comes from the host type library in
// this DLL, and each counts as a lock on the DLL.
#pragma once
#include <utility>

#include "hostcom/dispatch_object.h"
#include "xrax_module.h"

namespace xrax {

struct HostLibrary {
    static void lock() { lockHostModule(); }
    static void unlock() { unlockHostModule(); }
    static HRESULT type_info(REFIID iid, ITypeInfo** info) { return hostTypeInfo(iid, info); }
};

template <class I>
using DispatchObject = hostcom::dispatch_object<I, HostLibrary>;

// A new T (constructed from args) asked for `iid`; the creation reference is dropped.
template <class T, class... Args>
HRESULT createObject(REFIID iid, void** out, Args&&... args) {
    return hostcom::create_object<T>(iid, out, std::forward<Args>(args)...);
}

}  // namespace xrax
