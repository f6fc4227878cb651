// Text files of the shell's commands, in UTF-8.
#pragma once
#include <string>
#include <string_view>

namespace shell {

// UTF-8 text to and from wide text; bytes that are no UTF-8, and halves of surrogate pairs,
// become U+FFFD.
std::wstring from_utf8(std::string_view utf8);
std::string to_utf8(std::wstring_view text);

// A UTF-8 file's text; false when it cannot be read.
bool read_file(const std::wstring& path, std::wstring& text);
bool write_file(const std::wstring& path, const std::wstring& text);

}  // namespace shell
