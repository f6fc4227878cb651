#include "XrEdTaskDialog.h"

#include <cwchar>

#include "XrEdUser.h"
#include "ed_boundary.h"

struct KvTaskDialog::Spec {
    const wchar_t* file;
    const wchar_t* name;
    const wchar_t* title;
    // "{Key}" stands for the value of that key; every key named must be given.
    const wchar_t* text;
    int buttons[3];
};

namespace {

constexpr KvTaskDialog::Spec kDialogs[] = {
    {xrtaskdialogs::kFile, xrtaskdialogs::kDuplicateNameCopyOverwrite, L"Duplicate Name",
     L"A {ObjectName} named \"{NewlyCreatedName}\" already exists. Copy it as \"{NewlyCreatedNameCopyString}\", "
     L"or overwrite the existing one?",
     {xrtaskdialogs::kCopyButton, xrtaskdialogs::kOverwriteButton, IDCANCEL}},
};

const KvTaskDialog::Spec* find(const wchar_t* file, const wchar_t* dialog) {
    if (!file || !dialog) return nullptr;
    for (const auto& spec : kDialogs)
        if (std::wcscmp(spec.file, file) == 0 && std::wcscmp(spec.name, dialog) == 0) return &spec;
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
        const wchar_t* close = std::wcschr(p, L'}');
        if (!close) return false;
        const std::wstring key(p + 1, close);
        const std::wstring* value = nullptr;
        for (const auto& [k, v] : values)
            if (k == key) value = &v;
        if (!value) return false;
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
        spec_ = nullptr;
        const Spec* spec = find(file, dialog);
        std::wstring text;
        if (!spec || !fill(spec->text, values, text)) return false;
        title_ = spec->title;
        text_ = std::move(text);
        spec_ = spec;
        return true;
    });
}

int KvTaskDialog::ShowDialog(HWND owner) {
    if (!spec_) return IDCANCEL;
    return xred::guarded(IDCANCEL, [&] {
        XrEdShown shown;
        shown.kind = L"task dialog";
        shown.name = spec_->name;
        shown.title = title_;
        shown.text = text_;
        shown.hasOwner = owner != nullptr;
        const int pressed = xruser::askButton(std::move(shown), IDCANCEL);
        for (int button : spec_->buttons)
            if (button == pressed) return pressed;
        return IDCANCEL;
    });
}
