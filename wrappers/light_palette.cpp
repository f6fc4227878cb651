// The light wrapper's answers to the Properties palette: names and categories from the tables,
// and which rows are shown, editable, filterable, offer choices and split into X, Y, Z rows,
// asked afresh each time from the light and the drawing.
#include <algorithm>
#include <initializer_list>
#include <utility>
#include <vector>

#include "com/owners.h"
#include "ed/XrApDocument.h"
#include "light_access.h"
#include "light_palette_tables.h"
#include "light_texts.h"
#include "common/photometric_drawing.h"
#include "common/shadow_shapes.h"

namespace {

using light_palette::kPropertyMap;

bool in(DISPID id, std::initializer_list<DISPID> ids) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }
bool between(DISPID id, DISPID lo, DISPID hi) { return id >= lo && id <= hi; }

// Choice lists for the palette: new BSTRs and cookies in CoTaskMemAlloc'd arrays of one length.
using choices = std::vector<std::pair<std::wstring, DWORD>>;

HRESULT hand_out(const choices& list, CALPOLESTR* strings, CADWORD* cookies) {
    const ULONG n = static_cast<ULONG>(list.size());
    auto* texts = static_cast<LPOLESTR*>(CoTaskMemAlloc(sizeof(LPOLESTR) * std::max<ULONG>(n, 1)));
    auto* values = static_cast<DWORD*>(CoTaskMemAlloc(sizeof(DWORD) * std::max<ULONG>(n, 1)));
    if (!texts || !values) {
        CoTaskMemFree(texts);
        CoTaskMemFree(values);
        return E_OUTOFMEMORY;
    }
    for (ULONG i = 0; i < n; ++i) {
        texts[i] = com::make_bstr_nothrow(list[i].first);
        values[i] = list[i].second;
        if (!texts[i]) {
            for (ULONG j = 0; j < i; ++j) SysFreeString(texts[j]);
            CoTaskMemFree(texts);
            CoTaskMemFree(values);
            return E_OUTOFMEMORY;
        }
    }
    strings->cElems = n;
    strings->pElems = texts;
    cookies->cElems = n;
    cookies->pElems = values;
    return S_OK;
}

std::wstring text(unsigned id) { return camera_resources_scope::text(id).str(); }

HRESULT text_variant(const std::wstring& value, VARIANT* out) {
    BSTR b = com::make_bstr_nothrow(value);
    if (!b) return E_OUTOFMEMORY;
    VariantClear(out);
    V_VT(out) = VT_BSTR;
    V_BSTR(out) = b;
    return S_OK;
}

// Cookie -> text of a drop-down whose values are numbers; unknown cookies give the empty text.
std::wstring text_of_cookie(std::initializer_list<std::pair<DWORD, unsigned>> table, DWORD cookie) {
    for (const auto& [c, id] : table)
        if (c == cookie) return text(id);
    return L"";
}

struct sub_rows {
    DISPID id;
    unsigned x, y, z;
};
constexpr sub_rows kSubRows[] = {{11, 2663, 2664, 2665}, {12, 2669, 2670, 2671}, {20, 2659, 2661, 2662}, {21, 2672, 2674, 2675}};

}  // namespace

STDMETHODIMP CLightWrapper::GetDisplayName(DISPID dispId, BSTR* name) noexcept {
    camera_resources_scope texts;
    return XrOpmGetDisplayName(camera_resource_library(), kPropertyMap, dispId, name);
}

STDMETHODIMP CLightWrapper::Editable(DISPID dispId, BOOL* editable) noexcept {
    return com::guard([&] { return editable_steps(dispId, editable); });
}

