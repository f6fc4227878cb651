// Position, target, the source vector and attenuation with its limits.
#include <algorithm>

#include "com/owners.h"
#include "ed/XrApDocument.h"
#include "ed/XrEdUser.h"
#include "light_access.h"
#include "lighting/light_texts.h"
#include "lighting/photometric_drawing.h"
#include "common/real_values.h"

using light_texts::match_case;

namespace {
// Reads and writes a light's position and target, the vector between them and its attenuation.
// Position and Target share read_point and write_point with FromVector and ToVector, but only the
// first two ask for the rule that the points must not coincide. Palette sub-rows handle one
// coordinate: element_value reads it from the light, while set_element_value puts it into the
// whole point and passes that to the property's own setter. The source vector is target minus
// position, taken axis by axis through those element functions, and writing it moves the target
// while the position stays.
constexpr DISPID kPosition = 11, kTarget = 12, kFromVector = 20, kToVector = 21;

// Needs a live camera_resources_scope in the caller for its text; write_point creates one before
// either call.
void warn_target_at_position() {
    xredMessageBox(nullptr, camera_resources_scope::text(light_texts::kTargetAtPosition).kwszPtr(), nullptr,
                   MB_OK | MB_ICONEXCLAMATION);
}
}  // namespace

// Hands out the point as the light stores it. Conversion to user coordinates happens only in the
// element functions, so whole-point and sub-row values can differ.
HRESULT CLightWrapper::read_point(bool target, VARIANT* value) {
    if (!value) return E_POINTER;
    return read_light([&](const XrDbLight& light) {
        return XrAxPoint3d(target ? light.targetLocation() : light.position()).toVariant(value);
    });
}

// `checked`: the Position and Target rules (a point on the other one is refused with a message).
HRESULT CLightWrapper::write_point(bool target, const VARIANT& value, bool checked) {
    return com::guard([&]() -> HRESULT {
        camera_resources_scope texts;
        XrAxPoint3d point;
        // A checked position is compared with the current target before anything is written. A
        // checked target has no such test here and relies on the status of setTargetLocation
        // below.
        if (!target && checked) {
            XrGePoint3d current;
            RETURN_IF_FAILED(read_light([&](const XrDbLight& light) { return current = light.targetLocation(), S_OK; }));
            RETURN_IF_FAILED(real_values::point_of(value, point));
            if (point.isEqualTo(current)) {
                warn_target_at_position();
                return E_FAIL;
            }
        } else {
            RETURN_IF_FAILED(real_values::point_of(value, point));
        }
        // Kept outside the lambda so that eInvalidInput from the light can be told apart from
        // other failures, which return without a message.
        Xr::ErrorStatus status = Xr::eOk;
        HRESULT hr = write_light([&](XrDbLight& light) {
            return status = target ? light.setTargetLocation(point) : light.setPosition(point);
        });
        // Only a refused target warns here; a position equal to the target has already returned
        // above. The failing HRESULT goes back to the caller in both cases.
        if (FAILED(hr) && target && checked && status == Xr::eInvalidInput) warn_target_at_position();
        return hr;
    });
}

STDMETHODIMP CLightWrapper::get_Position(VARIANT* value) noexcept { return com::guard([&] { return read_point(false, value); }); }
STDMETHODIMP CLightWrapper::put_Position(VARIANT value) noexcept { return com::guard([&] { return write_point(false, value, true); }); }
STDMETHODIMP CLightWrapper::get_Target(VARIANT* value) noexcept { return com::guard([&] { return read_point(true, value); }); }
STDMETHODIMP CLightWrapper::put_Target(VARIANT value) noexcept { return com::guard([&] { return write_point(true, value, true); }); }
// FromVector is the light's position under another id, and ToVector its target. Both write
// unchecked, so no coincidence message appears, though a failed write is still returned.
STDMETHODIMP CLightWrapper::get_FromVector(VARIANT* value) noexcept { return com::guard([&] { return read_point(false, value); }); }
STDMETHODIMP CLightWrapper::put_FromVector(VARIANT value) noexcept { return com::guard([&] { return write_point(false, value, false); }); }
STDMETHODIMP CLightWrapper::get_ToVector(VARIANT* value) noexcept { return com::guard([&] { return read_point(true, value); }); }
STDMETHODIMP CLightWrapper::put_ToVector(VARIANT value) noexcept { return com::guard([&] { return write_point(true, value, false); }); }

