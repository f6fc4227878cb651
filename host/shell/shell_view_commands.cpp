// Shell commands of the current view: setting it, points between the coordinate systems, the
// pixels of the view, and the command line's lines.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cwchar>

#include "ed/XrApDocument.h"
#include "ed/XrEdCommandPrompt.h"
#include "ed/XrEdView.h"
#include "point_text.h"
#include "shell_session.h"

namespace shell {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Rounding left by the turns (6e-17 for a right angle) is shown as 0.
double shown(double v) { return std::fabs(v) < 1e-12 ? 0.0 : v; }

// %g writes at most 13 characters for a finite number (such as -1.23457e-308), so three of them
// with brackets and commas take 43 of the 96. Values show six significant digits.
std::wstring triple_text(double x, double y, double z) {
    wchar_t buffer[96];
    swprintf(buffer, 96, L"(%g,%g,%g)", shown(x), shown(y), shown(z));
    return buffer;
}

// "world", "user", "display" or their codes 0, 1, 2.
bool parse_system(const std::wstring& text, short& code) {
    // The index in this array is the code handed on, so the order must stay world 0, user 1,
    // display 2. Matching is exact and case-sensitive, and `code` is left alone when nothing
    // matches.
    const wchar_t* names[] = {L"world", L"user", L"display"};
    for (short i = 0; i < 3; ++i)
        if (text == names[i] || text == std::to_wstring(i)) return code = i, true;
    return false;
}

// Wraps a system code as the RTSHORT buffer xredTrans takes for its "from" and "to" arguments; the
// {} zeroes the remaining fields, the link to a next buffer included.
resbuf code_buffer(short code) {
    resbuf rb{};
    rb.restype = RTSHORT;
    rb.resval.rint = code;
    return rb;
}

}  // namespace

// With no arguments this only prints the current view; with them it changes the view first and
// then prints it.
bool session::cmd_view(const std::vector<std::wstring>& args) {
    if (!xrCurDoc()) return out_ << L"  no drawing\n", false;
    // Edits go into this local view, so a twist or height left out keeps its current value, and a
    // point that does not parse returns before anything is set.
    XrEdView v = xredCurrentView();
    if (args.size() > 1) {
        XrGePoint3d toward;
        if (args.size() < 3 || !parse_point(args[1], v.target) || !parse_point(args[2], toward))
            return out_ << L"  view (TARGET) (DIRECTION) [TWIST [HEIGHT]]\n", false;
        // The second point is read as a vector from the origin, not as an eye position: (0,0,1)
        // looks straight down on the target.
        v.direction = XrGeVector3d(toward.x, toward.y, toward.z);
        // Typed in degrees and kept in radians, so 90 becomes about 1.5708; the printout below
        // converts back.
        if (args.size() > 3) v.twist = _wtof(args[3].c_str()) * kPi / 180.0;
        if (args.size() > 4) v.height = _wtof(args[4].c_str());
        if (!xredSetCurrentView(v)) return out_ << L"  refused: no direction, height or pixels\n", false;
    }
    out_ << L"  view target " << triple_text(v.target.x, v.target.y, v.target.z) << L", toward the eye "
         << triple_text(v.direction.x, v.direction.y, v.direction.z) << L", twist " << v.twist * 180.0 / kPi
         << L" degrees, height " << v.height << L", " << v.pixelWidth << L" x " << v.pixelHeight << L" pixels\n";
    return true;
}

bool session::cmd_trans(const std::vector<std::wstring>& args) {
    XrGePoint3d point;
    short from = 0, to = 0;
    if (!parse_point(args[1], point)) return out_ << L"  points are written (x,y,z)\n", false;
    const double p[3] = {point.x, point.y, point.z};
    if (!parse_system(args[2], from) || !parse_system(args[3], to))
        return out_ << L"  systems are world, user, display (0, 1, 2)\n", false;
    // Only the exact word "disp" marks the triple as a displacement rather than a position;
    // another word here is ignored and a point is transformed.
    const bool disp = args.size() > 4 && args[4] == L"disp";
    const resbuf f = code_buffer(from), t = code_buffer(to);
    double r[3];
    if (xredTrans(p, &f, &t, disp ? 1 : 0, r) != RTNORM) return out_ << L"  the transform failed\n", false;
    out_ << L"  " << args[1] << L" " << args[2] << L" -> " << triple_text(r[0], r[1], r[2]) << L" " << args[3]
         << (disp ? L" (a vector)" : L"") << L"\n";
    return true;
}

// Goes from pixel to world in two steps, with display coordinates between them, and prints both
// results.
bool session::cmd_pixel(const std::vector<std::wstring>& args) {
    const POINT pixel{_wtoi(args[1].c_str()), _wtoi(args[2].c_str())};
    double d[3], w[3];
    const resbuf display = code_buffer(2), world = code_buffer(0);
    // Despite the function's name, its result is treated as display coordinates and still needs
    // the turn from system 2 to 0. The || keeps xredTrans from reading `d` when the first step
    // failed.
    if (!xredCoordFromPixelToWorld(pixel, d) || xredTrans(d, &display, &world, 0, w) != RTNORM)
        return out_ << L"  the pixel has no point\n", false;
    out_ << L"  pixel " << pixel.x << L"," << pixel.y << L" -> display " << triple_text(d[0], d[1], d[2])
         << L" -> world " << triple_text(w[0], w[1], w[2]) << L"\n";
    return true;
}

bool session::cmd_cmdline(const std::vector<std::wstring>&) {
    // The lines are held in a local copy, so clearing the log below does not touch what is
    // printed, and each line is shown by one call only.
    const std::vector<std::wstring> lines = xredCommandLineLog();
    if (lines.empty()) out_ << L"  (the command line is empty)\n";
    for (const std::wstring& line : lines) out_ << L"  | " << line << L"\n";
    xredClearCommandLineLog();
    return true;
}

}  // namespace shell
