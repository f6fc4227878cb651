// The host's reserved names (the names the host gives its own records: "ByLayer", "Global", ...)
// by number, as stored in drawings or in the user's language.
#pragma once
#include "db/xrdb_api.h"

// The name of reserved number `id`, stored form or localized display form; an empty text for a
// number the host does not reserve. The text lives as long as the process.
XRDB_API const wchar_t* xrdbGetReservedString(int id, bool localized = false);
