// The text forms of property values in the XML: the same on every locale, and reals in the
// shortest form that reads back to the same float. Parsing is strict: the whole text, in range.
#pragma once
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace defser {

std::wstring floatText(float value);
std::wstring longText(long value);
std::wstring boolText(bool value);
std::wstring bytesText(const unsigned char* data, size_t size);  // hexadecimal, two digits a byte

// False when `text` holds a character XML 1.0 cannot carry (most control characters, a lone
// surrogate, U+FFFE and U+FFFF): such text would be written but not read back.
bool xmlCanCarry(const std::wstring& text);

// nullopt when the text is not a number of the type, or out of its range.
std::optional<float> parseFloat(const std::wstring& text);
std::optional<LONG> parseLong(const std::wstring& text);
std::optional<SHORT> parseShort(const std::wstring& text);
std::optional<bool> parseBool(const std::wstring& text);
std::optional<std::vector<unsigned char>> parseBytes(const std::wstring& text);

}  // namespace defser
