/*
 * Turns the drawing's statuses and strings into what COM callers expect, an HRESULT or a BSTR.
 */
#include "entity_access.h"

#include <oleauto.h>

namespace xrax {
namespace {

constexpr Xr::ErrorStatus kArgumentStatuses[] = {Xr::eInvalidInput, Xr::eInvalidName, Xr::eKeyNotFound,
                                                 Xr::eDuplicateRecordName, Xr::eInvalidIndex,
                                                 Xr::eRegappIdNotFound};

}  // namespace

HRESULT setterResult(Xr::ErrorStatus es) {
    if (es == Xr::eOk) return S_OK;
    if (es == Xr::eOutOfMemory) return E_OUTOFMEMORY;
    // A listed status blames the caller's value: eInvalidIndex gives E_INVALIDARG, while
    // eNoDatabase ends as E_FAIL.
    for (Xr::ErrorStatus arg : kArgumentStatuses)
        if (arg == es) return E_INVALIDARG;
    return E_FAIL;
}

// The length is passed on, so embedded nulls survive; an empty text gives an allocated empty BSTR,
// not null. The caller frees it.
HRESULT textOut(const std::wstring& text, BSTR* out) {
    if (!out) return E_POINTER;
    *out = SysAllocStringLen(text.c_str(), static_cast<UINT>(text.size()));
    return *out ? S_OK : E_OUTOFMEMORY;
}

}  // namespace xrax
