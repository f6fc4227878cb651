/*
 * Answers two questions: where a named file lies on disk, and which database commands work on. A
 * search takes a rooted name as one candidate; for any other it builds an ordered folder list and
 * stops at the first candidate that exists as a file. The working database is either a pointer
 * that was set or, while following, whatever the installed source function answers at that moment.
 * A set pointer is not owned, so xrdbForgetWorkingDatabase has to hear of a database before its
 * pointer goes stale.
 */
#include "XrDbHostApplicationServices.h"

#include <windows.h>

#include <cwchar>
#include <vector>

#include "db/database/XrDbDatabase.h"
#include "db/database/xrdb_working_database.h"

namespace {

// Kept outside the services object, so a source can be installed before that object is first made.
XrDbCurrentDatabaseSource g_currentDatabase = nullptr;

XrDbDatabase* currentDocumentDatabase() { return g_currentDatabase ? g_currentDatabase() : nullptr; }

std::wstring executableFolder() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        // A cut-off path answers the full buffer size, so only a smaller length proves that it
        // fitted; otherwise the buffer doubles, 260 to 520 and so on.
        DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (n == 0) return std::wstring();
        if (n < path.size()) {
            path.resize(n);
            break;
        }
        path.resize(path.size() * 2);
    }
    size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
}

std::wstring currentFolder() {
    // Without a buffer the call answers the size with the terminator, and the second call the
    // length without it, so the last resize drops the terminator.
    DWORD n = GetCurrentDirectoryW(0, nullptr);
    if (n == 0) return std::wstring();
    std::wstring dir(n, L'\0');
    n = GetCurrentDirectoryW(n, dir.data());
    dir.resize(n);
    return dir;
}

// The separator is dropped and joined() puts it back: "C:\a.dwg" gives "C:", then "C:\name". A
// name without a separator gives an empty folder.
std::wstring folderOf(const std::wstring& file) {
    size_t slash = file.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring() : file.substr(0, slash);
}

// The test of name[0] keeps a one-character or empty name from being read past its terminator.
bool isRooted(const wchar_t* name) {
    return name[0] == L'\\' || name[0] == L'/' || (name[0] && name[1] == L':');
}

std::wstring joined(const std::wstring& folder, const wchar_t* name) {
    // An empty folder must stay empty: adding a separator would make "\name" and search the root
    // of the current drive. existingFile() answers empty for it, so the search moves on.
    if (folder.empty()) return std::wstring();
    wchar_t last = folder.back();
    return last == L'\\' || last == L'/' ? folder + name : folder + L'\\' + name;
}

// The full, normalised path of an existing file, or empty.
std::wstring existingFile(const std::wstring& candidate) {
    if (candidate.empty()) return std::wstring();
    DWORD n = GetFullPathNameW(candidate.c_str(), 0, nullptr, nullptr);
    if (n == 0) return std::wstring();
    std::wstring full(n, L'\0');
    n = GetFullPathNameW(candidate.c_str(), n, full.data(), nullptr);
    full.resize(n);
    DWORD attributes = GetFileAttributesW(full.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return std::wstring();
    return full;
}

std::vector<std::wstring> searchFolders(const std::wstring& supportPath, const XrDbDatabase* db) {
    std::vector<std::wstring> folders;
    size_t start = 0;
    // The last entry ends at size(), which puts start one past it and ends the loop. "a;;b" gives
    // "a" and "b"; an empty path gives nothing.
    while (start <= supportPath.size()) {
        size_t stop = supportPath.find(L';', start);
        if (stop == std::wstring::npos) stop = supportPath.size();
        std::wstring folder = supportPath.substr(start, stop - start);
        if (!folder.empty()) folders.push_back(folder);
        start = stop + 1;
    }
    if (db) folders.push_back(folderOf(db->filename()));
    folders.push_back(currentFolder());
    return folders;
}

Xr::ErrorStatus find(wchar_t* out, int capacity, const wchar_t* name, const std::wstring& supportPath,
                     const XrDbDatabase* db) {
    if (!out || capacity <= 0) return Xr::eInvalidInput;
    // Emptied before the name is checked, so each failure below leaves an empty text.
    out[0] = L'\0';
    if (!name || !*name || std::wcspbrk(name, L"*?")) return Xr::eInvalidInput;
    std::wstring found;
    if (isRooted(name)) {
        found = existingFile(name);
    } else {
        for (const std::wstring& folder : searchFolders(supportPath, db))
            if (!(found = existingFile(joined(folder, name))).empty()) break;
    }
    if (found.empty()) return Xr::eFileNotFound;
    // The size leaves out the terminator: a path of 10 characters needs a capacity of 11.
    if (found.size() >= static_cast<size_t>(capacity)) return Xr::eBufferTooSmall;
    std::wmemcpy(out, found.c_str(), found.size() + 1);
    return Xr::eOk;
}

}  // namespace

XrDbHostApplicationServices::XrDbHostApplicationServices() : supportPath_(executableFolder()) {}
XrDbHostApplicationServices::~XrDbHostApplicationServices() = default;

void XrDbHostApplicationServices::setSupportPath(const wchar_t* folders) { supportPath_ = folders ? folders : L""; }
void XrDbHostApplicationServices::resetSupportPath() { supportPath_ = executableFolder(); }

Xr::ErrorStatus XrDbHostApplicationServices::findFile(wchar_t* fullPathOut, int capacity, const wchar_t* fileName,
                                                      XrDbDatabase* db, int) {
    // Building the strings and the folder list can throw; callers get a status instead.
    try {
        return find(fullPathOut, capacity, fileName, supportPath_, db);
    } catch (...) {
        if (fullPathOut && capacity > 0) fullPathOut[0] = L'\0';
        return Xr::eOutOfMemory;
    }
}

XrDbDatabase* XrDbHostApplicationServices::workingDatabase() const {
    return follows_ ? currentDocumentDatabase() : working_;
}

void XrDbHostApplicationServices::setWorkingDatabase(XrDbDatabase* db) {
    // The test for null comes first: with no current document both sides would be null, and a
    // request for no database would turn into following.
    if (db && db == currentDocumentDatabase()) return followCurrentDocument();
    follows_ = false;
    working_ = db;
}

void XrDbHostApplicationServices::followCurrentDocument() {
    follows_ = true;
    working_ = nullptr;
}

// Only the address is compared and the database is never read, so this can be called while it is
// being destroyed. Any database other than the set one changes nothing.
void xrdbForgetWorkingDatabase(const XrDbDatabase* db) {
    XrDbHostApplicationServices* services = xrdbHostApplicationServices();
    if (!services->follows_ && db && services->working_ == db) services->followCurrentDocument();
}

XrDbCurrentDatabaseSource xrdbSetCurrentDatabaseSource(XrDbCurrentDatabaseSource source) {
    XrDbCurrentDatabaseSource previous = g_currentDatabase;
    g_currentDatabase = source;
    return previous;
}

XrDbHostApplicationServices* xrdbHostApplicationServices() {
    static XrDbHostApplicationServices services;
    return &services;
}
