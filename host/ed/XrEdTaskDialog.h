// The host's task dialogs: dialogs of a dialog file, found by name, with values put into their
// texts, and answered by the scripted user (kind "task dialog"; the dialog's name is the
// question's name). A dialog answers one of its own buttons; anything else counts as cancel.
#pragma once
#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include "xred_api.h"

class XRED_API KvTaskDialog {
public:
    using Values = std::vector<std::pair<std::wstring, std::wstring>>;

    KvTaskDialog();
    ~KvTaskDialog();
    KvTaskDialog(const KvTaskDialog&) = delete;
    KvTaskDialog& operator=(const KvTaskDialog&) = delete;

    // Loads dialog `dialog` of the host's dialog file `file` with the values its texts take by
    // key. False (and nothing loaded) for a file or dialog the host does not have, or a value
    // the dialog needs that is missing.
    bool LoadFromFile(const wchar_t* file, const wchar_t* dialog, const Values& values);
    bool IsLoaded() const { return layout_ != nullptr; }
    // Shows the loaded dialog over `owner` and answers the button pressed; IDCANCEL when
    // nothing is loaded (nothing is asked then) or the user cancelled.
    int ShowDialog(HWND owner);
    // The texts as last loaded (for logs and tests).
    const std::wstring& Title() const { return title_; }
    const std::wstring& Text() const { return text_; }

    struct Layout;

private:
    const Layout* layout_ = nullptr;
    std::wstring title_;
    std::wstring text_;
};

// The host's dialog file and the names of its dialogs.
namespace xrtaskdialogs {
inline constexpr const wchar_t* kFile = L"/XrTaskDialogs;component/TaskDialogs.xaml";
inline constexpr const wchar_t* kDuplicateNameCopyOverwrite = L"Standard.DuplicateName.CopyOverwrite";
// Its buttons besides cancel.
inline constexpr int kCopyButton = 1001;
inline constexpr int kOverwriteButton = 1002;
}  // namespace xrtaskdialogs
