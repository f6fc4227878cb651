// XML text measured before a parser builds anything from it, so that hostile text costs no more
// than its length: elements, attributes on one element, and the characters of one attribute
// value or text run, counted as the parser yields them (a reference or "\r\n" is one character).
// Text that is not well-formed may pass; the parser refuses it afterwards.
#pragma once
#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

namespace hostcom::xml {

struct text_limits {
    std::size_t characters;
    std::size_t elements;
    std::size_t attributes;       // on one element
    std::size_t attribute_value;  // characters of one attribute value
    std::size_t text_node;        // characters of one text run, CDATA section or comment
    // Below an element of this name (when given) values and texts are held to the inner limits.
    const wchar_t* inner_element = nullptr;
    std::size_t inner_attribute_value = 0;
    std::size_t inner_text_node = 0;
};

namespace detail {

inline bool is_space(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n'; }

// Characters of text[from, to) after references and line ends are resolved.
inline std::size_t resolved_length(std::wstring_view text, std::size_t from, std::size_t to) {
    std::size_t count = 0;
    for (std::size_t i = from; i < to; ++count) {
        if (text[i] == L'&') {
            // A reference is short: looking further would make text of many '&' quadratic.
            const std::size_t semi = text.substr(i, std::min<std::size_t>(13, to - i)).find(L';');
            if (semi != std::wstring_view::npos) {
                const std::size_t end = i + semi;
                if (end > i + 2 && text[i + 1] == L'#') {
                    const bool hex = text[i + 2] == L'x';
                    unsigned long value = 0;
                    for (std::size_t k = i + (hex ? 3 : 2); k < end && value <= 0x10FFFF; ++k)
                        value = value * (hex ? 16 : 10) + (text[k] <= L'9' ? text[k] - L'0' : (text[k] | 0x20) - L'a' + 10);
                    if (value > 0xFFFF) ++count;  // a surrogate pair
                }
                i = end + 1;
                continue;
            }
        }
        i += text[i] == L'\r' && i + 1 < to && text[i + 1] == L'\n' ? 2 : 1;
    }
    return count;
}

inline std::wstring number(std::size_t n) { return std::to_wstring(n); }

}  // namespace detail

// Empty when `text` keeps within `limits`, else the reason. A document type declaration is
// refused outright: its entities could expand to any size.
inline std::wstring beyond_limits(std::wstring_view text, const text_limits& limits) {
    using detail::number;
    constexpr std::size_t npos = std::wstring_view::npos;
    if (text.size() > limits.characters) return L"it is longer than " + number(limits.characters) + L" characters";
    std::size_t elements = 0, depth = 0, inner_depth = 0;  // inner_depth: the depth of the inner element, 0 outside
    const std::wstring_view inner = limits.inner_element ? limits.inner_element : L"";
    auto value_limit = [&] { return inner_depth ? limits.inner_attribute_value : limits.attribute_value; };
    auto text_limit = [&] { return inner_depth ? limits.inner_text_node : limits.text_node; };
    auto long_text = [&] { return L"a text is longer than " + number(text_limit()) + L" characters"; };
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != L'<') {
            std::size_t end = text.find(L'<', i);
            if (end == npos) end = text.size();
            if (detail::resolved_length(text, i, end) > text_limit()) return long_text();
            i = end;
            continue;
        }
        const std::wstring_view rest = text.substr(i);
        if (rest.starts_with(L"<!--") || rest.starts_with(L"<![CDATA[")) {
            const bool comment = rest[2] == L'-';
            const std::size_t open = comment ? 4 : 9;
            const std::size_t end = text.find(comment ? L"-->" : L"]]>", i + open);
            if (end == npos) return {};
            if (end - i - open > text_limit()) return long_text();
            i = end + 3;
        } else if (rest.starts_with(L"<!DOCTYPE")) {
            return L"it carries a document type declaration";
        } else if (rest.starts_with(L"<?")) {
            const std::size_t end = text.find(L"?>", i + 2);
            if (end == npos) return {};
            i = end + 2;
        } else if (rest.starts_with(L"</")) {
            const std::size_t end = text.find(L'>', i);
            if (end == npos) return {};
            if (depth > 0 && --depth < inner_depth) inner_depth = 0;
            i = end + 1;
        } else {
            if (++elements > limits.elements) return L"it holds more than " + number(limits.elements) + L" elements";
            std::size_t j = i + 1;
            while (j < text.size() && !detail::is_space(text[j]) && text[j] != L'/' && text[j] != L'>') ++j;
            const bool opens_inner = !inner.empty() && !inner_depth && text.substr(i + 1, j - i - 1) == inner;
            const std::size_t outer_depth = inner_depth;
            if (opens_inner) inner_depth = depth + 1;
            std::size_t attributes = 0;
            for (;;) {
                while (j < text.size() && detail::is_space(text[j])) ++j;
                if (j >= text.size()) return {};
                if (text[j] == L'>' || text[j] == L'/') break;
                while (j < text.size() && text[j] != L'=' && !detail::is_space(text[j]) && text[j] != L'>') ++j;
                while (j < text.size() && detail::is_space(text[j])) ++j;
                if (j >= text.size() || text[j] != L'=') return {};
                ++j;
                while (j < text.size() && detail::is_space(text[j])) ++j;
                if (j >= text.size() || (text[j] != L'"' && text[j] != L'\'')) return {};
                const std::size_t end = text.find(text[j], j + 1);
                if (end == npos) return {};
                if (++attributes > limits.attributes)
                    return L"an element has more than " + number(limits.attributes) + L" attributes";
                if (detail::resolved_length(text, j + 1, end) > value_limit())
                    return L"an attribute value is longer than " + number(value_limit()) + L" characters";
                j = end + 1;
            }
            if (text[j] == L'/') {
                if (opens_inner) inner_depth = outer_depth;  // an empty inner element holds nothing
            } else {
                ++depth;
            }
            const std::size_t end = text.find(L'>', j);
            if (end == npos) return {};
            i = end + 1;
        }
    }
    return {};
}

}  // namespace hostcom::xml