// Sub-row values: read straight from the light (no document lock, erased lights too), in the
// current user coordinate system.
HRESULT CLightWrapper::element_value(DISPID dispId, DWORD cookie, VARIANT* value) noexcept {
    if (!value) return E_POINTER;
    const palette_sub_rows* rows = palette().sub_rows_of(dispId);
    // An id without sub-rows is not an error: if a light is found, the call returns S_OK and
    // leaves the value untouched.
    const bool point_property = rows != nullptr;
    // A cookie past Z is refused for every point property: there is no fourth coordinate.
    if (point_property && cookie >= 3) return E_FAIL;
    return com::guard([&]() -> HRESULT {
        // By the bound id (erased lights too), or the held light, which is not opened.
        const bool bound = !bound_id().isNull();
        XrDbObjectPointer<XrDbLight> opened(bound ? bound_id() : XrDbObjectId::kNull, XrDb::kForRead, true);
        // The cast gives null when the held object is not a light, which ends in the same E_FAIL
        // as a failed open.
        XrDbLight* light = bound ? opened.get() : xrrxCast<XrDbLight>(object_ref().heldObject());
        if (!light) return E_FAIL;
        if (point_property) {
            const bool target = dispId == kTarget || dispId == kToVector;
            XrGePoint3d p = target ? light->targetLocation() : light->position();
            double coords[3] = {p.x, p.y, p.z};
            if (rows->coordinates == sub_row_coordinates::user) xrdbWcs2Ucs(coords, coords, true);
            // Frees whatever the VARIANT held before it is overwritten, so the caller must pass an
            // initialised one.
            VariantClear(value);
            V_VT(value) = VT_R8;
            V_R8(value) = coords[cookie];
        }
        return S_OK;
    });
}

// Changes one coordinate by reading the whole point, replacing one number and writing the point
// back through the property's setter, so the setter's rules apply to sub-rows too.
HRESULT CLightWrapper::set_element_value(DISPID dispId, DWORD cookie, const VARIANT& value) noexcept {
    using getter = HRESULT (STDMETHODCALLTYPE CLightWrapper::*)(VARIANT*);
    using setter = HRESULT (STDMETHODCALLTYPE CLightWrapper::*)(VARIANT);
    struct row {
        DISPID id;
        getter get;
        setter put;
    };
    // The table's ids must also have sub-rows in the palette tables; an id missing from either
    // place is answered with E_NOTIMPL.
    static const row kPoints[] = {
        {kPosition, &CLightWrapper::get_Position, &CLightWrapper::put_Position},
        {kTarget, &CLightWrapper::get_Target, &CLightWrapper::put_Target},
        {kFromVector, &CLightWrapper::get_FromVector, &CLightWrapper::put_FromVector},
        {kToVector, &CLightWrapper::get_ToVector, &CLightWrapper::put_ToVector},
    };
    const row* r = std::find_if(std::begin(kPoints), std::end(kPoints), [&](const row& x) { return x.id == dispId; });
    const palette_sub_rows* rows = palette().sub_rows_of(dispId);
    if (r == std::end(kPoints) || !rows) return E_NOTIMPL;
    const bool user = rows->coordinates == sub_row_coordinates::user;
    // The cookie is the coordinate index, 0 to 2, and later indexes coords. Out of range is
    // E_INVALIDARG here but E_FAIL when reading.
    if (cookie >= 3) return E_INVALIDARG;
    RETURN_IF_FAILED(real_values::checked(value));
    return com::guard([&]() -> HRESULT {
        com::unique_variant number;
        // Accepts whatever converts to a double, such as an integer or numeric text. The converted
        // number is then checked again, because it is the one that gets stored.
        RETURN_IF_FAILED(VariantChangeType(number.get(), const_cast<VARIANT*>(&value), 0, VT_R8));
        RETURN_IF_FAILED(real_values::checked(V_R8(number.get())));
        com::unique_variant current;
        // The other two coordinates must survive the write. Without a user conversion, writing 7
        // at cookie 1 of (1, 2, 3) gives (1, 7, 3).
        RETURN_IF_FAILED((this->*(r->get))(current.put()));
        XrAxPoint3d p;
        RETURN_IF_FAILED(p.setFromVariant(*current.get()));
        double coords[3] = {p.x, p.y, p.z};
        if (user) xrdbWcs2Ucs(coords, coords, true);
        coords[cookie] = V_R8(number.get());
        if (user) xrdbUcs2Wcs(coords, coords, true);
        RETURN_IF_FAILED(real_values::checked(coords[0], coords[1], coords[2]));
        com::unique_variant changed;
        RETURN_IF_FAILED(XrAxPoint3d(XrGePoint3d(coords[0], coords[1], coords[2])).toVariant(changed.put()));
        (this->*(r->put))(*changed.get());  // the write's own checks decide; the palette is not told
        return S_OK;
    });
}

