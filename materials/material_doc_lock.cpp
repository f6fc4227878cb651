/*
 * Keeps a document locked for the length of a scope, and owns a result-buffer chain. A request for
 * an object passes to its database and from there to the document that shows it. The lock
 * remembers a document only when it took the lock itself, and that memory decides what is unlocked
 * later.
 */
#include "material_doc_lock.h"

#include "db/XrStatus.h"
#include "db/database/XrDbDatabase.h"
#include "ed/XrApDocument.h"

namespace {
constexpr int kInvalidId = 600;
}

DocLock::~DocLock() {
    if (doc_)
        if (XrApDocManager* docs = xrDocManagerPtr()) docs->unlockDocument(doc_);
}

int DocLock::lockForObject(XrDbObjectId id, int mode, int a, int b) {
    if (id.isNull()) return Xr::eLockViolation;
    if (!id.isValid()) return kInvalidId;
    return lockForDatabase(id.database(), mode, a, b);
}

int DocLock::lockForDatabase(XrDbDatabase* db, int mode, int a, int b) {
    if (!db) return Xr::eNoDatabase;
    XrApDocManager* docs = xrDocManagerPtr();
    return lockForDocument(docs ? docs->document(db) : nullptr, mode, a, b);
}

int DocLock::lockForDocument(XrApDocument* doc, int mode, int, int) {
    XrApDocManager* docs = xrDocManagerPtr();
    if (!doc || !docs) return Xr::eNoDocumentFound;
    // Nothing is taken and doc_ stays as it is, so the destructor does not end a lock that an
    // outer holder still needs.
    if (docs->lockMode(doc) & XrAp::kWrite) return Xr::eOk;
    const int status = docs->lockDocument(doc, static_cast<XrAp::DocLockMode>(mode));
    if (status == Xr::eOk) doc_ = doc;
    return status;
}

int DocLock::unlock() {
    if (!doc_) return Xr::eOk;
    XrApDocManager* docs = xrDocManagerPtr();
    const int status = docs ? docs->unlockDocument(doc_) : Xr::eOk;
    // Cleared even when unlocking failed, so the destructor does not try again.
    doc_ = nullptr;
    return status;
}

// Leaves the document locked: the destructor no longer knows of it.
void DocLock::forget() { doc_ = nullptr; }

int lock_material_object(DocLock& lock, XrDbObjectId id) {
    if (id.isNull()) return Xr::eLockViolation;
    XrDbDatabase* db = id.database();
    XrApDocManager* docs = xrDocManagerPtr();
    // Tested first, because lockForObject would answer eNoDocumentFound for such a database.
    if (db && docs && !docs->document(db)) return Xr::eOk;
    return lock.lockForObject(id, DocLock::kWrite);
}

resbufPointer::~resbufPointer() = default;

// Only a different chain replaces: handing back the chain held keeps it.
void resbufPointer::reset(resbuf* chain) {
    // A unique_ptr reset with its own pointer would free the chain and go on holding it.
    if (chain != chain_.get()) chain_.reset(chain);
}

resbuf* resbufPointer::release() { return chain_.release(); }
