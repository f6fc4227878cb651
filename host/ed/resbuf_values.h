// Values of result buffers as the editor stores and hands them out.
#pragma once
#include "XrEdResbuf.h"

namespace xred {
// A copy of a wide string on the C heap (the caller frees it with free()); null when out of memory.
wchar_t* copyString(const wchar_t* text);
// Copies the type and value of `from` (a string is copied); false when out of memory.
bool copyValue(const resbuf& from, resbuf& to);
// Frees what the value owns (a string) and leaves it empty.
void releaseValue(resbuf& value);
}  // namespace xred