// Each step may only clear the caller's flag.
HRESULT CLightWrapper::editable_steps(DISPID id, BOOL* editable) {
    auto clear = [&] {
        if (editable) *editable = FALSE;
    };
    if (id == 1) {  // a name is edited for one light at a time
        xr_name ss{};
        if (xredSSGet(L"_I", nullptr, nullptr, nullptr, ss) != RTNORM) {
            clear();
        } else {
            int length = 0, lights = 0;
            xredSSLength(ss, &length);
            for (int i = 0; i < length; ++i) {
                XrDbObjectId entity;
                if (xredSSNameX(ss, i, &entity) != RTNORM) continue;
                XrDbObjectPointer<XrDbObject> obj(entity, XrDb::kForRead);
                if (obj && obj->isKindOf(XrDbLight::desc())) ++lights;
            }
            xredSSFree(ss);
            if (lights != 1) clear();
        }
    }
    bool on = false;
    RETURN_IF_FAILED(read_light([&](const XrDbLight& l) { return on = l.isOn(), S_OK; }));
    if (!on && (id == 5 || id == 9 || between(id, 13, 19))) clear();

    XrGiShadowParameters shadow;
    RETURN_IF_FAILED(read_shadow([&](const XrGiShadowParameters& p) { return shadow = p, S_OK; }));
    if (shadow.shadowsOn()) {
        RETURN_IF_FAILED(read_shadow([&](const XrGiShadowParameters& p) { return shadow = p, S_OK; }));
        if (shadow.shadowType() == 0 && in(id, {18, 19})) clear();
    } else if (in(id, {17, 18, 19})) {
        clear();
    }
    int type = 0;
    RETURN_IF_FAILED(read_light([&](const XrDbLight& l) { return type = l.lightType(), S_OK; }));
    if (type == XrDbLight::kDistantLight && id == 2) clear();
    if (is_photometric_drawing()) {
        if (between(id, 13, 16) || id == 26 || id == 28) clear();
        return S_OK;
    }
    bool limits = false;
    RETURN_IF_FAILED(read_light([&](const XrDbLight& l) { return limits = l.lightAttenuation().useLimits(), S_OK; }));
    if (!limits && in(id, {15, 16})) clear();
    return S_OK;
}

STDMETHODIMP CLightWrapper::ShowProperty(DISPID dispId, BOOL* show) noexcept {
    return com::guard([&] { return visibility_steps(dispId, show); });
}

HRESULT CLightWrapper::visibility_steps(DISPID id, BOOL* show) {
    auto hide = [&] {
        if (show) *show = FALSE;
    };
    if (id >= 0x501) return hide(), S_OK;  // the host's entity members beyond the object's name
    if (in(id, {5, 17, 18, 19}) || between(id, 35, 41)) return hide(), S_OK;
    if (between(id, 25, 33) && !is_photometric_drawing()) return hide(), S_OK;

    int type = 0;
    RETURN_IF_FAILED(read_light([&](const XrDbLight& l) { return type = l.lightType(), S_OK; }));
    const bool point_or_web = type == XrDbLight::kPointLight || type == XrDbLight::kWebLight;
    if (point_or_web && in(id, {6, 7})) hide();
    bool targeted = false;
    RETURN_IF_FAILED(read_light([&](const XrDbLight& l) { return targeted = l.hasTarget(), S_OK; }));
    if (!targeted) {
        RETURN_IF_FAILED(read_light([&](const XrDbLight& l) { return type = l.lightType(), S_OK; }));
        if ((type == 2 || type == 3 || type == 10) && id == 12) hide();
    }
    if (type != XrDbLight::kDistantLight) {
        if (between(id, 20, 24)) hide();
        if (between(id, 29, 33) && !(type == XrDbLight::kWebLight && is_photometric_drawing())) hide();
    } else if (in(id, {6, 7, 42}) || between(id, 10, 16) || between(id, 29, 34)) {
        hide();
    }
    return S_OK;
}

STDMETHODIMP CLightWrapper::MapPropertyToCategory(DISPID dispId, PROPCAT* category) noexcept {
    return XrOpmMapPropertyToCategory(kPropertyMap, dispId, category);
}

