// The whole of an IES file, from its bytes into a record.
#pragma once
#include <functional>
#include <string>

struct IES;

namespace ies {

// Limits beyond which a file is taken as damaged rather than read: even a web at a tenth of a
// degree in both directions (1801 x 3601) stays well inside them.
constexpr int kMaxAngles = 100000;           // vertical or horizontal angles, tilt angles
constexpr long long kMaxSamples = 10000000;  // candela values
constexpr int kMaxLamps = 10000;

// Answers the bytes of the tilt file named after "TILT=" (as written in the file).
using TiltLoader = std::function<bool(const std::string& name, std::string& bytes)>;

// Fills `rec` (its data members; `created` and `loaded` are left alone). False for anything
// that is not a complete, consistent file: no TILT= line, a token that is not a number, too few
// numbers, counts out of range, angles not ascending, numbers left after the candela values.
bool parseFile(const std::string& bytes, const TiltLoader& loadTilt, IES& rec);

}  // namespace ies
