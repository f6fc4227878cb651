/*
 * Locates, lists, reads and replaces catalog files through Win32 calls. Failures come back as
 * results, such as false, an empty list or a fallback path, and read_file_bytes adds a reason. A
 * reader calls read_file_bytes first and passes the bytes to decoded_text, whose result serves for
 * measuring the text.
 */
#include "catalog_folder.h"

#include <windows.h>
#include <shlobj.h>

#include <algorithm>

namespace xrtc {
namespace {

struct KindFolder {
    int kind;
    const wchar_t* folder;
};
const KindFolder kKindFolders[] = {{2, L"StockTools"}, {3, L"Tools"}, {4, L"Shapes"}};

}  // namespace

// Does not return null: kind 3 gives "Tools" and an unlisted kind such as 1 gives empty text, so
// callers test for emptiness.
const wchar_t* kind_folder(int kind) {
    for (const KindFolder& k : kKindFolders)
        if (k.kind == kind) return k.folder;
    return L"";
}

std::wstring default_catalog_folder() {
    wchar_t path[MAX_PATH] = {};
    DWORD n = GetEnvironmentVariableW(L"XRTC_CATALOG_FOLDER", path, MAX_PATH);
    // The call returns 0 for an unset variable and the size it needs when the buffer is too small.
    // In both cases `path` holds no usable value and the profile folder is tried.
    if (n > 0 && n < MAX_PATH) return path;
    // This last resort is relative to the process's current directory.
    if (FAILED(SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, path))) return L"Catalogs";
    return std::wstring(path) + L"\\VodozEZIHost\\Catalogs";
}

// Climbs until a parent exists, then creates the folders on the way back. An existing file of that
// name gives false.
bool make_folder(const std::wstring& folder) {
    if (folder.empty()) return false;
    DWORD attributes = GetFileAttributesW(folder.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    // For C:\a\b the slash at index 4 leads to C:\a, whose own slash at index 2 stops the climb,
    // so C:\a is made first and then C:\a\b.
    size_t slash = folder.find_last_of(L"\\/");
    // "C:" and the like end the climb.
    if (slash != std::wstring::npos && slash > 2 && !make_folder(folder.substr(0, slash))) return false;
    // Another process may make the folder after the test above, so finding it there counts as
    // success.
    return CreateDirectoryW(folder.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS;
}

std::vector<std::wstring> catalog_files(const std::wstring& folder) {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((folder + L"\\*.xml").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        // The pattern also meets longer extensions through short names.
        std::wstring name = found.cFileName;
        // The comparison is case-sensitive, so a.XML is not listed, and a bare ".xml" is too short
        // to count.
        bool xml = name.size() > 4 && name.compare(name.size() - 4, 4, L".xml") == 0;
        if (xml && !(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.push_back(name);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    std::sort(names.begin(), names.end());
    return names;
}

bool read_file_bytes(const std::wstring& path, std::size_t max_bytes, std::string& bytes, std::wstring& why) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                              nullptr);
    if (file == INVALID_HANDLE_VALUE) return why = L"it cannot be opened", false;
    LARGE_INTEGER size{};
    bool ok = GetFileSizeEx(file, &size) && size.QuadPart >= 0;
    // Tested before the resize, so an oversized file costs no memory. A file of exactly
    // `max_bytes` is accepted.
    if (ok && static_cast<unsigned long long>(size.QuadPart) > max_bytes) {
        CloseHandle(file);
        return why = L"it is larger than " + std::to_wstring(max_bytes) + L" bytes", false;
    }
    if (ok) {
        bytes.resize(static_cast<std::size_t>(size.QuadPart));
        DWORD read = 0;
        // A short read is a failure, so a truncated file is not passed on. An empty file succeeds
        // without a read.
        ok = bytes.empty() || (ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) &&
                               read == bytes.size());
    }
    CloseHandle(file);
    if (!ok) return why = L"it cannot be read", false;
    return true;
}

std::wstring decoded_text(const std::string& bytes) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    // XML without a byte order mark starts with an ASCII character, so the bytes 3C 00 mean little
    // endian and 00 3C big endian.
    const bool le = bytes.size() >= 2 && ((byte(0) == 0xFF && byte(1) == 0xFE) || (byte(0) != 0 && byte(1) == 0));
    const bool be = bytes.size() >= 2 && ((byte(0) == 0xFE && byte(1) == 0xFF) || (byte(0) == 0 && byte(1) != 0));
    std::wstring text;
    if (le || be) {
        text.reserve(bytes.size() / 2);
        for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
            text.push_back(static_cast<wchar_t>(le ? byte(i) | byte(i + 1) << 8 : byte(i) << 8 | byte(i + 1)));
        return text;
    }
    if (bytes.empty()) return text;
    // The flag makes malformed UTF-8 return 0 instead of substituting characters, and that selects
    // the byte-by-byte branch.
    const int n = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    if (n > 0) {
        text.resize(static_cast<std::size_t>(n));
        MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data(), static_cast<int>(bytes.size()), text.data(), n);
    } else {
        text.reserve(bytes.size());
        for (std::size_t i = 0; i < bytes.size(); ++i) text.push_back(static_cast<wchar_t>(byte(i)));
    }
    return text;
}

// Without MOVEFILE_COPY_ALLOWED a move to another volume fails; replace_file keeps its temporary
// file beside the target.
bool move_over(const std::wstring& from, const std::wstring& to) {
    return MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
}

bool remove_file(const std::wstring& path) { return DeleteFileW(path.c_str()) != 0; }

}  // namespace xrtc
