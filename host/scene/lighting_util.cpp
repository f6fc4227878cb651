/*
 * Finds photometric web files on disk, proposes free light names and looks up the lights layer of
 * the working database. The exported functions run their bodies inside xrscene::guarded, whose
 * first argument is the answer when something throws. The search folders are the one piece of
 * shared state: SetIESSearchFolders replaces them and findWebFile works on a copy, both under
 * gFoldersLock.
 */
#include "LightingUtil.h"

#include <cstdlib>
#include <cwchar>
#include <memory>
#include <mutex>

#include "db/database/XrDbDatabase.h"
#include "db/environment/XrDbHostApplicationServices.h"
#include "ed/XrEdResbuf.h"
#include "file_paths.h"
#include "scene_boundary.h"

namespace {

std::mutex gFoldersLock;
std::vector<std::wstring> gSearchFolders;

// Answers a copy so that the lock is not held during the disk checks.
std::vector<std::wstring> searchFolders() {
    std::lock_guard<std::mutex> hold(gFoldersLock);
    return gSearchFolders;
}

// The current drawing's folder; empty without a current document.
std::wstring drawingFolder() {
    resbuf value{};
    if (xredGetVar(L"DWGPREFIX", &value) != RTNORM || value.restype != RTSTR || !value.resval.rstring) return {};
    // The string is ours to free; the unique_ptr does so even if building the wstring throws.
    std::unique_ptr<wchar_t, void (*)(void*)> text(value.resval.rstring, std::free);
    return std::wstring(text.get());
}

// The first hit wins: an absolute path as given, then the drawing's folder, then the search
// folders in their order. If C:\webs\a.ies is missing, a.ies is tried in those folders.
std::wstring findWebFile(const wchar_t* name) {
    if (!name || !*name) return {};
    std::wstring wanted(name);
    if (xrscene::isAbsolutePath(wanted)) {
        if (xrscene::fileExists(wanted)) return wanted;
        // A drawing moved with its web files: look for the file by its name.
        wanted = xrscene::fileNameOf(wanted);
        if (wanted.empty()) return {};
    }
    std::vector<std::wstring> folders;
    folders.push_back(drawingFolder());
    for (std::wstring& f : searchFolders()) folders.push_back(std::move(f));
    for (const std::wstring& folder : folders) {
        // drawingFolder answers an empty string without a document, which names no place to
        // search.
        if (folder.empty()) continue;
        std::wstring candidate = xrscene::joinPath(folder, wanted);
        if (xrscene::fileExists(candidate)) return xrscene::fullPath(candidate);
    }
    return {};
}

// Far beyond any drawing's lights; it bounds the search.
constexpr int kLastNumber = 1000000;

XrDbDatabase* workingDatabase() {
    XrDbHostApplicationServices* services = xrdbHostApplicationServices();
    return services ? services->workingDatabase() : nullptr;
}

}  // namespace

namespace LightingUtil {

std::wstring GetIESFileFullPath(const wchar_t* name) {
    return xrscene::guarded(std::wstring(), [&] { return findWebFile(name); });
}

void SetIESSearchFolders(const std::vector<std::wstring>& folders) {
    xrscene::guarded(0, [&] {
        // The copy is made before locking, so a failed allocation leaves the old folders in force.
        // After the swap `copy` holds the old list, which is freed once the lock is released.
        std::vector<std::wstring> copy(folders);
        std::lock_guard<std::mutex> hold(gFoldersLock);
        gSearchFolders.swap(copy);
        return 0;
    });
}

// Takes the lowest free number: with Spot1 and Spot3 in the drawing, "Spot" gives Spot2. An empty
// answer means no database, no base or no free number.
std::wstring findNextLightName(const wchar_t* base) {
    return xrscene::guarded(std::wstring(), [&] {
        XrDbDatabase* db = workingDatabase();
        if (!db || !base || !*base) return std::wstring();
        for (int n = 1; n <= kLastNumber; ++n) {
            std::wstring name = base + std::to_wstring(n);
            if (db->lightNamed(name.c_str()).isNull()) return name;
        }
        return std::wstring();
    });
}

// The layer is matched in any case but answered as the drawing spells it. `layer` is written on
// eOk alone.
Xr::ErrorStatus getLightsLayer(std::wstring& layer) {
    return xrscene::guarded(Xr::eOutOfMemory, [&] {
        XrDbDatabase* db = workingDatabase();
        if (!db) return Xr::eNoDatabase;
        for (const std::wstring& name : db->layerNames())
            if (_wcsicmp(name.c_str(), kLightsLayer) == 0) {
                layer = name;
                return Xr::eOk;
            }
        return Xr::eKeyNotFound;
    });
}

}  // namespace LightingUtil