// The palette's sub-rows read erased and held lights too; as a property of its own the source
// vector answers through the read access, as every other property does.
HRESULT CLightWrapper::read_source_vector(int index, double* value) {
    if (!value) return E_POINTER;
    RETURN_IF_FAILED(read_light([](const XrDbLight&) { return S_OK; }));
    // Reading V_R8 below relies on both ids having sub-rows, since only then does element_value
    // fill in a double. With a target X of 12 and a position X of 4, the result is 8.
    com::unique_variant to, from;
    RETURN_IF_FAILED(element_value(kToVector, index, to.get()));
    RETURN_IF_FAILED(element_value(kFromVector, index, from.get()));
    *value = V_R8(to.get()) - V_R8(from.get());
    return S_OK;
}

// Keeps the position and places the target at position plus value: with a position X of 4, writing
// 10 puts the target X at 14.
HRESULT CLightWrapper::write_source_vector(int index, double value) {
    RETURN_IF_FAILED(read_light([](const XrDbLight&) { return S_OK; }));
    com::unique_variant from;
    RETURN_IF_FAILED(element_value(kFromVector, index, from.get()));
    // A plain VARIANT is enough here: a VT_R8 value owns no memory, so nothing has to be cleared.
    VARIANT to;
    V_VT(&to) = VT_R8;
    V_R8(&to) = V_R8(from.get()) + value;
    // The sum is checked as well as the input, because adding two finite doubles can still
    // overflow to infinity.
    RETURN_IF_FAILED(real_values::checked(value, V_R8(&to)));
    set_element_value(kToVector, index, to);
    return S_OK;
}

// The index 0, 1 or 2 selects X, Y or Z and is passed on as the sub-row cookie.
STDMETHODIMP CLightWrapper::get_SourceVectorX(double* v) noexcept { return com::guard([&] { return read_source_vector(0, v); }); }
STDMETHODIMP CLightWrapper::put_SourceVectorX(double v) noexcept { return com::guard([&] { return write_source_vector(0, v); }); }
STDMETHODIMP CLightWrapper::get_SourceVectorY(double* v) noexcept { return com::guard([&] { return read_source_vector(1, v); }); }
STDMETHODIMP CLightWrapper::put_SourceVectorY(double v) noexcept { return com::guard([&] { return write_source_vector(1, v); }); }
STDMETHODIMP CLightWrapper::get_SourceVectorZ(double* v) noexcept { return com::guard([&] { return read_source_vector(2, v); }); }
STDMETHODIMP CLightWrapper::put_SourceVectorZ(double v) noexcept { return com::guard([&] { return write_source_vector(2, v); }); }

STDMETHODIMP CLightWrapper::get_AttenuationType(BSTR* value) noexcept {
    return com::guard([&]() -> HRESULT {
        if (!value) return E_POINTER;
        camera_resources_scope texts;
        // In a photometric drawing the answer is a fixed text and the light is not opened, so its
        // stored type does not show.
        if (is_photometric_drawing()) {
            *value = com::make_bstr(camera_resources_scope::text(light_texts::kPhotometricAttenuationText).str()).release();
            return S_OK;
        }
        int type = -1;
        RETURN_IF_FAILED(read_light([&](const XrDbLight& light) {
            return type = light.lightAttenuation().attenuationType(), S_OK;
        }));
        // Guards the table index; a type outside 0 to 2 is a failure here, not an empty text.
        if (type < 0 || type > 2) return E_FAIL;
        *value = com::make_bstr(camera_resources_scope::text(light_texts::kAttenuationText[type]).str()).release();
        return S_OK;
    });
}

STDMETHODIMP CLightWrapper::put_AttenuationType(BSTR value) noexcept {
    return com::guard([&]() -> HRESULT {
        if (is_photometric_drawing()) return S_OK;  // photometric lights always fall off by the inverse square
        camera_resources_scope texts;
        int type = 0;
        // Case is ignored, unlike for the light type and glyph display. Unknown text leaves the
        // light alone and returns S_FALSE.
        if (!light_texts::number_of(light_texts::kAttenuationWriteOrder, com::bstr_view(value), match_case::ignore, type))
            return S_FALSE;
        return write_light([&](XrDbLight& light) {
            // The whole attenuation is copied and only its type changed, so the limits and their
            // switch keep their values when it is written back.
            XrGiLightAttenuation attenuation = light.lightAttenuation();
            attenuation.setAttenuationType(type);
            light.setLightAttenuation(attenuation);  // its status is not examined
            return S_OK;
        });
    });
}

namespace props = light_properties;
using light_access::light_store;

// While this switch is off in a non-photometric drawing, editable_steps makes both limit rows
// read-only.
XR_LIGHT_ROW(UseLimits, VARIANT_BOOL, get_flag, put_flag)
// The end limit stays at least one unit past the start.
XR_LIGHT_ROW(StartLimit, double, get_real, put_real)
XR_LIGHT_ROW(EndLimit, double, get_real, put_real)
