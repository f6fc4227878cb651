#include "shape_ids.h"

bool shape_id_from_text(const wchar_t*, GUID& id) noexcept { return id = GUID_NULL, false; }
