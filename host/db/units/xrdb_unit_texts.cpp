/*
 * Turns lengths and angles into text in the drawing's unit styles, and reads angle text back into
 * radians. The text makers share toText, which fills in the unit and precision, checks them, calls
 * linearText or angularText and hands the ASCII result to store for the caller's buffer. Reading
 * goes through angToF and the Reader cursor. The public functions that convert run inside guarded,
 * so an exception comes out as kRtError. The installed variable reader is the one piece of state
 * kept between calls.
 */
#include "xrdb_unit_texts.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <string>

namespace {

constexpr int kRtNorm = 5100;
constexpr int kRtError = -5001;
constexpr int kMaxPrecision = 8;
constexpr double kPi = 3.14159265358979323846;

XrDbUnitVariableReader g_reader = nullptr;

// The bounds serve twice for units: they filter what the reader reports, and toText holds the
// caller's own unit to them.
struct UnitVariable {
    const wchar_t* name;
    int fallback;
    int lowest, highest;
};
constexpr UnitVariable kLinearUnits{L"LUNITS", 2, 1, 5};
constexpr UnitVariable kLinearPrecision{L"LUPREC", 4, 0, kMaxPrecision};
constexpr UnitVariable kAngularUnits{L"AUNITS", 0, 0, 3};
constexpr UnitVariable kAngularPrecision{L"AUPREC", 0, 0, kMaxPrecision};

// A stored value out of the range the texts know falls back as a missing one does.
int current(const UnitVariable& v) {
    int value = 0;
    if (g_reader && g_reader(v.name, &value) && value >= v.lowest && value <= v.highest) return value;
    return v.fallback;
}

// Only -1 asks for the current setting. Another negative number passes through and is refused
// later by the range check or the unit switch.
int resolve(int given, const UnitVariable& v) { return given == -1 ? current(v) : given; }

// Fixed-point text of a finite value in the C locale.
std::string fixed(double value, int precision) {
    // The largest double has 309 digits before the point, so with a sign, a point and 8 decimals
    // it still fits.
    char buf[400];
    auto [end, error] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, precision);
    return error == std::errc() ? std::string(buf, end) : std::string();
}

// A value so small that it shows as zero keeps no sign.
double unsignedZero(double value, int precision) {
    // With precision 2 the limit is 0.005: -0.004 becomes 0 and shows as 0.00, not -0.00.
    return std::fabs(value) < 0.5 * std::pow(10.0, -precision) ? 0.0 : value;
}

std::string scientific(double value, int precision) {
    char buf[64];
    auto [end, error] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, precision);
    std::string text = error == std::errc() ? std::string(buf, end) : std::string();
    for (char& c : text)
        if (c == 'e') c = 'E';
    return text;
}

// |value| as whole units and a fraction of 2^precision parts, reduced.
struct Fraction {
    double whole;
    long long numerator, denominator;
};
Fraction fraction(double magnitude, int precision) {
    long long denominator = 1LL << precision;
    // Rounding comes before the split so that a carry reaches the whole part. At precision 4, 2.75
    // is 44 sixteenths, giving 2 and 12/16, reduced to 3/4; 2.99 rounds to 48 sixteenths, giving 3
    // and no fraction.
    double parts = std::round(magnitude * static_cast<double>(denominator));
    double whole = std::floor(parts / static_cast<double>(denominator));
    long long numerator = static_cast<long long>(parts - whole * static_cast<double>(denominator));
    while (numerator != 0 && numerator % 2 == 0) {
        numerator /= 2;
        denominator /= 2;
    }
    return {whole, numerator, denominator};
}

std::string fractionText(const Fraction& f) {
    std::string whole = fixed(f.whole, 0);
    // No fraction leaves the whole number alone, even when it is 0; a fraction under one drops the
    // whole, so 0.75 reads 3/4.
    if (f.numerator == 0) return whole;
    std::string part = std::to_string(f.numerator) + "/" + std::to_string(f.denominator);
    return f.whole == 0 ? part : whole + " " + part;
}

std::string sign(double value, bool shown) { return value < 0 && shown ? "-" : ""; }

// Feet and inches; a value under a foot shows its inches alone.
std::string feetAndInches(double value, int precision, bool fractional) {
    double magnitude = std::fabs(value);
    double feet = std::floor(magnitude / 12);
    double inches = magnitude - feet * 12;
    std::string inchText;
    if (fractional) {
        Fraction f = fraction(inches, precision);
        // Rounding can fill up the foot: 23.99 at precision 4 is 1 foot and 11.99 inches, which
        // rounds to 12 and must read 2'-0".
        if (f.whole >= 12) ++feet, f = {0, 0, 1};
        inchText = fractionText(f);
    } else {
        // Rounded here rather than left to fixed, so that the test for 12 sees the value that will
        // be shown. 11.999 at precision 2 becomes 1'-0.00".
        inches = std::round(inches * std::pow(10.0, precision)) / std::pow(10.0, precision);
        if (inches >= 12) ++feet, inches = 0;
        inchText = fixed(inches, precision);
    }
    // Judged from the finished text: if it holds nothing but zeros and punctuation, a tiny
    // negative value shows no minus.
    bool zero = feet == 0 && inchText.find_first_not_of("0./ ") == std::string::npos;
    std::string text = feet == 0 ? inchText + "\"" : fixed(feet, 0) + "'-" + inchText + "\"";
    return sign(value, !zero) + text;
}

