// Decodes the bytes of a script resource. Resource compilers copy the file as it is, so the
// text arrives in whatever encoding the file was saved in.
#pragma once
#include <cstddef>
#include <string>

namespace registry::detail {

// UTF-16 LE with BOM; UTF-8 with or without BOM; otherwise the ANSI code page. The text ends at
// the first NUL, since some tools pad resources with zeros. Throws hr_error if conversion fails.
std::wstring decode_script_bytes(const void* data, std::size_t size);

}  // namespace registry::detail
