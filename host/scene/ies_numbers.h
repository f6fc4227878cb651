// The numbers of an IES file after its TILT= line: one stream separated by blanks, tabs, line
// ends or commas, wrapped over lines in any way. Reads only inside [begin, end).
#pragma once
#include <cstddef>
#include <vector>

namespace ies {

// A whole token as a decimal number: an optional sign, digits with an optional point (".292",
// "2.", "-1.00") and an optional exponent ("1.2E+03"). Nothing else, and only finite values.
bool parseDecimal(const char* begin, const char* end, double& value);

class NumberStream {
public:
    NumberStream(const char* begin, const char* end) : p_(begin), end_(end) {}

    // The next number; false at the end or at a token that is not a number.
    bool number(double& value);
    // The next number as a whole number from lo to hi ("2.0" is 2).
    bool integer(int& value, int lo, int hi);
    // `count` more numbers appended to `out`.
    bool numbers(std::size_t count, std::vector<double>& out);
    // Nothing but separators is left.
    bool atEnd();

private:
    void skipSeparators();
    const char* p_;
    const char* end_;
};

}  // namespace ies
