// Numbers as text that is written and read back on any locale: tool data, material definitions
// and other stored text never go through the user-locale conversions of automation
// (VariantChangeType reads "0.1" as 1 under a German locale).
#pragma once
#include <string>
#include <string_view>

namespace com {

// The shortest text that reads back to exactly `value` ("0.1", "1e+300", "-0"); non-finite
// values give "nan", "inf" or "-inf", which parse_number refuses.
std::wstring number_text(double value);
std::wstring number_text(long long value);

// The whole of `text` as a finite number in the invariant form (a '.' decimal point, an
// optional exponent, no group separators, no surrounding spaces). False, and *out untouched,
// for anything else.
bool parse_number(std::wstring_view text, double* out) noexcept;
bool parse_number(std::wstring_view text, long long* out) noexcept;

}  // namespace com
