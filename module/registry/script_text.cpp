/*
 * Turns the raw bytes of a script into UTF-16 text, choosing the encoding from the bytes alone. A
 * UTF-16 mark is tested first and its text is copied as it is. Other input is cut at its first
 * zero byte, then goes through from_code_page as UTF-8 if marked or valid, else as ANSI.
 */
#include "registry/script_text.h"

#include <windows.h>

#include <climits>
#include <cstring>
#include <string_view>

#include "com/hresult.h"

namespace registry::detail {
namespace {

std::wstring from_code_page(UINT code_page, DWORD flags, std::string_view bytes) {
    if (bytes.empty()) return {};
    const int in = static_cast<int>(bytes.size());
    const int n = MultiByteToWideChar(code_page, flags, bytes.data(), in, nullptr, 0);
    if (n <= 0) throw com::hr_error(HRESULT_FROM_WIN32(GetLastError()));
    std::wstring out(static_cast<std::size_t>(n), L'\0');
    if (MultiByteToWideChar(code_page, flags, bytes.data(), in, out.data(), n) != n)
        throw com::hr_error(HRESULT_FROM_WIN32(GetLastError()));
    return out;
}

bool is_utf8(std::string_view bytes) noexcept {
    return bytes.empty() ||
           MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data(), static_cast<int>(bytes.size()), nullptr,
                               0) > 0;
}

}  // namespace

std::wstring decode_script_bytes(const void* data, std::size_t size) {
    if (size > INT_MAX) throw com::hr_error(E_OUTOFMEMORY);
    std::string_view bytes(static_cast<const char*>(data), size);
    if (bytes.starts_with("\xFF\xFE")) {
        // The division drops an odd last byte: 7 bytes give (7 - 2) / 2 = 2 characters.
        std::wstring text((bytes.size() - 2) / sizeof(wchar_t), L'\0');
        std::memcpy(text.data(), bytes.data() + 2, text.size() * sizeof(wchar_t));
        return text.substr(0, text.find(L'\0'));
    }
    // This cut must follow the UTF-16 branch, where plain Latin letters contain zero bytes.
    bytes = bytes.substr(0, bytes.find('\0'));
    if (bytes.starts_with("\xEF\xBB\xBF")) return from_code_page(CP_UTF8, 0, bytes.substr(3));
    if (is_utf8(bytes)) return from_code_page(CP_UTF8, 0, bytes);
    return from_code_page(CP_ACP, 0, bytes);
}

}  // namespace registry::detail
