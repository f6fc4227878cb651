// The most definition text the reader takes: checked on the text itself, before MSXML builds a
// document, so that hostile text costs a scan and no more.
#pragma once
#include <cstddef>
#include <string>

namespace defser {

constexpr size_t kMaxTextChars = 4 * 1024 * 1024;
constexpr size_t kMaxElements = 20000;
constexpr size_t kMaxAttributesPerElement = 256;
constexpr size_t kMaxAttributeChars = 1024 * 1024;

// Empty when the text keeps within the limits; otherwise what it exceeds.
std::wstring textBeyondLimits(const std::wstring& xml);
// The reason given for text longer than kMaxTextChars.
std::wstring tooLong();

}  // namespace defser
