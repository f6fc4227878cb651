/*
 * Keeps a table of message layouts and shows one as a task dialog, with the caller's values filled
 * into its text. LoadFromFile must succeed before ShowDialog, which otherwise answers IDCANCEL.
 * The file name is only a key into the table: nothing is read from disk. The question goes through
 * xruser::askButton, and the answer is limited to the layout's buttons.
 */
#include "XrEdTaskDialog.h"

#include <cwchar>

#include "XrEdUser.h"
#include "ed_boundary.h"

struct KvTaskDialog::Layout {
    const wchar_t* file;
    const wchar_t* name;
    const wchar_t* title;
    // "{Key}" stands for the value of that key; every key named must be given.
    const wchar_t* text;
    int buttons[3];
};

namespace {

constexpr KvTaskDialog::Layout kDialogs[] = {
    {xrtaskdialogs::kFile, xrtaskdialogs::kDuplicateNameCopyOverwrite, L"Duplicate Name",
     L"A {ObjectName} named \"{NewlyCreatedName}\" already exists. Copy it as \"{NewlyCreatedNameCopyString}\", "
     L"or overwrite the existing one?",
     {xrtaskdialogs::kCopyButton, xrtaskdialogs::kOverwriteButton, IDCANCEL}},
};

const KvTaskDialog::Layout* find(const wchar_t* file, const wchar_t* dialog) {
    if (!file || !dialog) return nullptr;
    for (const auto& layout : kDialogs)
        if (std::wcscmp(layout.file, file) == 0 && std::wcscmp(layout.name, dialog) == 0) return &layout;
    return nullptr;
}

// The text with each "{Key}" replaced; false when a key has no value or a brace is left open.
bool fill(const wchar_t* pattern, const KvTaskDialog::Values& values, std::wstring& out) {
    out.clear();
    for (const wchar_t* p = pattern; *p;) {
        if (*p != L'{') {
            out += *p++;
            continue;
        }
        // With ObjectName given as Layer, "A {ObjectName} named" becomes "A Layer named".
        const wchar_t* close = std::wcschr(p, L'}');
        if (!close) return false;
        const std::wstring key(p + 1, close);
        const std::wstring* value = nullptr;
        for (const auto& [k, v] : values)
            if (k == key) value = &v;
        if (!value) return false;
        // The value is appended as it stands and not scanned again, so braces inside it remain
        // plain text.
        out += *value;
        p = close + 1;
    }
    return true;
}

}  // namespace

KvTaskDialog::KvTaskDialog() = default;
KvTaskDialog::~KvTaskDialog() = default;

bool KvTaskDialog::LoadFromFile(const wchar_t* file, const wchar_t* dialog, const Values& values) {
    return xred::guarded(false, [&] {
        // Cleared first, so a failed load also drops a dialog loaded earlier.
        layout_ = nullptr;
        const Layout* layout = find(file, dialog);
        std::wstring text;
        if (!layout || !fill(layout->text, values, text)) return false;
        title_ = layout->title;
        text_ = std::move(text);
        // Set last, so an exception in the steps before leaves the dialog not loaded. The pointer
        // leads into the static table and owns nothing.
        layout_ = layout;
        return true;
    });
}

int KvTaskDialog::ShowDialog(HWND owner) {
    if (!layout_) return IDCANCEL;
    return xred::guarded(IDCANCEL, [&] {
        XrEdShown shown;
        shown.kind = L"task dialog";
        shown.name = layout_->name;
        shown.title = title_;
        shown.text = text_;
        shown.hasOwner = owner != nullptr;
        const int pressed = xruser::askButton(std::move(shown), IDCANCEL);
        // An answer that is not among the layout's three buttons is taken as a cancel.
        for (int button : layout_->buttons)
            if (button == pressed) return pressed;
        return IDCANCEL;
    });
}
