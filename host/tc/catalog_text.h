// Text forms of the values in catalog files, independent of the locale.
#pragma once
#include <windows.h>

#include <optional>
#include <string>

namespace xrtc {

// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}"
std::wstring guid_text(const GUID& id);
// Only the braced registry form; nullopt otherwise.
std::optional<GUID> guid_of(const std::wstring& text);

std::wstring int_text(int value);
// An optional '-' and decimal digits that fit an int; nullopt otherwise.
std::optional<int> int_of(const std::wstring& text);

}  // namespace xrtc
