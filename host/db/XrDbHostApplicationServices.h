// The host application's services to the drawing library: where the host looks for files.
#pragma once
#include <string>

#include "XrStatus.h"
#include "xrdb_api.h"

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

    XrDbHostApplicationServices();
    virtual ~XrDbHostApplicationServices();
    XrDbHostApplicationServices(const XrDbHostApplicationServices&) = delete;
    XrDbHostApplicationServices& operator=(const XrDbHostApplicationServices&) = delete;

private:
    std::wstring supportPath_;
};

// The host's one services object.
XRDB_API XrDbHostApplicationServices* xrdbHostApplicationServices();
