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

XR_LIGHT_ROW(Shadows, VARIANT_BOOL, get_flag, put_flag)
XR_LIGHT_ROW(ShadowVisible, VARIANT_BOOL, get_flag, put_flag)
// The text's leading integer as the C library reads it, cut to 16 bits; the host decides
// whether it takes the size, and the parameters are stored either way.
XR_LIGHT_ROW(MapSize, BSTR, get_count_text, put_count_text)
XR_LIGHT_ROW(Softness, int, get_count, put_count)
XR_LIGHT_ROW(ShadowSamples, long, get_count, put_count)
STDMETHODIMP CLightWrapper::get_ShadowShape(BSTR* v) noexcept { return com::guard([&] { return props::get_shape(light_store(bound_id()), v); }); }
STDMETHODIMP CLightWrapper::put_ShadowShape(BSTR v) noexcept { return com::guard([&] { return props::put_shape(light_store(bound_id()), v); }); }
XR_LIGHT_ROW(ShadowRadius, double, get_real, put_real)
XR_LIGHT_ROW(ShadowLength, double, get_real, put_real)
XR_LIGHT_ROW(ShadowWidth, double, get_real, put_real)

// The shadow type is a text on a light (a number on the tool).
STDMETHODIMP CLightWrapper::get_ShadowType(BSTR* value) noexcept {
    return com::guard([&] {
        if (!value) return E_POINTER;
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
        // An unknown text leaves the light alone and answers S_FALSE, which SUCCEEDED counts as
        // success; a caller must compare with S_OK to notice. The match is exact, so a difference
        // in letter case is enough to miss.
        if (!light_texts::number_of(kShadowTypeWriteOrder, com::bstr_view(value), match_case::exact, type)) return S_FALSE;
        return write_shadow([&](XrGiShadowParameters& p) { return p.setShadowType(type), S_OK; });
    });
}

