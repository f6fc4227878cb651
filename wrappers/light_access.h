// Read and write access of the light wrapper (see CLightWrapper::read_light).
#pragma once
#include "ax/XrAxAutomation.h"
#include "com/hresult.h"
#include "light_wrapper.h"
#include "wrapper_errors.h"

namespace light_access {
inline HRESULT result_of(Xr::ErrorStatus es) { return es == Xr::eOk ? S_OK : E_FAIL; }
inline HRESULT result_of(HRESULT hr) { return hr; }

// The error info of the colour properties: the light's class id is its GUID as well.
inline HRESULT report_invalid(HRESULT hr) {
    return report_wrapper_error(CLSID_LightWrapper, CLSID_LightWrapper, L"Invalid argument.", hr);
}
inline HRESULT report_open_failure() {
    return report_wrapper_error(CLSID_LightWrapper, CLSID_LightWrapper, L"Failed to open object.", E_FAIL);
}
}  // namespace light_access

template <class F>
HRESULT CLightWrapper::open_light(XrDb::OpenMode mode, F&& work) {
    return com::guard([&]() -> HRESULT {
        XrAxDocLock lock;
        if (lock.lockStatus() != Xr::eOk) return E_FAIL;
        XrDbObjectPointer<XrDbLight> light(bound_id(), mode);
        if (!light) return E_FAIL;
        return work(*light.get());
    });
}

template <class F>
HRESULT CLightWrapper::read_light(F&& work) {
    return open_light(XrDb::kForRead,
                      [&](XrDbLight& light) -> HRESULT { return work(static_cast<const XrDbLight&>(light)); });
}

template <class F>
HRESULT CLightWrapper::write_light(F&& work) {
    return open_light(XrDb::kForWrite, [&](XrDbLight& light) { return light_access::result_of(work(light)); });
}

// Shadow properties work on a copy of the light's shadow parameters, read with one access.
template <class F>
HRESULT CLightWrapper::read_shadow(F&& use) {
    XrGiShadowParameters params;
    RETURN_IF_FAILED(read_light([&](const XrDbLight& light) { return params = light.shadowParameters(), S_OK; }));
    return use(params);
}

// `change` answers S_OK to store the changed parameters, anything else to stop with that answer.
template <class F>
HRESULT CLightWrapper::write_shadow(F&& change) {
    XrGiShadowParameters params;
    RETURN_IF_FAILED(read_light([&](const XrDbLight& light) { return params = light.shadowParameters(), S_OK; }));
    HRESULT changed = change(params);
    if (changed != S_OK) return changed;
    return write_light([&](XrDbLight& light) { return light.setShadowParameters(params); });
}
