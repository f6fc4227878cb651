// How the object and entity members reach their object: reads open it for read; writes take
// the lock of its document and open it for write. Both close it before they answer.
#pragma once
#include <string>
#include <utility>

#include "XrAxAutomation.h"
#include "boundary.h"
#include "opened_object.h"

namespace xrax {

// A failure status of a setter: a value the object refuses is the caller's bad argument
// (E_INVALIDARG); anything else is the host's own failure (E_FAIL).
HRESULT setterResult(Xr::ErrorStatus es);

// Whether a write may go ahead under `lock`: a refused lock stops it; an object of a database
// that no document shows (or one held outside any database) is written without a lock.
inline bool lockAllowsWrite(const XrAxDocLock& lock) { return lock.lockStatus() != Xr::eLockViolation; }

// `read(const T&)` answers an HRESULT.
template <class T, class F>
HRESULT readAs(XrAxObjectRef& ref, F&& read) {
    return guarded([&]() -> HRESULT {
        OpenedObject<T> obj(ref, XrDb::kForRead);
        if (!obj) return E_FAIL;
        return read(static_cast<const T&>(*obj));
    });
}

// `write(T&)` answers the host status of the change.
template <class T, class F>
HRESULT writeAs(XrAxObjectRef& ref, F&& write) {
    return guarded([&]() -> HRESULT {
        XrAxDocLock lock(ref.objectId());
        if (!lockAllowsWrite(lock)) return E_FAIL;
        OpenedObject<T> obj(ref, XrDb::kForWrite);
        if (!obj) return E_FAIL;
        return setterResult(write(*obj));
    });
}

template <class F>
HRESULT readEntity(XrAxObjectRef& ref, F&& read) {
    return readAs<XrDbEntity>(ref, std::forward<F>(read));
}
template <class F>
HRESULT writeEntity(XrAxObjectRef& ref, F&& write) {
    return writeAs<XrDbEntity>(ref, std::forward<F>(write));
}

// A new BSTR copy of `text` in `out`.
HRESULT textOut(const std::wstring& text, BSTR* out);

}  // namespace xrax
