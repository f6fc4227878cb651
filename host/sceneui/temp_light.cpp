// The scratch light the photometric dialogs show for a lights tool. It lives in a database of
// this module's own, so that no drawing lists it, draws it or writes it into its file.
#include <memory>

#include "XrSceneUI.h"
#include "db/database/XrDbDatabase.h"
#include "db/lights/XrDbLight.h"

#define XRSCENEUI_EXPORT extern "C" __declspec(dllexport)

namespace {

// Made at the first request; touched only from the host's user-interface thread.
struct scratch {
    std::unique_ptr<XrDbDatabase> database;
    std::uint64_t handle = 0;
};
scratch g_scratch;

XrDbObjectId kept_light() {
    if (!g_scratch.database) return XrDbObjectId();
    XrDbObjectId id = g_scratch.database->idFromHandle(g_scratch.handle);
    XrDbObjectPointer<XrDbLight> light(id, XrDb::kForRead);
    return light ? id : XrDbObjectId();
}

}  // namespace

XRSCENEUI_EXPORT bool getTempLight(XrDbObjectId* light) {
    if (!light) return false;
    try {
        XrDbObjectId id = kept_light();
        if (id.isNull()) {
            if (!g_scratch.database) g_scratch.database = std::make_unique<XrDbDatabase>(false, true);
            auto made = std::make_unique<XrDbLight>();
            if (g_scratch.database->addObject(id, made.get(), XrDbObjectId()) != Xr::eOk) return false;
            made.release();  // the database owns it now
            g_scratch.handle = id.handle();
        }
        *light = id;
        return true;
    } catch (...) {
        return false;
    }
}
