// The part of an IES file before its numbers: the version line (absent in the 1986 form), the
// label and keyword lines, and the TILT= line, which is found by its prefix.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace ies {

// Label and keyword lines kept; a header may run longer (blank padding, say), and the lines
// after these are read past, not kept.
constexpr std::size_t kMaxLabelLines = 1000;

struct Header {
    std::string versionTag;
    int version = 0;
    std::vector<std::string> labels;  // at most kMaxLabelLines
    std::string tilt;  // what follows "TILT=", blanks removed
    std::size_t dataOffset = 0;  // first byte after the TILT= line
};

// False when the file has no TILT= line or an empty one.
bool readHeader(const std::string& bytes, Header& header);

}  // namespace ies
