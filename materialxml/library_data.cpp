#include "library_data.h"

#include <windows.h>

#include <cwchar>

namespace mxml {

bool library_data_disabled_by(const wchar_t* value) {
    if (!value) return false;
    return std::wcslen(value) < 8 && (value[0] == L'Y' || value[0] == L'y');
}

bool library_data_enabled() {
    static const bool enabled = [] {
        wchar_t value[16] = {};
        DWORD n = GetEnvironmentVariableW(L"DISABLEFIBREL", value, 16);
        // A value too long for the buffer is 8 characters or more: not disabling.
        if (n == 0 || n >= 16) return true;
        return !library_data_disabled_by(value);
    }();
    return enabled;
}

}  // namespace mxml
