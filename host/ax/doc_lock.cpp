#include "XrAxAutomation.h"
#include "ed/XrApDocument.h"

namespace {

XrApDocument* documentOf(const XrDbObjectId& id) {
    XrDbDatabase* db = id.database();
    return db ? xrDocManager()->document(db) : nullptr;
}

}  // namespace

XrAxDocLock::XrAxDocLock() { status_ = lock_.lock(xrDocManager()->curDocument()); }

XrAxDocLock::XrAxDocLock(const XrDbObjectId& objectId, DocLockType type) {
    // An object of no database (a null id, one held by its maker) has no document to lock:
    // callers that may change such an object accept this status.
    if (!objectId.database()) {
        status_ = Xr::eNoDatabase;
        return;
    }
    XrApDocument* doc = documentOf(objectId);
    // The switch lasts as long as the lock; the document that was current comes back after it.
    if (type == kCurDocSwitch && doc && doc != xrCurDoc()) {
        XrApDocument* previous = xrCurDoc();
        if (xrDocManager()->setCurDocument(doc) == Xr::eOk) {
            switched_ = true;
            previousDoc_ = previous;
        }
    }
    status_ = lock_.lock(doc);
}

XrAxDocLock::~XrAxDocLock() {
    lock_.unlock();
    if (switched_) xrDocManager()->setCurDocument(static_cast<XrApDocument*>(previousDoc_));
}
