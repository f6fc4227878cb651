#include "model_space.h"

#include "db/lights/XrDbLight.h"

namespace xrax {

std::vector<XrDbObjectId> modelSpaceLights(const XrDbDatabase& db) {
    std::vector<XrDbObjectId> lights;
    // For notify: only the class is looked at, and a light open for write elsewhere still counts.
    XrDbObjectPointer<XrDbBlockTableRecord> block(db.modelSpaceId(), XrDb::kForNotify);
    if (!block) return lights;
    for (XrDbObjectId id : block->entityIds()) {
        if (id.isErased()) continue;
        XrDbObjectPointer<XrDbLight> light(id, XrDb::kForNotify);
        if (light) lights.push_back(id);
    }
    return lights;
}

}  // namespace xrax
