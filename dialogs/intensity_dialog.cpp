#include "intensity_dialog.h"

#include <vector>

#include "ax/VeloBaseObject.h"
#include "com/owners.h"
#include "com/variant_array.h"
#include "db/lights/XrDbLight.h"
#include "dialog_selection.h"
#include "common/lights_tool_object.h"
#include "common/scene_ui_functions.h"
#include "sceneui/XrSceneUI.h"
#include "selection_writes.h"
#include "undo_group.h"

namespace {

// The light behind each selected object: a wrapper's own light, a tool's scratch light. False
// at the first object that gives neither.
bool collect_light_ids(const dialog_selection& selection, std::vector<XrDbObjectId>& ids) {
    // On false, `ids` may already hold the lights of earlier elements, so the caller must not use
    // it then.
    for (const auto& element : selection.elements) {
        if (!element) return false;
        XrDbObjectId id;
        if (auto entity = element.try_query<IVeloBaseObject>(IID_IVeloBaseObject)) {
            if (FAILED(entity->GetObjectId(&id))) return false;
        } else if (auto tool = element.try_query<ILightsToolObject>(IID_ILightsToolObject)) {
            if (FAILED(tool->GetPreviewLight(&id))) return false;
        } else {
            return false;
        }
        ids.push_back(id);
    }
    return true;
}

struct intensity_values {
    double intensity = 0;
    int method = 0;
    double photometric = 0;
    double distance = 0;
};

// The light pointer lives only inside this function; the caller gets plain copies, and the light
// is no longer held here while the pop-up runs.
bool read_light(XrDbObjectId id, intensity_values& out) {
    XrDbObjectPointer<XrDbLight> light(id, XrDb::kForRead);
    if (!light) return false;
    out.photometric = light->physicalIntensity();
    out.method = light->physicalIntensityMethod();
    out.intensity = light->intensity();
    out.distance = light->illuminanceDistance();
    return true;
}

// The lamp-intensity array form: [VT_I4 method, VT_R8 photometric intensity].
com::unique_variant intensity_array(int method, double photometric) {
    // The items start uninitialised, so each needs both its type and its value set before the
    // array takes it. Neither kind owns memory, so they need no clearing.
    VARIANT items[2];
    V_VT(&items[0]) = VT_I4;
    V_I4(&items[0]) = method;
    V_VT(&items[1]) = VT_R8;
    V_R8(&items[1]) = photometric;
    com::variant_array array(2);
    for (ULONG i = 0; i < 2; ++i) array.set(i, items[i]);
    com::unique_variant out;
    array.detach_to(out.get());
    return out;
}

com::unique_variant r8(double value) {
    com::unique_variant out;
    V_VT(out.get()) = VT_R8;
    V_R8(out.get()) = value;
    return out;
}

}  // namespace

STDMETHODIMP CIntensityPropertyDialog::DoModal(BSTR*, VARIANT objects) noexcept {
    return com::guard([&]() -> HRESULT {
        dialog_selection selection;
        if (FAILED(read_dialog_selection(objects, selection))) return E_FAIL;
        std::vector<XrDbObjectId> ids;
        // An empty selection passes collect_light_ids with no ids, and two lights give two; the
        // size test turns both away.
        if (!collect_light_ids(selection, ids) || ids.size() != 1) return E_FAIL;
        intensity_values v;
        if (!read_light(ids.front(), v)) return E_FAIL;

        auto popup = find_scene_ui(scene_ui::kPopupLampIntensityDlg);
        if (!popup) return E_FAIL;
        // Only the answer 1 counts as accepted.
        if (popup(ids.front(), &v.intensity, &v.method, &v.photometric, &v.distance) != 1) return E_FAIL;

        const com::unique_variant lamp = intensity_array(v.method, v.photometric);
        const com::unique_variant intensity = r8(v.intensity), distance = r8(v.distance);
        // Declared after the checks and before the writes, so a cancelled dialog records no group,
        // and the group closes when the lambda returns.
        undo_group group(selection.kind);
        write_to_selection(selection, light_property::lamp_intensity, *lamp.get());
        write_to_selection(selection, light_property::intensity, *intensity.get());
        write_to_selection(selection, light_property::illuminance_distance, *distance.get());
        return S_OK;
    });
}
