/*
 * Splits, joins and tests paths as plain text, and asks Windows about files only where a real
 * answer is needed. The text helpers treat both slashes alike and never touch the disk, so they
 * work for paths that do not exist. The file reader hands back either the whole content or a
 * failure, never a part.
 */
#include "file_paths.h"

#include <windows.h>

#include <algorithm>
#include <cwctype>

namespace xrscene {

bool isSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

bool isAbsolutePath(const std::wstring& path) {
    // The separator after the colon is required: "C:web.ies" depends on the current folder of
    // drive C and is not absolute.
    if (path.size() >= 3 && iswalpha(path[0]) && path[1] == L':' && isSeparator(path[2])) return true;
    return !path.empty() && isSeparator(path[0]);
}

std::wstring folderOf(const std::wstring& path) {
    size_t slash = path.find_last_of(L"\\/");
    // The separator stays on the folder: "a\b.ies" splits into "a\" here and "b.ies" in
    // fileNameOf.
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
}

std::wstring fileNameOf(const std::wstring& path) {
    size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

std::wstring joinPath(const std::wstring& folder, const std::wstring& name) {
    if (folder.empty()) return name;
    std::wstring joined = folder;
    if (!isSeparator(joined.back())) joined += L'\\';
    // Leading separators of the name are dropped, so "a\" and "\b.ies" give "a\b.ies" with a
    // single separator.
    size_t skip = 0;
    while (skip < name.size() && isSeparator(name[skip])) ++skip;
    return joined + name.substr(skip);
}

bool fileExists(const std::wstring& path) {
    DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::wstring fullPath(const std::wstring& path) {
    DWORD n = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (n == 0) return path;
    // The first call's count includes the closing null, the second's does not, so success means n
    // < full.size(); a larger n means the buffer no longer suffices, as when the current folder
    // changed in between.
    std::wstring full(n, L'\0');
    n = GetFullPathNameW(path.c_str(), n, full.data(), nullptr);
    if (n == 0 || n >= full.size()) return path;
    full.resize(n);
    return full;
}

std::wstring widenLatin1(const std::string& bytes) {
    std::wstring wide;
    wide.reserve(bytes.size());
    // Going through unsigned char keeps bytes from 0x80 up from being sign-extended: 0xE9 becomes
    // U+00E9, not U+FFE9.
    for (char c : bytes) wide += static_cast<wchar_t>(static_cast<unsigned char>(c));
    return wide;
}

bool readFileBytes(const std::wstring& path, std::string& bytes, std::size_t limit) {
    // The system would take the name only up to a NUL and open another file than the one named.
    if (path.find(L'\0') != std::wstring::npos) return false;
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    bool ok = false;
    LARGE_INTEGER size{};
    // The size is checked against the limit before any memory is taken for the content.
    if (GetFileSizeEx(file, &size) && size.QuadPart >= 0 && static_cast<unsigned long long>(size.QuadPart) <= limit) {
        bytes.assign(static_cast<std::size_t>(size.QuadPart), '\0');
        std::size_t done = 0;
        ok = true;
        while (done < bytes.size()) {
            // Reads go in pieces of at most 1 MiB, so the remaining size always fits a DWORD.
            DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 20));
            DWORD got = 0;
            // A successful read of 0 bytes means the file ended early; without this test the loop
            // would never finish.
            if (!ReadFile(file, bytes.data() + done, chunk, &got, nullptr) || got == 0) {
                ok = false;
                break;
            }
            done += got;
        }
    }
    CloseHandle(file);
    if (!ok) bytes.clear();
    return ok;
}

}  // namespace xrscene
