#include "xred_doc_lock.h"

#include "XrApDocument.h"

XrApScopedDocLock::XrApScopedDocLock(XrApDocument* doc, Need need) { lock(doc, need); }

XrApScopedDocLock::~XrApScopedDocLock() { unlock(); }

Xr::ErrorStatus XrApScopedDocLock::lock(XrApDocument* doc, Need need) {
    unlock();
    doc_ = doc;
    if (need == kUnlessWriteLocked && doc && (xrDocManager()->lockMode(doc) & XrAp::kWrite)) {
        status_ = Xr::eOk;
        return status_;
    }
    status_ = xrDocManager()->lockDocument(doc, XrAp::kWrite);
    held_ = status_ == Xr::eOk;
    return status_;
}

void XrApScopedDocLock::unlock() {
    if (held_) xrDocManager()->unlockDocument(doc_);
    held_ = false;
}
