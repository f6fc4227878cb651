/*
 * Converts property values to and from their XML text with the locale-independent to_chars and
 * from_chars, and checks whether text fits in XML. Number parsing first narrows the text to short
 * ASCII, then requires the whole of it to be consumed. Failure is an empty optional, never a
 * default value, so callers can tell a refused text from 0 or false.
 */
#include "value_text.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace defser {
namespace {

// Copies char by char, which is right for the ASCII that to_chars produces but would not decode
// UTF-8.
std::wstring widen(const char* begin, const char* end) { return std::wstring(begin, end); }

// The text as ASCII; nullopt when it holds anything else (or is empty).
std::optional<std::string> narrow(const std::wstring& text) {
    // The limit of 64 characters applies to numbers only, as parseBool and parseBytes do not come
    // through here. A longer number is refused even if its value would fit.
    if (text.empty() || text.size() > 64) return std::nullopt;
    std::string out;
    for (wchar_t c : text) {
        if (c <= 0 || c > 127) return std::nullopt;
        out.push_back(static_cast<char>(c));
    }
    return out;
}

}  // namespace

std::wstring floatText(float value) {
    char buffer[64];
    // Without a precision, to_chars gives the shortest text that reads back to the same float:
    // 0.1f becomes 0.1 and 1.0f becomes 1. The buffer is ample for that, and no terminator is
    // written, hence the use of result.ptr.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return widen(buffer, result.ptr);
}

std::wstring longText(long value) {
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return widen(buffer, result.ptr);
}

std::wstring boolText(bool value) { return value ? L"true" : L"false"; }

std::wstring bytesText(const unsigned char* data, size_t size) {
    static const wchar_t kDigits[] = L"0123456789abcdef";
    std::wstring text;
    text.reserve(size * 2);
    for (size_t i = 0; i < size; ++i) {
        // High half first: the byte 0xAF gives 10 and 15, written as af.
        text.push_back(kDigits[data[i] >> 4]);
        text.push_back(kDigits[data[i] & 15]);
    }
    return text;
}

bool xmlCanCarry(const std::wstring& text) {
    for (size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (c < 0x20 && c != L'\t' && c != L'\n' && c != L'\r') return false;
        if (c == 0xFFFE || c == 0xFFFF) return false;
        // A high surrogate needs a low one right after it. For D83D DE00 both units are accepted
        // and the extra increment skips the second; D83D at the end of the text is refused.
        if (c >= 0xD800 && c <= 0xDBFF) {
            if (i + 1 >= text.size() || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF) return false;
            ++i;
        } else if (c >= 0xDC00 && c <= 0xDFFF) {
            return false;
        }
    }
    return true;
}

std::optional<float> parseFloat(const std::wstring& text) {
    std::optional<std::string> ascii = narrow(text);
    if (!ascii) return std::nullopt;
    const char* begin = ascii->data();
    const char* end = begin + ascii->size();
    if (*begin == '+') return std::nullopt;
    float value = 0;
    // The general format takes 1.5 and 1.5e3 but no hexadecimal. Leading spaces are not skipped,
    // so a padded number fails, and 1.5x fails because parsing stops before the end.
    auto result = std::from_chars(begin, end, value, std::chars_format::general);
    // Out of range (huge, or too small to be told from 0) and infinities or NaN are refused.
    if (result.ec != std::errc() || result.ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<LONG> parseLong(const std::wstring& text) {
    std::optional<std::string> ascii = narrow(text);
    if (!ascii) return std::nullopt;
    const char* begin = ascii->data();
    const char* end = begin + ascii->size();
    LONG value = 0;
    // LONG has 32 bits on Windows: 2147483647 is accepted, while 2147483648 sets ec and is
    // refused.
    auto result = std::from_chars(begin, end, value);
    if (result.ec != std::errc() || result.ptr != end) return std::nullopt;
    return value;
}

std::optional<SHORT> parseShort(const std::wstring& text) {
    std::optional<LONG> value = parseLong(text);
    // The range is tested before narrowing, since a cast would wrap: 40000 is a good LONG but
    // would turn into -25536.
    if (!value || *value < std::numeric_limits<SHORT>::min() || *value > std::numeric_limits<SHORT>::max())
        return std::nullopt;
    return static_cast<SHORT>(*value);
}

std::optional<bool> parseBool(const std::wstring& text) {
    // Exact lower-case match; True and 1 are refused.
    if (text == L"true") return true;
    if (text == L"false") return false;
    return std::nullopt;
}

std::optional<std::vector<unsigned char>> parseBytes(const std::wstring& text) {
    // Bytes come in digit pairs, so this also makes text[i + 1] below valid. Empty text passes and
    // gives an empty vector, not nullopt.
    if (text.size() % 2) return std::nullopt;
    auto digit = [](wchar_t c) -> int {
        if (c >= L'0' && c <= L'9') return c - L'0';
        if (c >= L'a' && c <= L'f') return c - L'a' + 10;
        if (c >= L'A' && c <= L'F') return c - L'A' + 10;
        return -1;
    };
    std::vector<unsigned char> bytes;
    bytes.reserve(text.size() / 2);
    for (size_t i = 0; i < text.size(); i += 2) {
        int high = digit(text[i]), low = digit(text[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        // For aF, high is 10 and low is 15, giving 10 * 16 + 15 = 175. Either letter case is read,
        // though bytesText writes lower case.
        bytes.push_back(static_cast<unsigned char>(high * 16 + low));
    }
    return bytes;
}

}  // namespace defser
