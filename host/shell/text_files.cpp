/*
 * Converts between UTF-8 and wide text and moves whole files through those conversions, so callers
 * handle wide strings while the disk holds UTF-8.
 */
#include "text_files.h"

#include <windows.h>

#include <fstream>
#include <sstream>

namespace shell {

std::wstring from_utf8(std::string_view utf8) {
    // The first call only measures. Length is passed explicitly, so no terminator is counted;
    // empty input gives 0 and skips the second call.
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring text(static_cast<size_t>(n), L'\0');
    if (n) MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), text.data(), n);
    return text;
}

std::string to_utf8(std::wstring_view text) {
    const int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<size_t>(n), '\0');
    if (n) WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(), n, nullptr, nullptr);
    return utf8;
}

bool read_file(const std::wstring& path, std::wstring& text) {
    // Binary mode keeps line ends as stored: CR LF reaches the caller as two characters.
    std::ifstream in(path.c_str(), std::ios::binary);
    if (!in) return false;
    std::stringstream bytes;
    bytes << in.rdbuf();
    text = from_utf8(bytes.str());
    return true;
}

bool write_file(const std::wstring& path, const std::wstring& text) {
    // Opening replaces an existing file's content; a failed open makes the result false.
    std::ofstream out(path.c_str(), std::ios::binary);
    out << to_utf8(text);
    return static_cast<bool>(out);
}

}  // namespace shell
