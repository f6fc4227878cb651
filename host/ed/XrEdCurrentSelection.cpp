// The current selection set: the objects the user selected last, read by commands that work on
// "the selected object".
#include "XrApDocument.h"

Xr::ErrorStatus xredGetCurrentSelectionSet(std::vector<XrDbObjectId>& ids) {
    ids.clear();
    XrApDocument* doc = xrCurDoc();
    if (!doc) return Xr::eNoDocument;
    try {
        for (XrDbObjectId id : doc->impliedSelection())
            if (id.isValid() && !id.isErased()) ids.push_back(id);
    } catch (...) {
        ids.clear();
        return Xr::eOutOfMemory;
    }
    return Xr::eOk;
}

Xr::ErrorStatus xredSetCurrentSelectionSet(const std::vector<XrDbObjectId>& ids) {
    XrApDocument* doc = xrCurDoc();
    if (!doc) return Xr::eNoDocument;
    for (XrDbObjectId id : ids)
        if (!id.isValid() || id.isErased() || id.database() != doc->database()) return Xr::eInvalidInput;
    try {
        std::vector<XrDbObjectId> copy(ids);
        doc->impliedSelection().swap(copy);
    } catch (...) {
        return Xr::eOutOfMemory;
    }
    return Xr::eOk;
}
