#include "resource_reference.h"

bool load_referenced_string(const wchar_t*, UINT, std::wstring& text) noexcept { return text.clear(), false; }
