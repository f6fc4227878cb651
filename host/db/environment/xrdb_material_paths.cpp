/*
 * Works out where a material's image can lie, and keeps the settings this depends on: the library
 * path, a string held here under a mutex, and named values in the shared settings container, with
 * the process environment behind it. The search tries the name as given, then each folder from a
 * list built afresh on every call, so a changed setting counts from the next search. Folders carry
 * their trailing separator because the search joins by plain concatenation.
 */
#include "xrdb_material_paths.h"

#include <windows.h>

#include <cwchar>
#include <mutex>

#include "db/database/XrDbDatabase.h"
#include "db/names/xrdb_names.h"
#include "rx/XrPalSettings.h"

namespace {

constexpr int kMaxPath = 260;
// With the terminator counted, a value of 2048 characters or more does not fit, and
// xrdbMaterialImageFolders then adds none of its folders.
constexpr int kMaxMapsPath = 2048;

// The host's one store of set values, which its modules read as well.
Korvane::Draftel::PAL::Settings::EnvVars& hostSettings() { return Korvane::Draftel::PAL::Settings::envVars(); }

std::mutex& settingsLock() {
    static std::mutex lock;
    return lock;
}
// Empty stands for the default library. Hold settingsLock() for every read or write, as the
// reference leads to the shared string itself.
std::wstring& systemLibrary() {
    static std::wstring path;
    return path;
}
// Unlike a bare folder name, the result keeps its last separator: "C:\Host\app.exe" gives
// "C:\Host\", ready for a name to be added.
std::wstring moduleFolder() {
    wchar_t path[MAX_PATH] = {};
    DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    if (n == 0 || n >= MAX_PATH) return std::wstring();
    std::wstring p(path, n);
    size_t slash = p.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring() : p.substr(0, slash + 1);
}

std::wstring currentFolder() {
    wchar_t dir[MAX_PATH] = {};
    DWORD n = GetCurrentDirectoryW(MAX_PATH, dir);
    if (n == 0 || n >= MAX_PATH) return std::wstring();
    std::wstring d(dir, n);
    // A drive's root, such as "C:\", already ends in a separator; other folders do not.
    if (d.back() != L'\\' && d.back() != L'/') d += L'\\';
    return d;
}

// Callers must have checked for a null buffer and a capacity below 1, since out[0] is written even
// on failure. A capacity of 10 takes at most 9 characters.
Xr::ErrorStatus copyOut(const std::wstring& text, wchar_t* out, int capacity) {
    if (static_cast<int>(text.size()) >= capacity) {
        out[0] = L'\0';
        return Xr::eBufferTooSmall;
    }
    std::wmemcpy(out, text.c_str(), text.size() + 1);
    return Xr::eOk;
}

bool isFile(const std::wstring& path) {
    DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// An empty folder stays empty, as a lone separator would mean the root of the current drive.
std::wstring withSeparator(std::wstring folder) {
    if (!folder.empty() && folder.back() != L'\\' && folder.back() != L'/') folder += L'\\';
    return folder;
}

}  // namespace

Xr::ErrorStatus xrdbGetSystemMatInstallPath(wchar_t* path, int capacity) {
    if (!path || capacity <= 0) return Xr::eInvalidInput;
    std::wstring file;
    {
        // The lock covers just the copy; the rest works on the local string, so no file system
        // call is made while holding it.
        std::lock_guard<std::mutex> hold(settingsLock());
        file = systemLibrary();
    }
    if (file.empty()) file = moduleFolder() + L"Materials\\XrMaterials.dll";
    return copyOut(file, path, capacity);
}

void xrdbSetSystemMatInstallPath(const wchar_t* path) {
    std::lock_guard<std::mutex> hold(settingsLock());
    systemLibrary() = path ? path : L"";
}

Xr::ErrorStatus xrdbGetEnv(const wchar_t* name, wchar_t* value, int capacity) {
    if (!name || !*name || !value || capacity <= 0) return Xr::eInvalidInput;
    if (std::wstring set; hostSettings().findSet(name, set)) return copyOut(set, value, capacity);
    DWORD n = GetEnvironmentVariableW(name, value, static_cast<DWORD>(capacity));
    if (n == 0) {
        value[0] = L'\0';
        return GetLastError() == ERROR_ENVVAR_NOT_FOUND ? Xr::eKeyNotFound : Xr::eOk;
    }
    // When the buffer is too small the call answers the size needed, terminator included: 8
    // characters into a capacity of 8 answer 9.
    if (n >= static_cast<DWORD>(capacity)) {
        value[0] = L'\0';
        return Xr::eBufferTooSmall;
    }
    return Xr::eOk;
}

Xr::ErrorStatus xrdbSetEnv(const wchar_t* name, const wchar_t* value) {
    if (!name || !*name) return Xr::eInvalidInput;
    return hostSettings().setString(name, value) ? Xr::eOk : Xr::eOutOfMemory;
}

// The order decides which image wins when several folders hold the same name, as the search stops
// at the first hit.
std::vector<std::wstring> xrdbMaterialImageFolders(XrDbDatabase* db) {
    std::vector<std::wstring> folders;
    if (db) {
        const std::wstring& file = db->filename();
        size_t slash = file.find_last_of(L"\\/");
        folders.push_back(slash == std::wstring::npos ? currentFolder() : file.substr(0, slash + 1));
    }
    wchar_t library[kMaxPath] = {};
    if (xrdbGetSystemMatInstallPath(library, kMaxPath) == Xr::eOk && library[0]) {
        wchar_t drive[_MAX_DRIVE] = {}, dir[_MAX_DIR] = {}, title[_MAX_FNAME] = {};
        // The extension is left out, so "C:\Host\Lib.dll" gives "C:\Host\Lib.vqm\1\Mats\". A part
        // too long for its buffer makes the split fail, and this folder is skipped.
        if (_wsplitpath_s(library, drive, _MAX_DRIVE, dir, _MAX_DIR, title, _MAX_FNAME, nullptr, 0) == 0)
            folders.push_back(std::wstring(drive) + dir + title + L".vqm\\1\\Mats\\");
    }
    wchar_t maps[kMaxMapsPath] = {};
    if (xrdbGetEnv(L"ORBMAPS", maps, kMaxMapsPath) == Xr::eOk) {
        std::wstring all(maps);
        size_t start = 0;
        // "a;;b" adds "a\" and "b\": the empty entry has end equal to start. After the last entry
        // start is size() + 1, which ends the loop.
        while (start <= all.size()) {
            size_t end = all.find(L';', start);
            if (end == std::wstring::npos) end = all.size();
            if (end > start) folders.push_back(withSeparator(all.substr(start, end - start)));
            start = end + 1;
        }
    }
    return folders;
}

Xr::ErrorStatus xrdbFindMaterialImage(const wchar_t* fileName, XrDbDatabase* db, std::wstring& fullPath) {
    if (!fileName || !*fileName) return Xr::eInvalidInput;
    try {
        // A relative name is tested against the process's current folder here, and a hit is handed
        // back as given, not made absolute.
        if (isFile(fileName)) {
            fullPath = fileName;
            return Xr::eOk;
        }
        for (const std::wstring& folder : xrdbMaterialImageFolders(db)) {
            std::wstring candidate = folder + fileName;
            if (isFile(candidate)) {
                fullPath = candidate;
                return Xr::eOk;
            }
        }
    } catch (...) {
        return Xr::eOutOfMemory;
    }
    return Xr::eFileNotFound;
}
