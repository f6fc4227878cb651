/*
 * Reads a distance in three stages: white space is trimmed, decimalToken checks the grammar while
 * copying the number to ASCII, and std::from_chars converts that copy. The value is stored only
 * once the whole text has passed. from_chars ignores the locale, so the point is the decimal
 * separator whatever locale the process has set.
 */
#include "xrdb_units.h"

#include <charconv>
#include <cmath>
#include <cwchar>
#include <cwctype>
#include <string>

namespace {

constexpr int kRtNorm = 5100;
constexpr int kRtError = -5001;
constexpr int kDecimalMode = 2;

bool isDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

// The decimal number of [p, end) as ASCII, or false when it is not one.
bool decimalToken(const wchar_t* p, const wchar_t* end, std::string& ascii) {
    // Moves p past the accepted characters and returns how many there were. The narrowing cast
    // loses nothing because only ASCII digits get through.
    auto take = [&](auto accept) {
        std::size_t n = 0;
        while (p < end && accept(*p)) {
            ascii += static_cast<char>(*p++);
            ++n;
        }
        return n;
    };
    auto isSign = [](wchar_t c) { return c == L'+' || c == L'-'; };
    if (p < end && *p == L'-') ascii += static_cast<char>(*p++);
    else if (p < end && *p == L'+') ++p;  // from_chars takes no '+'
    std::size_t digits = take(isDigit);
    if (p < end && *p == L'.') {
        ascii += static_cast<char>(*p++);
        digits += take(isDigit);
    }
    // Digits on both sides of the point count together, so "5." and ".5" pass while "." and "-"
    // fail.
    if (digits == 0) return false;
    if (p < end && (*p == L'e' || *p == L'E')) {
        ascii += static_cast<char>(*p++);
        if (p < end && isSign(*p)) ascii += static_cast<char>(*p++);
        // An exponent mark must be followed by a digit: "1e" and "1e+" fail.
        if (take(isDigit) == 0) return false;
    }
    return p == end;
}

int disToF(const wchar_t* text, int mode, double* value) {
    if (!text || !value || mode != kDecimalMode) return kRtError;
    const wchar_t* begin = text;
    const wchar_t* end = text + std::wcslen(text);
    while (begin < end && std::iswspace(*begin)) ++begin;
    while (end > begin && std::iswspace(end[-1])) --end;
    std::string ascii;
    if (!decimalToken(begin, end, ascii)) return kRtError;
    double parsed = 0;
    auto [stop, error] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), parsed);
    // "1e999" fits the grammar but fails here, as from_chars reports it out of range.
    if (error != std::errc() || stop != ascii.data() + ascii.size() || !std::isfinite(parsed)) return kRtError;
    *value = parsed;
    return kRtNorm;
}

}  // namespace

int xrdbDisToF(const wchar_t* text, int mode, double* value) {
    try {
        return disToF(text, mode, value);
    } catch (...) {
        // The string may throw when it grows; no exception leaves the exported function.
        return kRtError;
    }
}
