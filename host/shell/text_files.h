// Text files of the shell's commands, in UTF-8.
#pragma once
#include <string>

namespace shell {

// A UTF-8 file's text; false when it cannot be read.
bool read_file(const std::wstring& path, std::wstring& text);
bool write_file(const std::wstring& path, const std::wstring& text);

}  // namespace shell
