// Name, type, switches, colour, brightness, cone angles, target flag and glyph display.
#include "common/color_objects.h"
#include "com/com_ptr.h"
#include "com/owners.h"
#include "ed/XrEdUser.h"
#include "light_access.h"
#include "lighting/light_texts.h"
#include "lighting/photometric_drawing.h"

using light_texts::match_case;

namespace {

// Exposes a light's general settings as COM properties. Getters copy a value out through
// read_light and turn type and display codes into resource text; setters for those look the text
// up in a write-order table and only then change the light through write_light. The colour pair
// locks the document and opens the light itself, so that it can report a failed open and a bad
// colour object separately. Both callers of text_out create a camera_resources_scope first and
// keep it alive while the text is fetched.
HRESULT text_out(unsigned id, BSTR* value) {
    *value = com::make_bstr(camera_resources_scope::text(id).str()).release();
    return S_OK;
}

}  // namespace

STDMETHODIMP CLightWrapper::get_Name(BSTR* value) noexcept {
    return com::guard([&]() -> HRESULT {
        if (!value) return E_POINTER;
        return read_light([&](const XrDbLight& light) {
            *value = com::make_bstr(light.name()).release();
            return S_OK;
        });
    });
}

// A refused name is explained to the user in a dialog, so the caller gets S_FALSE, a success code,
// and raises no second error of its own from a FAILED test.
STDMETHODIMP CLightWrapper::put_Name(BSTR value) noexcept {
    return com::guard([&]() -> HRESULT {
        camera_resources_scope texts;
        const std::wstring name(com::bstr_view(value));
        // Captured from inside the lambda because the HRESULT from write_light does not show which
        // database status refused the name.
        Xr::ErrorStatus status = Xr::eOk;
        HRESULT hr = write_light([&](XrDbLight& light) { return status = light.setName(name.c_str()); });
        if (SUCCEEDED(hr)) return S_OK;
        const std::wstring title = camera_resources_scope::text(light_texts::kLightNameTitle).str();
        const std::wstring invalid = camera_resources_scope::text(light_texts::kInvalidLightName).str();
        HWND main = xredGetMainWindow();
        // The duplicate case is known only from the status and is tested first; the empty case is
        // decided from the text itself.
        if (status == Xr::eDuplicateRecordName)
            CXrStandardTaskDialog::ShowDuplicateNameErrorDialog(main, title.c_str(), name.c_str());
        else if (name.empty())
            CXrStandardTaskDialog::ShowInvalidNameEmptyNameDialog(main, title.c_str(), invalid.c_str());
        else
            CXrStandardTaskDialog::ShowInvalidNameUnsupportedCharacters(main, title.c_str(), invalid.c_str());
        return S_FALSE;
    });
}

// Types 1 to 3 index the text table directly, and a web light is named according to the drawing.
// Any type left over returns a null string with S_FALSE.
STDMETHODIMP CLightWrapper::get_LightType(BSTR* value) noexcept {
    return com::guard([&]() -> HRESULT {
        if (!value) return E_POINTER;
        camera_resources_scope texts;
        int type = 0;
        RETURN_IF_FAILED(read_light([&](const XrDbLight& light) {
            type = light.lightType();
            return S_OK;
        }));
        // The range test keeps the table index in bounds; slot 0 is never read here.
        if (type >= 1 && type <= 3) return text_out(light_texts::kLightTypeText[type], value);
        // Outside a photometric drawing a web light is presented as a point light, so the text
        // read back does not always identify the stored type.
        if (type == XrDbLight::kWebLight)
            return text_out(is_photometric_drawing() ? light_texts::kWebLightText : light_texts::kPointLightText, value);
        *value = nullptr;
        return S_FALSE;
    });
}

STDMETHODIMP CLightWrapper::put_LightType(BSTR value) noexcept {
    return com::guard([&]() -> HRESULT {
        camera_resources_scope texts;
        int type = 0;
        // The match is exact, so a difference in case counts as unknown text. It returns S_FALSE
        // before the light is opened, leaving it unchanged.
        if (!light_texts::number_of(light_texts::kLightTypeWriteOrder, com::bstr_view(value), match_case::exact, type))
            return S_FALSE;
        return write_light([&](XrDbLight& light) -> HRESULT {
            if (light.setLightType(type) != Xr::eOk) return E_FAIL;
            if (type != XrDbLight::kSpotLight) return S_OK;
            // A spot light needs a direction and an area shape.
            XrGePoint3d target = light.targetLocation();
            // A target lying on the position gives no direction, so it is moved 10 units down the
            // Z axis: a light at (5, 5, 20) gets the target (5, 5, 10). A target that already
            // differs is written back as it was.
            if ((target - light.position()).isZeroLength()) target = light.position() + XrGeVector3d(0, 0, -10.0);
            if (light.setTargetLocation(target) != Xr::eOk) return E_FAIL;
            XrGiShadowParameters shadow = light.shadowParameters();
            const int shape = shadow.extendedLightShape();
            // A rectangle or disk already chosen is kept; any other shape becomes a rectangle. The
            // change is made on a local copy and reaches the light only through
            // setShadowParameters.
            if (shape != XrGiShadowParameters::kRectangle && shape != XrGiShadowParameters::kDisk) {
                shadow.setExtendedLightShape(XrGiShadowParameters::kRectangle);
                if (light.setShadowParameters(shadow) != Xr::eOk) return E_FAIL;
            }
            return S_OK;
        });
    });
}

