// Catalog IDs as tool data and tool sites give them: registry text, with or without braces.
#pragma once
#include <windows.h>

// False for text that is no ID (null or empty included); `id` is then GUID_NULL.
bool shape_id_from_text(const wchar_t* text, GUID& id) noexcept;
