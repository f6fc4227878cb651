/*
 * Names a new light and has the user place it, before it enters a drawing. place_light() picks the
 * name base by light type, finds a free name, and sends the light either to the jig or to a
 * direction prompt. The light is changed in place, so it may already carry its new name when the
 * user cancels.
 */
#include "light_placement.h"

#include <string>

#include "scene/LightingUtil.h"
#include "common/camera_resources.h"
#include "common/string_ids.h"
#include "light_jig.h"

namespace {

struct name_base {
    int light_type;
    unsigned string_id;
};
constexpr name_base kNameBases[] = {
    {XrDbLight::kPointLight, strings::camera::kLightNameBasePoint},
    {XrDbLight::kSpotLight, strings::camera::kLightNameBaseSpot},
    {XrDbLight::kWebLight, strings::camera::kLightNameBaseWeb},
};

bool placed_by_jig(int light_type) {
    return light_type == XrDbLight::kPointLight || light_type == XrDbLight::kSpotLight ||
           light_type == XrDbLight::kWebLight;
}

bool place_by_jig(XrDbLight& light, const light_placement& how) {
    XrDbLightJig jig(&light, how.has_target);
    // Must come before run(), which reads the drop point back from the light's own position.
    if (how.dropped) light.setPosition(how.drop_point);
    return jig.run(how.dropped);
}

bool place_by_direction(XrDbLight& light, const light_placement& how, const std::wstring& name) {
    XrGeVector3d direction;
    XrGePoint3d from, to;
    if (!how.dropped) {
        // This overload has the user give both ends; the one below starts at the drop point and
        // asks only for the other.
        if (!JigUtil::GetVectorDirection(direction, from, to)) return false;
    } else {
        from = how.drop_point;
        if (!JigUtil::GetVectorDirection(from, direction, to)) return false;
    }
    light.setPosition(from);
    light.setTargetLocation(to);
    light.setLightDirection(direction);
    light.setName(name.c_str());
    return true;
}

}  // namespace

unsigned light_name_base(int light_type) {
    // A type missing from the table falls through to the distant base, which is why distant lights
    // have no row.
    for (const name_base& b : kNameBases)
        if (b.light_type == light_type) return b.string_id;
    return strings::camera::kLightNameBaseDistant;
}

bool place_light(XrDbLight& light, const light_placement& how) {
    std::wstring base;
    {
        // The inner block ends the resource scope as soon as the text is copied, before the name
        // search runs.
        camera_resources_scope texts;
        base = camera_resources_scope::text(light_name_base(light.lightType())).str();
    }
    const std::wstring name = LightingUtil::findNextLightName(base.c_str());
    if (name.empty() || light.setName(name.c_str()) != Xr::eOk) return false;
    return placed_by_jig(light.lightType()) ? place_by_jig(light, how) : place_by_direction(light, how, name);
}