std::string linearText(double value, int unit, int precision) {
    switch (unit) {
    case 1: return scientific(value, precision);
    case 2: return fixed(unsignedZero(value, precision), precision);
    case 3: return feetAndInches(value, precision, false);
    case 4: return feetAndInches(value, precision, true);
    case 5: {
        Fraction f = fraction(std::fabs(value), precision);
        // The sign depends on the rounded fraction, so -0.01 at precision 4 gives a plain 0.
        return sign(value, f.whole != 0 || f.numerator != 0) + fractionText(f);
    }
    default: return std::string();
    }
}

// Degrees, minutes and seconds: precision 0 shows degrees, 1-2 minutes, 3-4 seconds and more
// the decimals of the seconds; rounding is done once, in the smallest part shown.
std::string dmsText(double degrees, int precision) {
    int decimals = precision > 4 ? precision - 4 : 0;
    // How many of the smallest shown parts make a degree: 60 at precision 2, 3600 at precision 4,
    // 360000 at precision 6 with its two decimals.
    double perDegree = precision == 0 ? 1 : precision <= 2 ? 60 : 3600 * std::pow(10.0, decimals);
    long long steps = std::llround(degrees * perDegree);
    long long turn = std::llround(360 * perDegree);
    // Rounding up may reach a full turn: 359.9999 degrees at precision 2 is 21600 minutes, shown
    // as 0d0'. One subtraction is enough because angularText passes less than a turn, or a turn at
    // most.
    if (steps >= turn) steps -= turn;
    if (precision == 0) return std::to_string(steps) + "d";
    if (precision <= 2) return std::to_string(steps / 60) + "d" + std::to_string(steps % 60) + "'";
    long long perSecond = std::llround(std::pow(10.0, decimals));
    long long seconds = steps / perSecond, rest = steps % perSecond;
    std::string text = std::to_string(seconds / 3600) + "d" + std::to_string(seconds / 60 % 60) + "'" +
                       std::to_string(seconds % 60);
    if (decimals) {
        std::string digits = std::to_string(rest);
        // Leading zeros are restored, as 5 hundredths must read .05. The count cannot go negative,
        // since rest is below 10 to the power of decimals.
        text += "." + std::string(static_cast<std::size_t>(decimals) - digits.size(), '0') + digits;
    }
    return text + "\"";
}

// A full turn in the unit, and the text of a measure already in [0, turn).
std::string turnText(double measure, double turn, int precision, const char* suffix) {
    double scale = std::pow(10.0, precision);
    // Both sides are rounded to the shown decimals, so a measure that would print as the full turn
    // prints as zero: 359.996 degrees at precision 2 gives 0.00.
    if (std::round(measure * scale) >= std::round(turn * scale)) measure = 0;
    return fixed(measure, precision) + suffix;
}

std::string angularText(double angle, int unit, int precision) {
    // fmod keeps the sign of the angle, so a negative remainder is moved up by a turn: minus a
    // quarter turn shows as 270 degrees. Angle texts therefore carry no minus.
    double radians = std::fmod(angle, 2 * kPi);
    if (radians < 0) radians += 2 * kPi;
    double degrees = radians * 180 / kPi;
    switch (unit) {
    case 0: return turnText(degrees, 360, precision, "");
    case 1: return dmsText(degrees, precision);
    case 2: return turnText(radians * 200 / kPi, 400, precision, "g");
    case 3: return turnText(radians, 2 * kPi, precision, "r");
    default: return std::string();
    }
}

int store(const std::string& ascii, wchar_t* text, std::size_t capacity) {
    // Room for the terminator is required: 12.50 needs a capacity of 6. Text that does not fit is
    // refused whole rather than cut short, and an empty one means that formatting failed.
    if (ascii.empty() || ascii.size() >= capacity) {
        text[0] = L'\0';
        return kRtError;
    }
    for (std::size_t i = 0; i < ascii.size(); ++i) text[i] = static_cast<wchar_t>(ascii[i]);
    text[ascii.size()] = L'\0';
    return kRtNorm;
}

using TextMaker = std::string (*)(double, int, int);

int toText(double value, int unit, int precision, wchar_t* text, std::size_t capacity, TextMaker make,
           const UnitVariable& units, const UnitVariable& precisions) {
    // Checked first because the failures below write an empty string into the buffer.
    if (!text || capacity == 0) return kRtError;
    unit = resolve(unit, units);
    precision = resolve(precision, precisions);
    if (!std::isfinite(value) || unit < units.lowest || unit > units.highest || precision < 0 ||
        precision > kMaxPrecision) {
        text[0] = L'\0';
        return kRtError;
    }
    return store(make(value, unit, precision), text, capacity);
}

