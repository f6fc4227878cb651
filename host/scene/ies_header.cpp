/*
 * Walks the start of an IES file line by line until the TILT= line, sorting what comes before it
 * into a version tag and labels. Each line is tested for TILT= first, then, if it is the very
 * first line, for a version tag; what remains is a label. The offset of the byte after the TILT=
 * line is left in the header for whoever reads the numbers.
 */
#include "ies_header.h"

#include <cstring>
#include <string_view>

namespace ies {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Needs at <= text.size(), or the subtraction wraps around, and a prefix in capitals, as only the
// text is upper-cased.
bool startsWithNoCase(std::string_view text, std::size_t at, const char* prefix) {
    std::size_t n = std::strlen(prefix);
    if (text.size() - at < n) return false;
    for (std::size_t i = 0; i < n; ++i)
        if (upper(text[at + i]) != prefix[i]) return false;
    return true;
}

std::string_view trimmed(std::string_view s) {
    std::size_t b = 0, e = s.size();
    while (b < e && isBlank(s[b])) ++b;
    while (e > b && isBlank(s[e - 1])) --e;
    return s.substr(b, e - b);
}

// "TILT", optional blanks, "=": the value after it, or false for another line.
bool tiltValue(std::string_view line, std::string_view& value) {
    std::size_t p = 0;
    while (p < line.size() && isBlank(line[p])) ++p;
    if (!startsWithNoCase(line, p, "TILT")) return false;
    p += 4;
    while (p < line.size() && isBlank(line[p])) ++p;
    // A label such as "TILTED LAMP" passes the prefix test but is turned down here for want of
    // "=".
    if (p == line.size() || line[p] != '=') return false;
    value = trimmed(line.substr(p + 1));
    return true;
}

// Reads exactly count decimal digits; -1 when the text is too short or holds another character,
// which keeps it apart from a real 0.
int digitsAt(const std::string& s, std::size_t at, std::size_t count) {
    if (at + count > s.size()) return -1;
    int v = 0;
    for (std::size_t i = 0; i < count; ++i) {
        char c = s[at + i];
        if (c < '0' || c > '9') return -1;
        v = v * 10 + (c - '0');
    }
    return v;
}

// "...LM-63-2002" gives 2002, "IESNA91" 1991; 0 for a tag that names no year.
int versionOfTag(const std::string& tag) {
    std::string up;
    for (char c : tag) up += upper(c);
    // This form is tried first because such tags may begin with "IESNA" too. In "IESNA:LM-63-2002"
    // lm is 6, so the year is read at 12.
    std::size_t lm = up.find("LM-63-");
    if (lm != std::string::npos) {
        int year = digitsAt(up, lm + 6, 4);
        return year < 0 ? 0 : year;
    }
    if (up.rfind("IESNA", 0) == 0) {
        int yy = digitsAt(up, 5, 2);
        return yy < 0 ? 0 : 1900 + yy;
    }
    return 0;
}

bool isVersionLine(std::string_view line) {
    return startsWithNoCase(line, 0, "IESNA") || startsWithNoCase(line, 0, "IES:");
}

}  // namespace

bool readHeader(const std::string& bytes, Header& header) {
    // Lines are looked at in place: only the ones kept are copied.
    const std::string_view all(bytes);
    std::size_t p = 0;
    // A byte-order mark some editors write.
    if (all.compare(0, 3, "\xEF\xBB\xBF") == 0) p = 3;
    bool first = true;
    while (p < all.size()) {
        std::size_t end = all.find_first_of("\r\n", p);
        if (end == std::string_view::npos) end = all.size();
        std::string_view line = all.substr(p, end - p);
        std::size_t next = end;
        // CR LF counts as one line end, a lone CR or LF as one too; otherwise each CR LF would add
        // an empty label.
        if (next < all.size()) next += all.compare(next, 2, "\r\n") == 0 ? 2 : 1;

        std::string_view tilt;
        if (tiltValue(line, tilt)) {
            if (tilt.empty()) return false;
            header.tilt = std::string(tilt);
            header.dataOffset = next;
            // Without a version tag the file is of the 1986 form; a tag that names no year keeps
            // version 0.
            if (header.versionTag.empty()) header.version = 1986;
            return true;
        }
        // Only the first line can be the version; a later line starting with "IESNA" is kept as a
        // label.
        if (first && isVersionLine(line)) {
            header.versionTag = std::string(trimmed(line));
            header.version = versionOfTag(header.versionTag);
        } else if (header.labels.size() < kMaxLabelLines) {
            header.labels.emplace_back(line);
        }
        // Cleared even after a blank first line, so a version tag on the second line becomes a
        // label.
        first = false;
        p = next;
    }
    return false;
}

}  // namespace ies
