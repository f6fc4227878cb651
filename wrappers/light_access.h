// Read and write access of the light wrapper (see CLightWrapper::read_light).
#pragma once
#include "ax/XrAxAutomation.h"
#include "com/hresult.h"
#include "light_wrapper.h"

namespace light_access {
inline HRESULT result_of(Xr::ErrorStatus es) { return es == Xr::eOk ? S_OK : E_FAIL; }
inline HRESULT result_of(HRESULT hr) { return hr; }
}  // namespace light_access

template <class F>
HRESULT CLightWrapper::read_light(F&& work) {
    return com::guard([&]() -> HRESULT {
        XrAxDocLock lock;
        if (lock.lockStatus() != Xr::eOk) return E_FAIL;
        XrDbObjectPointer<XrDbLight> light(bound_id(), XrDb::kForRead);
        if (!light) return E_FAIL;
        return work(static_cast<const XrDbLight&>(*light.get()));
    });
}

template <class F>
HRESULT CLightWrapper::write_light(F&& work) {
    return com::guard([&]() -> HRESULT {
        XrAxDocLock lock;
        if (lock.lockStatus() != Xr::eOk) return E_FAIL;
        XrDbObjectPointer<XrDbLight> light(bound_id(), XrDb::kForWrite);
        if (!light) return E_FAIL;
        return light_access::result_of(work(*light.get()));
    });
}
