// The one place where C++ failures become HRESULTs: every export and COM method of XrAx runs its
// body through xrax::guarded, so that no exception leaves the library.
#pragma once
#include <windows.h>

#include <new>

namespace xrax {

template <class F>
HRESULT guarded(F&& body) noexcept {
    try {
        return body();
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_UNEXPECTED;
    }
}

}  // namespace xrax
