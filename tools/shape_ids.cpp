/*
 * Turns ID text into a GUID, adding braces where needed.
 */
#include "shape_ids.h"

#include <objbase.h>

#include <cwchar>
#include <string>

#include "com/hresult.h"

bool shape_id_from_text(const wchar_t* text, GUID& id) noexcept {
    id = GUID_NULL;
    if (!text || !*text) return false;
    return com::guard_or(false, [&] {
        std::wstring braced(text);
        // CLSIDFromString expects braces around an ID; unless both are present, a pair is added.
        if (braced.front() != L'{' || braced.back() != L'}') braced = L"{" + braced + L"}";
        GUID parsed;
        if (FAILED(CLSIDFromString(braced.c_str(), &parsed))) return false;
        id = parsed;
        return true;
    });
}