namespace props = light_properties;
namespace id = dispid::light;
using light_access::light_store;

// Each row ties a property to its automation type and helper pair: switches travel as VARIANT_BOOL
// through the flag helpers, angles and intensity through the real-number helpers.
XR_LIGHT_ROW(Status, VARIANT_BOOL, get_flag, put_flag)
XR_LIGHT_ROW(PlotGlyph, VARIANT_BOOL, get_flag, put_flag)
XR_LIGHT_ROW(HasTarget, VARIANT_BOOL, get_flag, put_flag)
XR_LIGHT_ROW(HotSpot, VELOANGLE, get_real, put_real)
XR_LIGHT_ROW(FallOff, VELOANGLE, get_real, put_real)
XR_LIGHT_ROW(Intensity, VELOUNITLESS, get_real, put_real)

STDMETHODIMP CLightWrapper::get_GlyphDisplay(BSTR* value) noexcept {
    return com::guard([&]() -> HRESULT {
        if (!value) return E_POINTER;
        camera_resources_scope texts;
        int display = -1;
        RETURN_IF_FAILED(read_light([&](const XrDbLight& light) { return display = light.glyphDisplay(), S_OK; }));
        // Only 0 to 2 have a text. Any other value gives an empty string with S_OK, unlike
        // get_LightType, which gives null with S_FALSE.
        if (display >= 0 && display <= 2) return text_out(light_texts::kGlyphDisplayText[display], value);
        *value = com::make_bstr(L"").release();
        return S_OK;
    });
}

STDMETHODIMP CLightWrapper::put_GlyphDisplay(BSTR value) noexcept {
    return com::guard([&]() -> HRESULT {
        camera_resources_scope texts;
        int display = 0;
        // Unknown text is an error here, while put_LightType answers the same case with S_FALSE.
        if (!light_texts::number_of(light_texts::kGlyphDisplayWriteOrder, com::bstr_view(value), match_case::exact, display))
            return E_FAIL;
        return write_light([&](XrDbLight& light) { return light.setGlyphDisplay(display); });
    });
}

// Colour: the host's colour object carries the packed value and the colour and book names. A
// light that cannot be opened reports "Failed to open object."; a failing colour object
// "Invalid argument." with its HRESULT.
STDMETHODIMP CLightWrapper::get_Color(IVeloXrCmColor** ppColor) noexcept {
    return com::guard([&]() -> HRESULT {
        if (!ppColor) return E_POINTER;
        // Declared before the light pointer and so destroyed after it: the light is closed while
        // the document is still locked.
        XrAxDocLock lock;
        if (lock.lockStatus() != Xr::eOk)
            return light_access::report_open_failure();
        XrDbObjectPointer<XrDbLight> light(bound_id(), XrDb::kForRead);
        if (!light) return light_access::report_open_failure();
        // The smart pointer owns the new colour object until detach hands it to the caller. Every
        // earlier return releases it and leaves *ppColor untouched.
        com::com_ptr<IVeloXrCmColor> color;
        if (FAILED(color_objects::create(IID_IVeloXrCmColor, color.put_void())) || !color)
            return E_UNEXPECTED;
        const XrCmColor& value = light->lightColor();
        auto colorName = com::make_bstr(value.colorName());
        auto bookName = com::make_bstr(value.bookName());
        HRESULT hr = color->put_EntityColor(static_cast<long>(value.color()));
        if (SUCCEEDED(hr)) hr = color->SetNames(colorName.get(), bookName.get());
        if (FAILED(hr)) return light_access::report_invalid(hr);
        color_objects::set_flag(color.get());
        *ppColor = color.detach();
        return S_OK;
    });
}

STDMETHODIMP CLightWrapper::put_Color(IVeloXrCmColor* value) noexcept {
    return com::guard([&]() -> HRESULT {
        if (!value) return light_access::report_invalid(E_INVALIDARG);
        long packed = 0;
        com::unique_bstr colorName, bookName;
        // Everything is read from the caller's object before the document is locked or the light
        // opened, so a failing colour object cannot leave the light half changed.
        HRESULT hr = value->get_EntityColor(&packed);
        if (SUCCEEDED(hr)) hr = value->get_ColorName(colorName.put());
        if (SUCCEEDED(hr)) hr = value->get_BookName(bookName.put());
        if (FAILED(hr)) return light_access::report_invalid(hr);
        XrCmColor color;
        // The packed value must be accepted before the names are attached; a rejected one is
        // reported as an invalid argument.
        if (color.setColor(static_cast<std::uint32_t>(packed)) != Xr::eOk)
            return light_access::report_invalid(E_INVALIDARG);
        color.setNames(colorName.get(), bookName.get());
        XrAxDocLock lock;
        if (lock.lockStatus() != Xr::eOk)
            return light_access::report_open_failure();
        XrDbObjectPointer<XrDbLight> light(bound_id(), XrDb::kForWrite);
        if (!light) return light_access::report_open_failure();
        return light->setLightColor(color) == Xr::eOk ? S_OK : E_FAIL;
    });
}