STDMETHODIMP CLightWrapper::GetCategoryName(PROPCAT category, LCID lcid, BSTR* name) noexcept {
    camera_resources_scope texts;
    HRESULT hr = XrOpmGetCategoryName(camera_resource_library(), kPropertyMap, category, lcid, name);
    if (hr != S_FALSE) return hr;
    return XrOpmGetCategoryName(camera_resource_library(), categories_.data(), category, lcid, name);
}

STDMETHODIMP CLightWrapper::GetCategoryDescription(PROPCAT category, LCID lcid, BSTR* description) noexcept {
    camera_resources_scope texts;
    return XrOpmGetCategoryDescription(camera_resource_library(), categories_.data(), category, lcid, description);
}

STDMETHODIMP CLightWrapper::GetCategoryWeight(PROPCAT category, long* weight) noexcept {
    return XrOpmGetCategoryWeight(categories_.data(), category, weight);
}

STDMETHODIMP CLightWrapper::GetParentCategory(PROPCAT category, PROPCAT* parent) noexcept {
    return XrOpmGetParentCategory(categories_.data(), category, parent);
}

STDMETHODIMP CLightWrapper::GetUniqueID(BSTR*) noexcept { return E_NOTIMPL; }

STDMETHODIMP CLightWrapper::GetCommandButtons(PROPCAT category, VARIANT* buttons) noexcept {
    return XrOpmGetCategoryCommandButtons(command_buttons_.data(), category, buttons);
}

STDMETHODIMP CLightWrapper::GetDisplayString(DISPID dispId, BSTR* text) noexcept {
    return XrOpmGetDisplayString(kPropertyMap, dispId, text);
}

STDMETHODIMP CLightWrapper::MapPropertyToPage(DISPID dispId, CLSID* page) noexcept {
    return XrOpmMapPropertyToPage(kPropertyMap, dispId, page);
}

STDMETHODIMP CLightWrapper::GetPredefinedStrings(DISPID id, CALPOLESTR* strings, CADWORD* cookies) noexcept {
    return com::guard([&]() -> HRESULT {
        camera_resources_scope texts;
        int type = 0;
        RETURN_IF_FAILED(read_light([&](const XrDbLight& l) { return type = l.lightType(), S_OK; }));
        const bool distant = type == XrDbLight::kDistantLight;
        choices list;
        switch (id) {
        case 2:
            list = {{text(2575), 3}, {text(2573), 2}};
            if (distant) list.emplace_back(text(2569), 1);
            if (is_photometric_drawing()) list.emplace_back(text(2577), 10);
            break;
        case 4:
        case 5: list = {{text(2645), 1}, {text(2644), 0}}; break;
        case 13: list = {{text(2279), 1}, {text(2281), 2}, {text(2280), 0}}; break;
        case 17:
            list = {{text(2701), 1}, {text(2700), 0}};
            if (!distant) list.emplace_back(text(2702), 2);
            break;
        case 18:
            for (DWORD size : {64, 128, 256, 512, 1024, 2048, 4096}) list.emplace_back(std::to_wstring(size), size);
            break;
        case 37:
            for (const auto& row : shadow_shapes::kTable) {
                if (type == XrDbLight::kSpotLight && row.number != 1 && row.number != 2) continue;
                list.emplace_back(text(row.text_id), static_cast<DWORD>(row.number));
            }
            break;
        case 42: list = {{text(2498), 0}, {text(2500), 1}, {text(2499), 2}}; break;
        default: return XrOpmGetPredefinedStrings(camera_resource_library(), kPropertyMap, id, strings, cookies);
        }
        if (!strings || !cookies) return E_POINTER;
        return hand_out(list, strings, cookies);
    });
}

