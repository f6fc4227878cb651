// The ten shadow properties: each works on a copy of the light's shadow parameters, read with
// one access and, for a write, stored whole with another.
#include "com/owners.h"
#include "light_access.h"
#include "lighting/light_texts.h"

using light_texts::match_case;

namespace {
using light_texts::kShadowTypeText;
using light_texts::kShadowTypeWriteOrder;
}  // namespace

namespace props = light_properties;
namespace id = dispid::light;
using light_access::light_store;

STDMETHODIMP CLightWrapper::get_Shadows(VARIANT_BOOL* v) noexcept { return props::get_flag(light_store(bound_id()), id::kShadows, v); }
STDMETHODIMP CLightWrapper::put_Shadows(VARIANT_BOOL v) noexcept { return props::put_flag(light_store(bound_id()), id::kShadows, v); }
STDMETHODIMP CLightWrapper::get_ShadowVisible(VARIANT_BOOL* v) noexcept { return props::get_flag(light_store(bound_id()), id::kShadowVisible, v); }
STDMETHODIMP CLightWrapper::put_ShadowVisible(VARIANT_BOOL v) noexcept { return props::put_flag(light_store(bound_id()), id::kShadowVisible, v); }
// The text's leading integer as the C library reads it, cut to 16 bits; the host decides
// whether it takes the size, and the parameters are stored either way.
STDMETHODIMP CLightWrapper::get_MapSize(BSTR* v) noexcept { return props::get_count_text(light_store(bound_id()), id::kMapSize, v); }
STDMETHODIMP CLightWrapper::put_MapSize(BSTR v) noexcept { return props::put_count_text(light_store(bound_id()), id::kMapSize, v); }
STDMETHODIMP CLightWrapper::get_Softness(int* v) noexcept { return props::get_count(light_store(bound_id()), id::kSoftness, v); }
STDMETHODIMP CLightWrapper::put_Softness(int v) noexcept { return props::put_count(light_store(bound_id()), id::kSoftness, v); }
STDMETHODIMP CLightWrapper::get_ShadowSamples(long* v) noexcept { return props::get_count(light_store(bound_id()), id::kShadowSamples, v); }
STDMETHODIMP CLightWrapper::put_ShadowSamples(long v) noexcept { return props::put_count(light_store(bound_id()), id::kShadowSamples, v); }
STDMETHODIMP CLightWrapper::get_ShadowShape(BSTR* v) noexcept { return props::get_shape(light_store(bound_id()), v); }
STDMETHODIMP CLightWrapper::put_ShadowShape(BSTR v) noexcept { return props::put_shape(light_store(bound_id()), v); }
STDMETHODIMP CLightWrapper::get_ShadowRadius(double* v) noexcept { return props::get_real(light_store(bound_id()), id::kShadowRadius, v); }
STDMETHODIMP CLightWrapper::put_ShadowRadius(double v) noexcept { return props::put_real(light_store(bound_id()), id::kShadowRadius, v); }
STDMETHODIMP CLightWrapper::get_ShadowLength(double* v) noexcept { return props::get_real(light_store(bound_id()), id::kShadowLength, v); }
STDMETHODIMP CLightWrapper::put_ShadowLength(double v) noexcept { return props::put_real(light_store(bound_id()), id::kShadowLength, v); }
STDMETHODIMP CLightWrapper::get_ShadowWidth(double* v) noexcept { return props::get_real(light_store(bound_id()), id::kShadowWidth, v); }
STDMETHODIMP CLightWrapper::put_ShadowWidth(double v) noexcept { return props::put_real(light_store(bound_id()), id::kShadowWidth, v); }

// The shadow type is a text on a light (a number on the tool).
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

