/*
 * Hands a new light to the model space of the working database and carries the values that follow
 * the append. Until the append succeeds the light is held by a smart pointer, so a failure on the
 * way deletes it; from then on the database owns it. The append step is a function pointer, and
 * its result decides which of the two ends is taken.
 */
#include "light_append.h"

#include <memory>

#include "common/camera_resources.h"
#include "com/hresult.h"
#include "common/string_ids.h"
#include "db/environment/XrDbHostApplicationServices.h"
#include "ed/XrEdCommandPrompt.h"

namespace {

// Gives a null id when there are no host services, no working database or no such record; the
// caller tests for null once instead of checking each step.
XrDbObjectId model_space_id() {
    XrDbHostApplicationServices* services = xrdbHostApplicationServices();
    XrDbDatabase* db = services ? services->workingDatabase() : nullptr;
    XrDbObjectId id;
    if (db) db->getBlockTableRecordId(L"*Model_Space", id);
    return id;
}

void print_append_failed() {
    camera_resources_scope texts;
    xrutPrintf(L"%ls", camera_resources_scope::text(strings::camera::kLightAppendFailed).str().c_str());
}

void set_values(XrDbLight& light, const light_after_append& v) {
    light.setLampColorType(v.lamp_color_type);
    light.setLampColorTemp(v.lamp_color_temp);
    light.setLampColorPreset(v.lamp_color_preset);
    // The type is asked of the light itself, so the web values of any other light are ignored.
    if (light.lightType() == XrDbLight::kWebLight) {
        light.setWebFile(v.web_file.c_str());
        light.setWebRotation(v.web_rotation);
    }
    light.setPhysicalIntensityMethod(v.physical_intensity_method);
    light.setPhysicalIntensity(v.physical_intensity);
    light.setShadowParameters(v.shadow);
    light.setHasTarget(v.has_target);
    light.setIlluminanceDistance(v.illuminance_distance);
}

}  // namespace

Xr::ErrorStatus append_to_record(XrDbBlockTableRecord& record, XrDbObjectId& id, XrDbEntity* entity) {
    return record.appendXrDbEntity(id, entity);
}

HRESULT append_light(XrDbLight* light, const light_after_append& values, light_appender append) noexcept {
    // Ours until the drawing takes it.
    std::unique_ptr<XrDbLight> owned(light);
    // `owned` lives outside the lambda, so it outlasts it and deletes the light however the body
    // is left.
    return com::guard([&]() -> HRESULT {
        if (!owned || !append) return E_INVALIDARG;
        const XrDbObjectId space = model_space_id();
        if (space.isNull()) return E_FAIL;
        XrDbObjectPointer<XrDbBlockTableRecord> record(space, XrDb::kForWrite);
        if (!record) return E_FAIL;
        XrDbObjectId id;
        if (append(*record.get(), id, owned.get()) != Xr::eOk) {
            print_append_failed();
            return E_FAIL;
        }
        // Only after a successful append: released sooner, a failed append would leak the light;
        // not released, the pointer would delete an object the database owns.
        owned.release();
        {
            XrDbObjectPointer<XrDbLight> added(id, XrDb::kForWrite);
            if (added) set_values(*added.get(), values);
        }
        xredPostCommandPrompt();
        return S_OK;
    });
}
