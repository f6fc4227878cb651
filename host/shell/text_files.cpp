/*
 * Reads whole UTF-8 files into wide strings and writes them back in binary mode, so line endings
 * pass through unchanged and a byte order mark is neither added nor removed.
 */
#include "text_files.h"

#include <windows.h>

#include <fstream>
#include <sstream>

namespace shell {

bool read_file(const std::wstring& path, std::wstring& text) {
    std::ifstream in(path.c_str(), std::ios::binary);
    if (!in) return false;
    std::stringstream bytes;
    bytes << in.rdbuf();
    const std::string utf8 = bytes.str();
    // The first call has no buffer and only returns the length needed; the second fills it.
    // Passing the byte count keeps a terminator out of the result: the two bytes of "é" give n =
    // 1. An empty file gives n = 0, an empty text and true.
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    text.assign(static_cast<size_t>(n), L'\0');
    if (n) MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), text.data(), n);
    return true;
}

bool write_file(const std::wstring& path, const std::wstring& text) {
    const int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<size_t>(n), '\0');
    if (n) WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(), n, nullptr, nullptr);
    // Opening the file discards what it held before. The text has been converted by then.
    std::ofstream out(path.c_str(), std::ios::binary);
    out << utf8;
    return static_cast<bool>(out);
}

}  // namespace shell
