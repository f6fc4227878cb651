// Lamp intensity and colour, the resulting intensity and colour, the web file and its rotation,
// and the illuminance distance.
#include "common/color_objects.h"
#include "com/com_ptr.h"
#include "com/owners.h"
#include "db/color/xrdb_color_resolve.h"
#include "lighting/lamp_values.h"
#include "light_access.h"
#include "lighting/result_color.h"

namespace props = light_properties;
using light_access::light_store;
using light_access::report_invalid;
using light_access::report_open_failure;
namespace id = dispid::light;

// The one-line members build a light_store over bound_id() on each call, so no light state is kept
// in the wrapper. Their bodies run inside com::guard because an exception leaving a noexcept
// member would end the process.
STDMETHODIMP CLightWrapper::get_LampIntensity(VARIANT* value) noexcept { return com::guard([&] { return props::get_lamp_intensity(light_store(bound_id()), value); }); }
STDMETHODIMP CLightWrapper::put_LampIntensity(VARIANT value) noexcept { return com::guard([&] { return props::put_lamp_intensity(light_store(bound_id()), value); }); }
STDMETHODIMP CLightWrapper::get_ResultIntensity(BSTR* value) noexcept { return com::guard([&] { return props::get_result_intensity(light_store(bound_id()), value); }); }
// The value is unnamed and dropped. Only the property's row is passed on, and the light is not
// looked up.
STDMETHODIMP CLightWrapper::put_ResultIntensity(BSTR) noexcept { return com::guard([&] { return props::put_not_taken(props::row_of(id::kResultIntensity)); }); }
STDMETHODIMP CLightWrapper::get_LampColor(VARIANT* value) noexcept { return com::guard([&] { return props::get_lamp_color(light_store(bound_id()), value); }); }
STDMETHODIMP CLightWrapper::put_LampColor(VARIANT value) noexcept { return com::guard([&] { return props::put_lamp_color(light_store(bound_id()), value); }); }

// The light's colour filtered by its lamp's colour, both read with one open. A light that
// cannot be opened reports "Failed to open object." as the colour read does.
STDMETHODIMP CLightWrapper::get_ResultColor(IVeloXrCmColor** ppColor) noexcept {
    return com::guard([&]() -> HRESULT {
        // Tested before the lock, so a null pointer costs no access to the document.
        if (!ppColor) return E_POINTER;
        // Both values are declared outside the block below so that they outlive the open light;
        // the colour work then runs on them with the light closed and the lock released.
        XrCmColor filter;
        lamp_values::lamp_color color;
        {
            // Declared before the light pointer because destructors run in reverse order: the
            // light must close while the document is still locked.
            XrAxDocLock lock;
            if (lock.lockStatus() != Xr::eOk) return report_open_failure();
            XrDbObjectPointer<XrDbLight> light(bound_id(), XrDb::kForRead);
            if (!light) return report_open_failure();
            filter = light->lightColor();
            color = light_store::lamp_color_of(*light.get());
        }
        XrGiColorRGB lamp_rgb;
        // The outcome is kept rather than acted on at once, so that a failing filter step is
        // reported first. With both failing, the caller gets the reported open failure, not the
        // bare E_FAIL.
        const bool lamp_known = lamp_values::lamp_rgb(color, lamp_rgb);
        XrCmColor result;
        if (!filtered_result_color(filter, lamp_rgb, result)) return report_open_failure();
        if (!lamp_known) return E_FAIL;

        com::com_ptr<IVeloXrCmColor> answer;
        // A failure code and a success without an object end the same way, so the pointer can be
        // used below without another test.
        if (FAILED(color_objects::create(IID_IVeloXrCmColor, answer.put_void())) ||
            !answer)
            return E_UNEXPECTED;
        HRESULT hr = answer->put_EntityColor(static_cast<long>(result.color()));
        // Until detach() hands the reference to the caller, the smart pointer owns the new object.
        // This return therefore releases it and leaves *ppColor unwritten.
        if (FAILED(hr)) return report_invalid(hr);
        *ppColor = answer.detach();
        return S_OK;
    });
}

STDMETHODIMP CLightWrapper::put_ResultColor(IVeloXrCmColor*) noexcept { return com::guard([&] { return props::put_not_taken(props::row_of(id::kResultColor)); }); }

STDMETHODIMP CLightWrapper::get_WebFile(BSTR* value) noexcept { return com::guard([&] { return props::get_web_file(light_store(bound_id()), value); }); }
STDMETHODIMP CLightWrapper::put_WebFile(BSTR value) noexcept { return com::guard([&] { return props::put_web_file(light_store(bound_id()), value); }); }
STDMETHODIMP CLightWrapper::get_WebPreview(VARIANT* value) noexcept { return com::guard([&] { return props::get_web_preview(light_store(bound_id()), value); }); }
STDMETHODIMP CLightWrapper::put_WebPreview(VARIANT) noexcept { return com::guard([&] { return props::put_not_taken(props::row_of(id::kWebPreview)); }); }
// The index selects the axis: 0 for X, 1 for Y, 2 for Z. A getter and its setter must use the same
// one.
STDMETHODIMP CLightWrapper::get_WebRotateX(VELOANGLE* v) noexcept { return com::guard([&] { return props::get_web_rotation(light_store(bound_id()), 0, v); }); }
STDMETHODIMP CLightWrapper::put_WebRotateX(VELOANGLE v) noexcept { return com::guard([&] { return props::put_web_rotation(light_store(bound_id()), 0, v); }); }
STDMETHODIMP CLightWrapper::get_WebRotateY(VELOANGLE* v) noexcept { return com::guard([&] { return props::get_web_rotation(light_store(bound_id()), 1, v); }); }
STDMETHODIMP CLightWrapper::put_WebRotateY(VELOANGLE v) noexcept { return com::guard([&] { return props::put_web_rotation(light_store(bound_id()), 1, v); }); }
STDMETHODIMP CLightWrapper::get_WebRotateZ(VELOANGLE* v) noexcept { return com::guard([&] { return props::get_web_rotation(light_store(bound_id()), 2, v); }); }
STDMETHODIMP CLightWrapper::put_WebRotateZ(VELOANGLE v) noexcept { return com::guard([&] { return props::put_web_rotation(light_store(bound_id()), 2, v); }); }
// The type given here must stay the double of the header's get_ and put_IlluminanceDistance
// declarations.
XR_LIGHT_ROW(IlluminanceDistance, double, get_real, put_real)
