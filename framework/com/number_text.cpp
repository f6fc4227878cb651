/*
 * Converts numbers to and from wide text through the locale-independent to_chars and from_chars.
 * Both work on char, so each direction passes through a fixed stack buffer.
 */
#include "number_text.h"

#include <charconv>
#include <cmath>

namespace com {
namespace {

// The invariant forms are ASCII: a wider character is never part of a number.
bool narrow(std::wstring_view text, char* buffer, size_t capacity, size_t* length) noexcept {
    // Equal to capacity is refused too: parse's 128-character buffer takes at most 127 characters.
    if (text.empty() || text.size() >= capacity) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] <= 0 || text[i] > 0x7F) return false;
        buffer[i] = static_cast<char>(text[i]);
    }
    *length = text.size();
    return true;
}

template <class T>
std::wstring widen(T value) {
    // Ample for both types: the shortest form of a double needs at most 24 characters, a long long
    // 20.
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::wstring(buffer, result.ptr);
}

template <class T>
bool parse(std::wstring_view text, T* out) noexcept {
    char buffer[128];
    size_t length = 0;
    if (!out || !narrow(text, buffer, sizeof buffer, &length)) return false;
    // from_chars takes no leading '+'; the stored forms never write one, but people do.
    const char* first = buffer;
    // "+5" is read as "5"; "+-5" keeps its plus, so from_chars rejects it instead of reading -5.
    if (*first == '+' && length > 1 && buffer[1] != '-') ++first;
    T value{};
    auto result = std::from_chars(first, buffer + length, value);
    // The end check refuses trailing text: "12a" stops after "12".
    if (result.ec != std::errc() || result.ptr != buffer + length) return false;
    // from_chars accepts "inf" and "nan" for floating-point types.
    if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(value)) return false;
    }
    *out = value;
    return true;
}

}  // namespace

std::wstring number_text(double value) { return widen(value); }
std::wstring number_text(long long value) { return widen(value); }

bool parse_number(std::wstring_view text, double* out) noexcept { return parse(text, out); }
bool parse_number(std::wstring_view text, long long* out) noexcept { return parse(text, out); }

}  // namespace com
