/*
 * Walks a character range token by token and turns tokens into finite doubles. number is the base
 * step: it skips separators, takes the run up to the next separator or end-of-file mark and hands
 * it to parseDecimal, while integer and numbers are built on it. The position moves forward and is
 * not put back after a failure, so a caller has to stop at the first false. atEnd is the closing
 * check once the expected values are read.
 */
#include "ies_numbers.h"

#include <charconv>
#include <cmath>

namespace ies {
namespace {

bool isSeparator(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == ',' || c == '\f' || c == '\v';
}

// A DOS end-of-file mark; it may follow the last value directly.
constexpr char kEndOfFileMark = '\x1A';

bool isDigit(char c) { return c >= '0' && c <= '9'; }

const char* skipDigits(const char* p, const char* end) {
    while (p < end && isDigit(*p)) ++p;
    return p;
}

}  // namespace

bool parseDecimal(const char* begin, const char* end, double& value) {
    const char* p = begin;
    if (p < end && (*p == '+' || *p == '-')) ++p;
    const char* digits = p;
    p = skipDigits(p, end);
    std::ptrdiff_t whole = p - digits;
    std::ptrdiff_t fraction = 0;
    if (p < end && *p == '.') {
        const char* f = p + 1;
        p = skipDigits(f, end);
        fraction = p - f;
    }
    // Turns away an empty token, a lone sign and a lone point, so *begin below has a character to
    // read.
    if (whole + fraction == 0) return false;
    if (p < end && (*p == 'e' || *p == 'E')) {
        ++p;
        if (p < end && (*p == '+' || *p == '-')) ++p;
        const char* e = p;
        p = skipDigits(p, end);
        if (p == e) return false;
    }
    // The shape is checked by hand because from_chars would also take "inf" and "nan".
    if (p != end) return false;

    // from_chars takes no '+' and reads the C locale's form whatever the process locale is.
    const char* first = *begin == '+' ? begin + 1 : begin;
    double parsed = 0;
    auto [stop, error] = std::from_chars(first, end, parsed);
    // A value too large for a double, such as "1e999", fails here and leaves `value` untouched.
    if (error != std::errc() || stop != end || !std::isfinite(parsed)) return false;
    value = parsed;
    return true;
}

void NumberStream::skipSeparators() {
    while (p_ < end_ && isSeparator(*p_)) ++p_;
}

bool NumberStream::number(double& value) {
    skipSeparators();
    if (p_ == end_) return false;
    const char* start = p_;
    while (p_ < end_ && !isSeparator(*p_) && *p_ != kEndOfFileMark) ++p_;
    // A mark standing first gives an empty token, hence false, and stays in place for atEnd.
    return parseDecimal(start, p_, value);
}

bool NumberStream::integer(int& value, int lo, int hi) {
    double v = 0;
    // The range test comes before the cast, since casting a double that int cannot hold is
    // undefined.
    if (!number(v) || v != std::floor(v) || v < lo || v > hi) return false;
    value = static_cast<int>(v);
    return true;
}

// Values read before a failing token stay in `out`.
bool NumberStream::numbers(std::size_t count, std::vector<double>& out) {
    for (std::size_t i = 0; i < count; ++i) {
        double v = 0;
        if (!number(v)) return false;
        out.push_back(v);
    }
    return true;
}

bool NumberStream::atEnd() {
    skipSeparators();
    // The mark may close an old file.
    if (p_ < end_ && *p_ == kEndOfFileMark) {
        ++p_;
        skipSeparators();
    }
    return p_ == end_;
}

}  // namespace ies
