// The host settings container: named text values the host and its modules read, such as the
// graphics-bridge library's name ("_GANTRY_DLL_NAME"). A value set here is answered first; an
// unset name falls back to the process environment, then to the caller's default.
#pragma once
#include <string>

#include "xrrx_api.h"

namespace Korvane::Draftel::PAL::Settings {

class XRRX_API EnvVars {
public:
    // The value of `name`, or `defaultValue` (null: empty) when neither a set value nor an
    // environment variable has it. Names are compared without case.
    std::wstring getString(const wchar_t* name, const wchar_t* defaultValue = nullptr) const;
    // The value set for `name`, the environment not asked: false when none is set (or for a
    // null or empty name, or when out of memory).
    bool findSet(const wchar_t* name, std::wstring& value) const;
    // Sets the value (null removes the set value, so that the environment counts again).
    // False for a null or empty name, or when out of memory.
    bool setString(const wchar_t* name, const wchar_t* value);

    struct Store;
};

// The host's one container.
XRRX_API EnvVars& envVars();

}  // namespace Korvane::Draftel::PAL::Settings

// The setting that names the graphics-bridge library, and the library taken without it.
inline constexpr const wchar_t* kXrGantryDllSetting = L"_GANTRY_DLL_NAME";
inline constexpr const wchar_t* kXrGantryDllDefault = L"XrGantry.dll";
