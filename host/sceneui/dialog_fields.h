// The values a pop-up shows and takes back, as named fields: the text logged for the scripted
// user and the parsing of what the user entered are driven by the same list.
#pragma once
#include <initializer_list>
#include <string>
#include <variant>
#include <vector>

namespace sceneui {

struct field {
    const wchar_t* name;
    std::variant<double*, int*, unsigned*> value;
};

// "name=value name=value ...", numbers in their shortest general form.
std::wstring describe(std::initializer_list<field> fields);
// Entry i of `entered` replaces field i; an empty or unreadable entry keeps the field's value.
void take_entered(const std::vector<std::wstring>& entered, std::initializer_list<field> fields);

// Logs the dialog `name` showing `text` and answers the user's answer (IDCANCEL unscripted);
// `entered` gets what the user entered in an accepted dialog (empty: keep what was shown).
int show(const wchar_t* name, const std::wstring& text, std::vector<std::wstring>& entered);

// Nothing thrown leaves an export: a failure is a cancelled dialog.
template <class F>
int guarded(F&& body) noexcept {
    try {
        return body();
    } catch (...) {
        return 2;  // IDCANCEL
    }
}

}  // namespace sceneui
