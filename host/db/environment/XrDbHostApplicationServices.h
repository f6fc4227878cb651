// The host application's services to the drawing library: where the host looks for files and
// which database commands work on.
#pragma once
#include <string>

#include "db/XrStatus.h"
#include "db/xrdb_api.h"

class XrDbDatabase;

class XRDB_API XrDbHostApplicationServices {
public:
    // Finds `fileName` and writes its full path into `fullPathOut` (`capacity` characters with
    // the terminator). A name with a drive or a leading separator is taken as it stands; any
    // other name is looked for in the support path's folders in order, then in the folder of
    // `db`'s drawing, then in the current folder, so that a file left beside a drawing cannot
    // stand in for one of the host's. Only existing files count (never folders); nothing found
    // is opened or run. `hint` says what kind of file is wanted; the host looks everywhere for
    // every kind. eOk, eFileNotFound, eBufferTooSmall (the buffer holds an empty text), or
    // eInvalidInput for a null or empty name, a name with wildcards, or a null buffer.
    virtual Xr::ErrorStatus findFile(wchar_t* fullPathOut, int capacity, const wchar_t* fileName,
                                     XrDbDatabase* db = nullptr, int hint = 0);

    // The support path: folders separated by ';' (empty entries are skipped). By default the
    // folder of the host executable.
    const std::wstring& supportPath() const { return supportPath_; }
    void setSupportPath(const wchar_t* folders);
    // Back to the default.
    void resetSupportPath();

    // The database commands work on: the current document's, or the one set below; null when
    // there is none (no document, or set absent).
    XrDbDatabase* workingDatabase() const;
    // Makes `db` the working database until it is set again; null makes it absent even while a
    // document is current. Setting the current document's database goes back to following the
    // current document, so a caller that switches to a scratch database and restores the one
    // it found leaves the working database in step with the documents. A set database that is
    // destroyed also goes back to following.
    void setWorkingDatabase(XrDbDatabase* db);
    // Back to following the current document.
    void followCurrentDocument();
    // True while the working database is the current document's.
    bool followsCurrentDocument() const { return follows_; }

    XrDbHostApplicationServices();
    virtual ~XrDbHostApplicationServices();
    XrDbHostApplicationServices(const XrDbHostApplicationServices&) = delete;
    XrDbHostApplicationServices& operator=(const XrDbHostApplicationServices&) = delete;

private:
    friend void xrdbForgetWorkingDatabase(const XrDbDatabase* db);
    std::wstring supportPath_;
    bool follows_ = true;
    XrDbDatabase* working_ = nullptr;  // while not following
};

// The host's one services object.
XRDB_API XrDbHostApplicationServices* xrdbHostApplicationServices();

// Where the current document's database comes from: the editor installs a source when it
// loads; without one there is no current document and so no working database by default.
using XrDbCurrentDatabaseSource = XrDbDatabase* (*)();
// Installs `source` (null: none) and answers the one it replaces.
XRDB_API XrDbCurrentDatabaseSource xrdbSetCurrentDatabaseSource(XrDbCurrentDatabaseSource source);
