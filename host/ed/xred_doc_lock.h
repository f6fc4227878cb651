// A document lock held for one scope, released when the scope ends.
#pragma once
#include "db/XrStatus.h"
#include "xred_api.h"

class XrApDocument;

class XRED_API XrApScopedDocLock {
public:
    // kUnlessWriteLocked takes no lock of a document that holds a write lock already: its status
    // is eOk and it holds nothing.
    enum Need { kAlways = 0, kUnlessWriteLocked = 1 };

    // Holds nothing; its status is eNoDocument until lock is called.
    XrApScopedDocLock() = default;
    explicit XrApScopedDocLock(XrApDocument* doc, Need need = kAlways);
    ~XrApScopedDocLock();
    XrApScopedDocLock(const XrApScopedDocLock&) = delete;
    XrApScopedDocLock& operator=(const XrApScopedDocLock&) = delete;

    // A write lock of `doc`: eOk, eNoDocument for a null document, or the document's refusal.
    // A lock held before is released first.
    Xr::ErrorStatus lock(XrApDocument* doc, Need need = kAlways);
    // Releases the lock early; a later release does nothing.
    void unlock();

    Xr::ErrorStatus status() const { return status_; }
    bool held() const { return held_; }

private:
    XrApDocument* doc_ = nullptr;
    Xr::ErrorStatus status_ = Xr::eNoDocument;
    bool held_ = false;
};
