// The ten shadow properties: each works on a copy of the light's shadow parameters, read with
// one access and, for a write, stored whole with another.
#include <cstdlib>

#include "com/owners.h"
#include "light_access.h"
#include "lighting/light_texts.h"
#include "lighting/shadow_shapes.h"
#include "common/real_values.h"

using light_texts::match_case;

namespace {
using light_texts::kShadowTypeText;
using light_texts::kShadowTypeWriteOrder;
}  // namespace

STDMETHODIMP CLightWrapper::get_Shadows(VARIANT_BOOL* value) noexcept {
    if (!value) return E_POINTER;
    return read_shadow([&](const XrGiShadowParameters& p) { return *value = p.shadowsOn() ? VARIANT_TRUE : VARIANT_FALSE, S_OK; });
}

STDMETHODIMP CLightWrapper::put_Shadows(VARIANT_BOOL value) noexcept {
    return write_shadow([&](XrGiShadowParameters& p) { return p.setShadowsOn(value != 0), S_OK; });
}

STDMETHODIMP CLightWrapper::get_ShadowType(BSTR* value) noexcept {
    if (!value) return E_POINTER;
    return com::guard([&] {
        camera_resources_scope texts;
        return read_shadow([&](const XrGiShadowParameters& p) -> HRESULT {
            const int type = p.shadowType();
            if (type < 0 || type > 2) return E_FAIL;
            *value = com::make_bstr(camera_resources_scope::text(kShadowTypeText[type]).str()).release();
            return S_OK;
        });
    });
}

STDMETHODIMP CLightWrapper::put_ShadowType(BSTR value) noexcept {
    return com::guard([&]() -> HRESULT {
        camera_resources_scope texts;
        int type = 0;
        if (!light_texts::number_of(kShadowTypeWriteOrder, com::bstr_view(value), match_case::exact, type)) return S_FALSE;
        return write_shadow([&](XrGiShadowParameters& p) { return p.setShadowType(type), S_OK; });
    });
}

STDMETHODIMP CLightWrapper::get_MapSize(BSTR* value) noexcept {
    if (!value) return E_POINTER;
    return com::guard([&] {
        return read_shadow([&](const XrGiShadowParameters& p) {
            *value = com::make_bstr(std::to_wstring(p.shadowMapSize())).release();
            return S_OK;
        });
    });
}

// The text's leading integer as the C library reads it, cut to 16 bits; the host decides
// whether it takes the size, and the parameters are stored either way.
STDMETHODIMP CLightWrapper::put_MapSize(BSTR value) noexcept {
    const auto size = static_cast<std::uint16_t>(_wtol(value ? value : L""));
    return write_shadow([&](XrGiShadowParameters& p) { return p.setShadowMapSize(size), S_OK; });
}

STDMETHODIMP CLightWrapper::get_Softness(int* value) noexcept {
    if (!value) return E_POINTER;
    return read_shadow([&](const XrGiShadowParameters& p) { return *value = p.shadowMapSoftness(), S_OK; });
}

STDMETHODIMP CLightWrapper::put_Softness(int value) noexcept {
    return write_shadow([&](XrGiShadowParameters& p) { return p.setShadowMapSoftness(static_cast<std::uint8_t>(value)), S_OK; });
}

STDMETHODIMP CLightWrapper::get_ShadowSamples(long* value) noexcept {
    if (!value) return E_POINTER;
    return read_shadow([&](const XrGiShadowParameters& p) { return *value = p.shadowSamples(), S_OK; });
}

STDMETHODIMP CLightWrapper::put_ShadowSamples(long value) noexcept {
    return write_shadow([&](XrGiShadowParameters& p) {
        return p.setShadowSamples(static_cast<std::uint16_t>(value)) ? S_OK : E_FAIL;
    });
}

STDMETHODIMP CLightWrapper::get_ShadowVisible(VARIANT_BOOL* value) noexcept {
    if (!value) return E_POINTER;
    return read_shadow([&](const XrGiShadowParameters& p) {
        return *value = p.shapeVisibility() ? VARIANT_TRUE : VARIANT_FALSE, S_OK;
    });
}

STDMETHODIMP CLightWrapper::put_ShadowVisible(VARIANT_BOOL value) noexcept {
    return write_shadow([&](XrGiShadowParameters& p) { return p.setShapeVisibility(value != 0), S_OK; });
}

STDMETHODIMP CLightWrapper::get_ShadowShape(BSTR* value) noexcept {
    if (!value) return E_POINTER;
    return com::guard([&] {
        return read_shadow([&](const XrGiShadowParameters& p) -> HRESULT {
            std::wstring text;
            if (!shadow_shapes::display_text(p.extendedLightShape(), text)) return E_FAIL;
            *value = com::make_bstr(text).release();
            return S_OK;
        });
    });
}

STDMETHODIMP CLightWrapper::put_ShadowShape(BSTR value) noexcept {
    return com::guard([&]() -> HRESULT {
        int shape = 0;
        if (!shadow_shapes::number_of_text(com::bstr_view(value), shape)) return E_FAIL;
        return write_shadow([&](XrGiShadowParameters& p) { return p.setExtendedLightShape(shape), S_OK; });
    });
}

STDMETHODIMP CLightWrapper::get_ShadowRadius(double* value) noexcept {
    if (!value) return E_POINTER;
    return read_shadow([&](const XrGiShadowParameters& p) { return *value = p.extendedLightRadius(), S_OK; });
}
STDMETHODIMP CLightWrapper::put_ShadowRadius(double value) noexcept {
    RETURN_IF_FAILED(real_values::checked(value));
    return write_shadow([&](XrGiShadowParameters& p) { return p.setExtendedLightRadius(value), S_OK; });
}
STDMETHODIMP CLightWrapper::get_ShadowLength(double* value) noexcept {
    if (!value) return E_POINTER;
    return read_shadow([&](const XrGiShadowParameters& p) { return *value = p.extendedLightLength(), S_OK; });
}
STDMETHODIMP CLightWrapper::put_ShadowLength(double value) noexcept {
    RETURN_IF_FAILED(real_values::checked(value));
    return write_shadow([&](XrGiShadowParameters& p) { return p.setExtendedLightLength(value), S_OK; });
}
STDMETHODIMP CLightWrapper::get_ShadowWidth(double* value) noexcept {
    if (!value) return E_POINTER;
    return read_shadow([&](const XrGiShadowParameters& p) { return *value = p.extendedLightWidth(), S_OK; });
}
STDMETHODIMP CLightWrapper::put_ShadowWidth(double value) noexcept {
    RETURN_IF_FAILED(real_values::checked(value));
    return write_shadow([&](XrGiShadowParameters& p) { return p.setExtendedLightWidth(value), S_OK; });
}
