// Paths of the web files the tests read, a scratch folder for the files they make, and the
// read-convert-peak sequence a web light runs.
#pragma once
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "scene/IESFiler.h"
#include "scene/PhotoWebIES.h"

namespace hostscene {

// A Unix path as Wine's Z: drive shows it.
inline std::wstring winPath(const char* unixPath) {
    std::wstring path = L"Z:";
    for (const char* p = unixPath; *p; ++p) path += *p == '/' ? L'\\' : static_cast<wchar_t>(static_cast<unsigned char>(*p));
    return path;
}

inline std::wstring realFolder() { return winPath(XR_IES_DATA_DIR) + L"\\"; }
inline std::wstring ownFolder() { return winPath(XR_TEST_IES_DIR) + L"\\"; }
inline std::wstring realFile(const std::wstring& name) { return realFolder() + name; }
inline std::wstring ownFile(const std::wstring& name) { return ownFolder() + name; }

// The peak intensity as the module obtains it; nothing when the file is refused.
inline std::optional<float> readPeak(const std::wstring& path) {
    IESFiler filer;
    IES rec;
    if (!filer.iesCreate(rec)) return std::nullopt;
    if (!filer.iesRead(path.c_str(), rec)) return std::nullopt;
    PhotoWebIES web;
    filer.iesConvert(rec, web, true, path.c_str(), L"");
    filer.iesDestroy(rec);
    return web.getMaxIntensity();
}

// A folder of its own under the temporary folder, removed with what it holds.
class ScratchFolder {
public:
    ScratchFolder() {
        wchar_t temp[MAX_PATH + 1] = {};
        GetTempPathW(MAX_PATH, temp);
        path_ = std::wstring(temp) + L"hostscene_" + std::to_wstring(GetCurrentProcessId()) + L"_" +
                std::to_wstring(next()++) + L"\\";
        CreateDirectoryW(path_.c_str(), nullptr);
    }
    ~ScratchFolder() {
        for (const std::wstring& f : files_) DeleteFileW(f.c_str());
        RemoveDirectoryW(path_.c_str());
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::wstring& path() const { return path_; }
    // Writes (or rewrites) a file of these bytes; answers its path.
    std::wstring write(const std::wstring& name, const std::string& bytes) {
        std::wstring file = path_ + name;
        HANDLE h = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h != INVALID_HANDLE_VALUE) {
            DWORD written = 0;
            WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
            CloseHandle(h);
        }
        files_.push_back(file);
        return file;
    }

private:
    static int& next() {
        static int n = 0;
        return n;
    }
    std::wstring path_;
    std::vector<std::wstring> files_;
};

inline std::string readBytes(const std::wstring& path) {
    std::string bytes;
    HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return bytes;
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(h, buffer, sizeof buffer, &got, nullptr) && got > 0) bytes.append(buffer, got);
    CloseHandle(h);
    return bytes;
}

}  // namespace hostscene
