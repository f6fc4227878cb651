// The scratch light the photometric dialogs show for a lights tool: one light of the current
// drawing outside every block, so that it is never drawn, listed by name or plotted.
#include "XrSceneUI.h"
#include "db/XrDbDatabase.h"
#include "db/XrDbLight.h"
#include "ed/XrApDocument.h"

#define XRSCENEUI_EXPORT extern "C" __declspec(dllexport)

namespace {
// Kept by database and handle, never by id: an id would dangle once its drawing is closed.
// Touched only from the host's user-interface thread.
XrDbDatabase* g_database = nullptr;
std::uint64_t g_handle = 0;

XrDbObjectId kept(XrDbDatabase* db) {
    if (db != g_database) return XrDbObjectId();
    XrDbObjectId id = db->idFromHandle(g_handle);
    XrDbObjectPointer<XrDbLight> light(id, XrDb::kForRead);
    return light ? id : XrDbObjectId();
}
}  // namespace

XRSCENEUI_EXPORT bool getTempLight(XrDbObjectId* light) {
    if (!light) return false;
    try {
        XrApDocument* doc = xrCurDoc();
        XrDbDatabase* db = doc ? doc->database() : nullptr;
        if (!db) return false;
        XrDbObjectId id = kept(db);
        if (id.isNull()) {
            auto* made = new XrDbLight;
            if (db->addObject(id, made, XrDbObjectId()) != Xr::eOk) {
                delete made;
                return false;
            }
            g_database = db;
            g_handle = id.handle();
        }
        *light = id;
        return true;
    } catch (...) {
        return false;
    }
}
