/*
 * Turns a list of named pointers into text for the scripted user and writes the entered strings
 * back through the same pointers. The type held in each variant picks the matching text_of or
 * read_into overload. A pop-up calls describe, then show, and take_entered only once the answer is
 * an acceptance.
 */
#include "dialog_fields.h"

#include <windows.h>

#include <cwchar>

#include "ed/XrEdUser.h"

namespace sceneui {
namespace {

std::wstring text_of(double* v) {
    wchar_t buffer[64];
    // Six significant digits: 1234567 shows as 1.23457e+06.
    swprintf(buffer, 64, L"%g", *v);
    return buffer;
}
std::wstring text_of(int* v) { return std::to_wstring(*v); }
std::wstring text_of(unsigned* v) { return std::to_wstring(*v); }

// Each reader takes the whole entry or nothing.
void read_into(const std::wstring& s, double* v) {
    wchar_t* end = nullptr;
    double x = wcstod(s.c_str(), &end);
    // No digits, or text left over as in "12x", leaves the value alone.
    if (end != s.c_str() && *end == L'\0') *v = x;
}
void read_into(const std::wstring& s, int* v) {
    wchar_t* end = nullptr;
    // Base 0 also takes prefixes: 0x1F reads as 31, 010 as 8.
    long x = wcstol(s.c_str(), &end, 0);
    if (end != s.c_str() && *end == L'\0') *v = static_cast<int>(x);
}
void read_into(const std::wstring& s, unsigned* v) {
    wchar_t* end = nullptr;
    unsigned long x = wcstoul(s.c_str(), &end, 0);
    if (end != s.c_str() && *end == L'\0') *v = static_cast<unsigned>(x);
}

}  // namespace

std::wstring describe(std::initializer_list<field> fields) {
    std::wstring out;
    for (const field& f : fields) {
        if (!out.empty()) out += L' ';
        out += f.name;
        out += L'=';
        out += std::visit([](auto* v) { return text_of(v); }, f.value);
    }
    return out;
}

void take_entered(const std::vector<std::wstring>& entered, std::initializer_list<field> fields) {
    size_t i = 0;
    for (const field& f : fields) {
        if (i >= entered.size()) break;
        // The index moves on for an empty entry too, which keeps later entries aligned with their
        // fields.
        const std::wstring& s = entered[i++];
        if (!s.empty()) std::visit([&](auto* v) { read_into(s, v); }, f.value);
    }
}

int show(const wchar_t* name, const std::wstring& text, std::vector<std::wstring>& entered) {
    XrEdShown shown;
    shown.kind = L"dialog";
    shown.name = name;
    shown.text = text;
    shown.hasOwner = true;  // the host's main window
    return xruser::askValues(std::move(shown), entered);
}

}  // namespace sceneui