// Reading angles: a cursor over the text, ASCII only.
struct Reader {
    const wchar_t* p;
    const wchar_t* end;

    bool at(wchar_t c) const { return p < end && *p == c; }
    bool take(wchar_t c) { return at(c) ? (++p, true) : false; }
    bool digit() const { return p < end && *p >= L'0' && *p <= L'9'; }

    // An unsigned decimal number (digits, point, exponent).
    bool number(double& value) {
        std::string ascii;
        std::size_t digits = 0;
        auto run = [&] {
            std::size_t n = 0;
            for (; digit(); ++p, ++n) ascii += static_cast<char>(*p);
            return n;
        };
        digits += run();
        if (at(L'.')) {
            ascii += '.';
            ++p;
            digits += run();
        }
        if (digits == 0) return false;
        if (at(L'e') || at(L'E')) {
            ascii += 'e';
            ++p;
            if (at(L'+') || at(L'-')) ascii += static_cast<char>(*p++);
            if (run() == 0) return false;
        }
        auto [stop, error] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
        // The conversion must use up all the collected characters, and a number too large for a
        // double fails.
        return error == std::errc() && stop == ascii.data() + ascii.size() && std::isfinite(value);
    }
};

// Degrees, optionally with a "d" and then minutes (') and seconds (").
bool degreesPart(Reader& r, double& degrees) {
    if (!r.number(degrees)) return false;
    if (!r.take(L'd') && !r.take(L'D')) return r.p == r.end;
    double part = 0;
    Reader before = r;
    // In 30d36" the 36 is read but no minute mark follows, so the cursor goes back and the same
    // digits are tried as seconds.
    if (r.number(part) && r.take(L'\'')) degrees += part / 60;
    else r = before;
    before = r;
    if (r.number(part) && r.take(L'"')) degrees += part / 3600;
    else r = before;
    return r.p == r.end;
}

// The suffix is optional in either case, but nothing may follow it.
bool suffixed(Reader& r, double& measure, wchar_t lower, wchar_t upper) {
    if (!r.number(measure)) return false;
    if (!r.take(lower)) r.take(upper);
    return r.p == r.end;
}

int angToF(const wchar_t* text, int unit, double* value) {
    if (!text || !value) return kRtError;
    unit = resolve(unit, kAngularUnits);
    const wchar_t* begin = text;
    const wchar_t* end = text + std::wcslen(text);
    auto space = [](wchar_t c) { return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n'; };
    while (begin < end && space(*begin)) ++begin;
    while (end > begin && space(end[-1])) --end;
    Reader r{begin, end};
    // The sign is taken here because Reader::number reads unsigned numbers; it applies to the
    // whole angle, minutes and seconds included.
    bool negative = r.take(L'-');
    if (!negative) r.take(L'+');
    double measure = 0, radians = 0;
    switch (unit) {
    case 0:
    // Plain degrees and degrees with minutes and seconds share one reader, so either form is
    // accepted under both units. The result is not reduced to one turn: 450 gives two and a half
    // times pi.
    case 1:
        if (!degreesPart(r, measure)) return kRtError;
        radians = measure * kPi / 180;
        break;
    case 2:
        if (!suffixed(r, measure, L'g', L'G')) return kRtError;
        radians = measure * kPi / 200;
        break;
    case 3:
        if (!suffixed(r, measure, L'r', L'R')) return kRtError;
        radians = measure;
        break;
    default: return kRtError;
    }
    // Checked before the result is written, so the caller's value is untouched on failure.
    if (!std::isfinite(radians)) return kRtError;
    *value = negative ? -radians : radians;
    return kRtNorm;
}

template <class F>
int guarded(F f) {
    try {
        return f();
    } catch (...) {
        return kRtError;
    }
}

}  // namespace

int xrdbRToS(double value, int unit, int precision, wchar_t* text, std::size_t capacity) {
    return guarded([&] {
        return toText(value, unit, precision, text, capacity, linearText, kLinearUnits, kLinearPrecision);
    });
}

int xrdbAngToS(double angle, int unit, int precision, wchar_t* text, std::size_t capacity) {
    return guarded([&] {
        return toText(angle, unit, precision, text, capacity, angularText, kAngularUnits, kAngularPrecision);
    });
}

int xrdbAngToF(const wchar_t* text, int unit, double* value) {
    return guarded([&] { return angToF(text, unit, value); });
}

// Returns the reader that was installed, so a caller can put it back later. With a null reader, -1
// resolves to the fallbacks in the tables above.
XrDbUnitVariableReader xrdbSetUnitVariableReader(XrDbUnitVariableReader reader) {
    XrDbUnitVariableReader previous = g_reader;
    g_reader = reader;
    return previous;
}
