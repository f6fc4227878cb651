// Documents of the host and their locks; each document owns one drawing database and keeps
// its own system variables, user coordinate system and implied selection.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "XrEdResbuf.h"
#include "XrEdView.h"
#include "db/database/XrDbDatabase.h"
#include "ge/XrGeGeometry.h"
#include "xred_api.h"

namespace XrAp {
enum DocLockMode { kNone = 0, kAutoWrite = 1, kNotLocked = 2, kWrite = 4, kProtectedAutoWrite = 8, kRead = 16, kXWrite = 32 };
}

class XRED_API XrApDocument {
public:
    explicit XrApDocument(const wchar_t* title);
    // A document over a drawing already made (one read from a file).
    XrApDocument(const wchar_t* title, std::unique_ptr<XrDbDatabase> db);
    ~XrApDocument();
    XrApDocument(const XrApDocument&) = delete;
    XrApDocument& operator=(const XrApDocument&) = delete;

    XrDbDatabase* database() const { return db_.get(); }
    const std::wstring& title() const { return title_; }

    // The user coordinate system, as the transform from it to world coordinates.
    const XrGeMatrix3d& ucs() const { return ucs_; }
    void setUcs(const XrGeMatrix3d& ucsToWorld) { ucs_ = ucsToWorld; }

    // The view the document shows.
    const XrEdView& view() const { return view_; }
    void setView(const XrEdView& view) { view_ = view; }

    std::vector<XrDbObjectId>& impliedSelection() { return implied_; }

    // Locks: nested locks count; a test may make the next locks fail.
    int lockCount() const { return locks_; }
    // The modes of the locks held, combined; kNotLocked when none is held.
    int myLockMode() const;
    void setLockRefused(bool refused) { lockRefused_ = refused; }
    bool lockRefused() const { return lockRefused_; }

    // Variables (see xredGetVar); the document's own store.
    std::map<std::wstring, resbuf>& variables() { return vars_; }

    // Quiescent: no command is running in it and it waits for the user's next command. The
    // shell and tests may hold a document busy; a running command (xredPushCommandFlags) makes
    // the current document busy as long as it runs.
    bool isQuiescent() const;
    void setQuiescent(bool quiescent) { quiescent_ = quiescent; }

private:
    friend class XrApDocManager;
    std::unique_ptr<XrDbDatabase> db_;
    std::wstring title_;
    XrGeMatrix3d ucs_;
    XrEdView view_;
    std::vector<XrDbObjectId> implied_;
    int locks_ = 0;
    std::vector<int> lockModes_;  // of the locks held, oldest first
    bool lockRefused_ = false;
    bool quiescent_ = true;
    std::map<std::wstring, resbuf> vars_;
};

class XRED_API XrApDocManager {
public:
    // A new document with a new, empty drawing ("LIGHTINGUNITS" 2, "CVPORT" 2, "DWGPREFIX"
    // the current folder); it becomes the current document.
    XrApDocument* newDocument(const wchar_t* title);
    // A new document over the drawing file `path` (XrDbDatabase::readDwgFile), titled by the
    // file's name; it becomes the current document. Null with `status` set when the file is not
    // read: then no document is made and the current one stays.
    XrApDocument* openDocument(const wchar_t* path, Xr::ErrorStatus& status);
    // Saves the document's drawing to `path` (XrDbDatabase::saveAs). eNoDocument for null.
    Xr::ErrorStatus saveDocument(XrApDocument* doc, const wchar_t* path);
    // Closes and destroys the document; its database and every object in it go with it.
    Xr::ErrorStatus closeDocument(XrApDocument* doc);
    XrApDocument* curDocument() const { return current_; }
    Xr::ErrorStatus setCurDocument(XrApDocument* doc);
    XrApDocument* document(const XrDbDatabase* db) const;
    const std::vector<XrApDocument*> documents() const;

    // Hands `text` to `doc` as if typed at its command line (see XrApSentStrings.h: the host
    // runs no command strings, it logs them). `activate` makes the document current first.
    // eOk, eNoDocument for a null document, eInvalidInput for a document not managed here or
    // a null text.
    Xr::ErrorStatus sendStringToExecute(XrApDocument* doc, const wchar_t* text, bool activate = true,
                                        bool wrapUpInactiveDoc = false, bool echoString = true);

    // eOk, eLockViolation when the document refuses locks, eNoDocument for a null document,
    // eOutOfMemory. The host serialises nothing: it counts the locks and keeps their modes (see
    // lockMode). Inline: every open of an automation object is made under a lock.
    Xr::ErrorStatus lockDocument(XrApDocument* doc, XrAp::DocLockMode mode = XrAp::kWrite) {
        if (!doc) return Xr::eNoDocument;
        if (doc->lockRefused_) return Xr::eLockViolation;
        try {
            doc->lockModes_.push_back(mode);
        } catch (...) {
            return Xr::eOutOfMemory;
        }
        ++doc->locks_;
        return Xr::eOk;
    }
    // Releases the newest lock; eNotApplicable when the document holds no lock.
    Xr::ErrorStatus unlockDocument(XrApDocument* doc) {
        if (!doc) return Xr::eNoDocument;
        if (doc->locks_ == 0) return Xr::eNotApplicable;
        --doc->locks_;
        if (!doc->lockModes_.empty()) doc->lockModes_.pop_back();
        return Xr::eOk;
    }
    // The modes of the document's locks combined (XrAp::DocLockMode bits); kNotLocked without
    // a lock or a document.
    int lockMode(const XrApDocument* doc) const { return doc ? doc->myLockMode() : XrAp::kNotLocked; }

private:
    std::vector<std::unique_ptr<XrApDocument>> docs_;
    XrApDocument* current_ = nullptr;
};

XRED_API XrApDocManager* xrDocManager();
inline XrApDocManager* xrDocManagerPtr() { return xrDocManager(); }
XRED_API XrApDocument* xrCurDoc();

// World <-> current user coordinate system of the current document (identity without one).
// `isVector` transforms a direction (no translation). Both answer RTNORM.
XRED_API int xrdbWcs2Ucs(const double* from, double* to, bool isVector);
XRED_API int xrdbUcs2Wcs(const double* from, double* to, bool isVector);

// The implied selection ("pickfirst") of the current document.
typedef long long xr_name[2];
// Mode "_I" gives the implied selection as a new selection set; RTNORM, or RTERROR when it is
// empty or the mode is not supported (the picking modes: XrEdPick.h). The set is freed with
// xredSSFree.
XRED_API int xredSSGet(const wchar_t* mode, const void* pt1, const void* pt2, const resbuf* filter, xr_name ss);
XRED_API int xredSSLength(const xr_name ss, int* length);
XRED_API int xredSSNameX(const xr_name ss, int index, XrDbObjectId* id);
XRED_API int xredSSFree(const xr_name ss);
XRED_API void xredSetImpliedSelection(const std::vector<XrDbObjectId>& ids);

// The current selection set of the current document: what the user has selected, in the order
// it was selected, so that its last object is the one picked last. It is the document's
// implied selection; objects erased since they were selected are left out. eNoDocument
// without a current document (the set is emptied then).
XRED_API Xr::ErrorStatus xredGetCurrentSelectionSet(std::vector<XrDbObjectId>& ids);
// Selects `ids` in the current document, in that order (empty: nothing is selected). Every id
// must name an object of the document's drawing that is not erased: else eInvalidInput and the
// selection stays as it was. eNoDocument without a current document.
XRED_API Xr::ErrorStatus xredSetCurrentSelectionSet(const std::vector<XrDbObjectId>& ids);
