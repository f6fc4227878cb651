#include "text_limits.h"

#include <cwctype>

namespace defser {
namespace {

std::wstring count(size_t n) { return std::to_wstring(n); }

// The position after `end` at or after `from`, or the end of the text.
size_t after(const std::wstring& xml, size_t from, const wchar_t* end) {
    const size_t at = xml.find(end, from);
    return at == std::wstring::npos ? xml.size() : at + std::char_traits<wchar_t>::length(end);
}

}  // namespace

std::wstring tooLong() { return L"the text is longer than " + count(kMaxTextChars) + L" characters"; }

std::wstring textBeyondLimits(const std::wstring& xml) {
    if (xml.size() > kMaxTextChars) return tooLong();
    size_t elements = 0;
    size_t i = xml.find(L'<');
    while (i != std::wstring::npos && i + 1 < xml.size()) {
        const wchar_t next = xml[i + 1];
        if (xml.compare(i, 4, L"<!--") == 0) {
            i = after(xml, i + 4, L"-->");
        } else if (xml.compare(i, 9, L"<![CDATA[") == 0) {
            i = after(xml, i + 9, L"]]>");
        } else if (next == L'?') {
            i = after(xml, i + 2, L"?>");
        } else if (next == L'/' || next == L'!') {
            i = after(xml, i + 2, L">");
        } else {
            if (++elements > kMaxElements) return L"the text holds more than " + count(kMaxElements) + L" elements";
            // The start tag: each quoted value is one attribute.
            size_t attributes = 0;
            size_t at = i + 1;
            while (at < xml.size() && xml[at] != L'>') {
                const wchar_t c = xml[at];
                if (c != L'"' && c != L'\'') {
                    ++at;
                    continue;
                }
                const size_t close = xml.find(c, at + 1);
                const size_t length = (close == std::wstring::npos ? xml.size() : close) - at - 1;
                if (++attributes > kMaxAttributesPerElement)
                    return L"an element of the text has more than " + count(kMaxAttributesPerElement) + L" attributes";
                if (length > kMaxAttributeChars)
                    return L"an attribute value of the text is longer than " + count(kMaxAttributeChars) + L" characters";
                at = close == std::wstring::npos ? xml.size() : close + 1;
            }
            i = at;
        }
        i = i < xml.size() ? xml.find(L'<', i) : std::wstring::npos;
    }
    return {};
}

}  // namespace defser
