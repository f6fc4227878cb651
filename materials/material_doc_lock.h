// The scoped document lock and the result-buffer owner the material code works with.
#pragma once
#include "common/result_buffer.h"
#include "db/objects/XrDbObjectId.h"
#include "db/xdata/XrResbuf.h"

class XrDbDatabase;
class XrApDocument;

class DocLock {
public:
    static constexpr int kWrite = 4;

    DocLock() = default;
    DocLock(const DocLock&) = delete;
    DocLock& operator=(const DocLock&) = delete;
    virtual ~DocLock();
    // 600 for an invalid id, 16 for a null one; else the lock of the id's database.
    virtual int lockForObject(XrDbObjectId id, int mode, int a = 0, int b = 0);
    // 124 without a database; else the lock of its document.
    virtual int lockForDatabase(XrDbDatabase* db, int mode, int a = 0, int b = 0);
    // 330 without a document; 0 holding nothing when it is write-locked already.
    virtual int lockForDocument(XrApDocument* doc, int mode, int a = 0, int b = 0);
    virtual int unlock();
    virtual void forget();

    XrApDocument* document() const { return doc_; }

private:
    XrApDocument* doc_ = nullptr;
};

// The lock the material code takes for an object: a database no document shows (a scratch
// database) needs none and answers 0.
int lock_material_object(DocLock& lock, XrDbObjectId id);

class resbufPointer {
public:
    explicit resbufPointer(resbuf* chain = nullptr) : chain_(chain) {}
    resbufPointer(const resbufPointer&) = delete;
    resbufPointer& operator=(const resbufPointer&) = delete;
    virtual ~resbufPointer();
    virtual void reset(resbuf* chain);
    virtual resbuf* release();

    resbuf* get() const { return chain_.get(); }

private:
    unique_resbuf chain_;
};
