/*
 * Converts GUIDs and ints to the text used in catalog files and back; unusable text gives an empty
 * optional.
 */
#include "catalog_text.h"

#include <objbase.h>

namespace xrtc {

std::wstring guid_text(const GUID& id) {
    wchar_t text[40] = {};
    StringFromGUID2(id, text, 40);
    return text;
}

std::optional<GUID> guid_of(const std::wstring& text) {
    // CLSIDFromString also takes program IDs, so only the braced form of 38 characters gets
    // through to it.
    if (text.size() != 38 || text.front() != L'{' || text.back() != L'}') return std::nullopt;
    GUID id;
    if (FAILED(CLSIDFromString(text.c_str(), &id))) return std::nullopt;
    return id;
}

std::wstring int_text(int value) {
    // The wider type lets -2147483648 be negated without overflow.
    long long v = value;
    bool negative = v < 0;
    if (negative) v = -v;
    std::wstring digits;
    do {
        digits.insert(digits.begin(), static_cast<wchar_t>(L'0' + v % 10));
        v /= 10;
    } while (v);
    return negative ? L"-" + digits : digits;
}

std::optional<int> int_of(const std::wstring& text) {
    size_t at = text.size() > 1 && text[0] == L'-' ? 1 : 0;
    if (at == text.size()) return std::nullopt;
    long long v = 0;
    for (; at < text.size(); ++at) {
        if (text[at] < L'0' || text[at] > L'9') return std::nullopt;
        v = v * 10 + (text[at] - L'0');
        // Lets 2147483648 pass for the sake of "-2147483648"; without the minus sign the later
        // test rejects it. Stopping here also keeps long digit strings from overflowing.
        if (v > 2147483648LL) return std::nullopt;
    }
    if (text[0] == L'-') v = -v;
    if (v > 2147483647LL) return std::nullopt;
    return static_cast<int>(v);
}

}  // namespace xrtc
