/*
 * Turns the bytes of a photometric file into a record, in the order the file stores it: header,
 * tilt data, lamp line, three factors, angles, candela values. readHeader says where the numbers
 * start, and from there one NumberStream passes from step to step, so the order of the calls is
 * the file format itself. The first step that fails ends the parse and leaves the record partly
 * filled.
 */
#include "ies_parse.h"

#include "IESFiler.h"
#include "ies_header.h"
#include "ies_numbers.h"

namespace ies {
namespace {

// Folds a to z in `a` alone, so `b` has to be given in capitals.
bool sameNoCase(const std::string& a, const char* b) {
    std::size_t i = 0;
    for (; i < a.size() && b[i]; ++i) {
        char c = a[i] >= 'a' && a[i] <= 'z' ? static_cast<char>(a[i] - 'a' + 'A') : a[i];
        if (c != b[i]) return false;
    }
    return i == a.size() && !b[i];
}

// Equal neighbours fail too: 0, 45, 45 is refused. A single angle passes.
bool ascending(const std::vector<double>& angles) {
    for (std::size_t i = 1; i < angles.size(); ++i)
        if (!(angles[i - 1] < angles[i])) return false;
    return true;
}

// Geometry, count, angles, factors: inline after TILT=INCLUDE or the whole of a tilt file.
bool readTiltTable(NumberStream& s, IES& rec) {
    int count = 0;
    // The && chain fixes the reading order, and `count` is known before it sizes the angles and
    // factors. Values are appended, so the record's vectors must be empty on entry.
    return s.integer(rec.lampToLuminaire, 1, 3) && s.integer(count, 1, kMaxAngles) &&
           s.numbers(count, rec.tiltAngles) && ascending(rec.tiltAngles) && s.numbers(count, rec.tiltFactors);
}

bool readTilt(const Header& header, NumberStream& s, const TiltLoader& loadTilt, IES& rec) {
    if (sameNoCase(header.tilt, "NONE")) {
        rec.tilt = IES::kTiltNone;
        return true;
    }
    if (sameNoCase(header.tilt, "INCLUDE")) {
        rec.tilt = IES::kTiltInclude;
        return readTiltTable(s, rec);
    }
    rec.tilt = IES::kTiltFile;
    rec.tiltFile = header.tilt;
    std::string bytes;
    // An empty std::function would throw when called, so it is tested first.
    if (!loadTilt || !loadTilt(header.tilt, bytes)) return false;
    NumberStream t(bytes.data(), bytes.data() + bytes.size());
    // A tilt file has a stream of its own, which must be used up. `s` does not move and still
    // stands at the lamp line.
    return readTiltTable(t, rec) && t.atEnd();
}

// The lamp, the photometry and the luminous opening (the 10 numbers after the tilt data).
bool readLampLine(NumberStream& s, IES& rec, int& nv, int& nh) {
    if (!s.integer(rec.lampCount, 1, kMaxLamps) || !s.number(rec.lumensPerLamp) || !s.number(rec.candelaMultiplier))
        return false;
    if (!(rec.candelaMultiplier > 0)) return false;
    if (!s.integer(nv, 1, kMaxAngles) || !s.integer(nh, 1, kMaxAngles)) return false;
    // Widened first because 100000 x 100000 overflows an int. A web of 1801 x 3601 has 6485401
    // samples and passes.
    if (static_cast<long long>(nv) * nh > kMaxSamples) return false;
    return s.integer(rec.photometricType, IES::kTypeC, IES::kTypeA) && s.integer(rec.units, IES::kFeet, IES::kMeters) &&
           s.number(rec.width) && s.number(rec.length) && s.number(rec.height);
}

}  // namespace

bool parseFile(const std::string& bytes, const TiltLoader& loadTilt, IES& rec) {
    Header header;
    if (!readHeader(bytes, header)) return false;
    rec.versionTag = std::move(header.versionTag);
    rec.version = header.version;
    rec.labels = std::move(header.labels);

    const char* data = bytes.data();
    NumberStream s(data + header.dataOffset, data + bytes.size());
    if (!readTilt(header, s, loadTilt, rec)) return false;

    int nv = 0, nh = 0;
    if (!readLampLine(s, rec, nv, nh)) return false;
    if (!s.number(rec.ballastFactor) || !s.number(rec.secondFactor) || !s.number(rec.inputWatts)) return false;
    if (!s.numbers(nv, rec.vertical) || !ascending(rec.vertical)) return false;
    if (!s.numbers(nh, rec.horizontal) || !ascending(rec.horizontal)) return false;
    // The cast widens `nv` before the multiplication, not after it.
    if (!s.numbers(static_cast<std::size_t>(nv) * nh, rec.candela)) return false;
    // Leftover numbers mean the counts do not describe the data.
    return s.atEnd();
}

}  // namespace ies
