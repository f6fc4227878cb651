// Shell commands that play the host's Properties palette over named objects.
#include "ax/VeloBaseObject.h"
#include "ed/XrApDocument.h"
#include "hostcom/ref.h"
#include "palette_player.h"
#include "shell_session.h"

namespace shell {

// The named objects, which also become the drawing's implied selection, as when a user picks them.
bool session::selection_of(const std::vector<std::wstring>& names, std::vector<IUnknown*>& selection) {
    std::vector<XrDbObjectId> ids;
    for (const auto& name : names) {
        IDispatch* obj = object(name);
        if (!obj) return false;
        selection.push_back(obj);
        if (auto base = hostcom::query<IVeloBaseObject>(obj)) {
            XrDbObjectId id;
            if (SUCCEEDED(base->GetObjectId(&id)) && !id.isNull()) ids.push_back(id);
        }
    }
    xredSetImpliedSelection(ids);
    return true;
}

bool session::cmd_properties(const std::vector<std::wstring>& args) {
    std::vector<IUnknown*> selection;
    if (!selection_of({args.begin() + 1, args.end()}, selection)) return false;
    write_indented(xrpalette::format_palette(xrpalette::build_palette(selection)));
    return true;
}

bool session::cmd_dialog(const std::vector<std::wstring>& args) {
    std::vector<IUnknown*> selection;
    if (!selection_of({args.begin() + 2, args.end()}, selection)) return false;
    std::wstring text;
    HRESULT hr = xrpalette::press_dialog_button(selection, static_cast<DISPID>(_wtoi(args[1].c_str())), text);
    if (!report(hr, L"dialog of row " + args[1])) return false;
    out_ << L"  the dialog was accepted" << (text.empty() ? L"" : L"; the row now reads \"" + text + L"\"") << L"\n";
    return true;
}

// Each line of `text` indented as the shell's answers are.
void session::write_indented(const std::wstring& text) {
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(L'\n', start);
        if (end == std::wstring::npos) end = text.size();
        out_ << L"  " << text.substr(start, end - start) << L"\n";
        start = end + 1;
    }
}

}  // namespace shell