STDMETHODIMP CLightWrapper::GetPredefinedValue(DISPID id, DWORD cookie, VARIANT* value) noexcept {
    if (!value) return E_POINTER;
    return com::guard([&]() -> HRESULT {
        camera_resources_scope texts;
        switch (id) {
        case 2: return text_variant(text_of_cookie({{1, 2569}, {2, 2573}, {3, 2575}, {10, 2577}}, cookie), value);
        case 13: return text_variant(text_of_cookie({{0, 2280}, {1, 2279}, {2, 2281}}, cookie), value);
        case 17: return text_variant(text_of_cookie({{0, 2700}, {1, 2701}, {2, 2702}}, cookie), value);
        case 18: return text_variant(std::to_wstring(cookie), value);
        case 37: {
            std::wstring shape;
            if (!shadow_shapes::display_text(static_cast<int>(cookie), shape)) return E_FAIL;
            return text_variant(shape, value);
        }
        case 42: return text_variant(text_of_cookie({{0, 2498}, {1, 2500}, {2, 2499}}, cookie), value);
        default: return XrOpmGetPredefinedValue(kPropertyMap, id, cookie, value);
        }
    });
}

STDMETHODIMP CLightWrapper::GetElementValue(DISPID dispId, DWORD cookie, VARIANT* value) noexcept {
    return element_value(dispId, cookie, value);
}

STDMETHODIMP CLightWrapper::SetElementValue(DISPID dispId, DWORD cookie, VARIANT value) noexcept {
    return set_element_value(dispId, cookie, value);
}

STDMETHODIMP CLightWrapper::GetElementStrings(DISPID dispId, CALPOLESTR* strings, CADWORD* cookies) noexcept {
    if (!strings || !cookies) return E_POINTER;
    return com::guard([&]() -> HRESULT {
        for (const sub_rows& r : kSubRows) {
            if (r.id != dispId) continue;
            camera_resources_scope texts;
            return hand_out({{text(r.x), 0}, {text(r.y), 1}, {text(r.z), 2}}, strings, cookies);
        }
        return S_OK;  // no sub-rows: the caller's lists stay as they are
    });
}

STDMETHODIMP CLightWrapper::GetElementGrouping(DISPID, short*) noexcept { return E_NOTIMPL; }
STDMETHODIMP CLightWrapper::GetGroupCount(DISPID, long*) noexcept { return E_NOTIMPL; }

STDMETHODIMP CLightWrapper::GetCustomPropertyCtrl(VARIANT id, LCID lcid, BSTR* progId) noexcept {
    return XrOpmGetCustomPropertyCtrl(property_display_.data(), id, static_cast<long>(lcid), progId);
}

STDMETHODIMP CLightWrapper::GetPropertyIcon(VARIANT id, IUnknown** icon) noexcept {
    camera_resources_scope texts;
    return XrOpmGetPropertyIcon(camera_resource_library(), property_display_.data(), id, icon);
}

STDMETHODIMP CLightWrapper::GetPropTextColor(VARIANT id, OLE_COLOR* color) noexcept {
    return XrOpmGetPropTextColor(property_display_.data(), id, color);
}

STDMETHODIMP CLightWrapper::IsFullView(VARIANT id, VARIANT_BOOL* fullView, DWORD* integralHeight) noexcept {
    return XrOpmIsPropFullView(property_display_.data(), id, fullView, integralHeight);
}

STDMETHODIMP CLightWrapper::GetPropertyWeight(VARIANT id, long* weight) noexcept {
    return XrOpmGetPropertyWeight(property_display_.data(), id, weight);
}

STDMETHODIMP CLightWrapper::AllowPropertyFiltering(DISPID id, int, BOOL* allow) noexcept {
    if (!allow) return E_POINTER;
    if (in(id, {6, 7}) || between(id, 10, 16) || between(id, 18, 38) || between(id, 40, 42)) {
        *allow = TRUE;
        return S_OK;
    }
    return ShowProperty(id, allow);  // the row's visibility decides, on the caller's flag
}
