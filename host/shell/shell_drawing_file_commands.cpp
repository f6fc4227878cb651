// Shell commands that save the current drawing to a file of the host's format and open one as
// a new document.
#include <string>

#include "db/database/XrDbDatabase.h"
#include "db/lights/XrDbLight.h"
#include "ed/XrApDocument.h"
#include "shell_session.h"

namespace shell {
namespace {

// Quotes taken off; a name without a folder is taken beside the shell, so runs do not depend
// on the current folder.
std::wstring drawing_path(const std::wstring& arg) {
    std::wstring path = arg.size() >= 2 && arg.front() == L'"' && arg.back() == L'"' ? arg.substr(1, arg.size() - 2) : arg;
    return path.find_first_of(L"\\/:") == std::wstring::npos ? beside_exe(path) : path;
}

std::wstring status_text(Xr::ErrorStatus es) { return std::wstring(xrStatusText(es)) + L" (" + std::to_wstring(es) + L")"; }

}  // namespace

bool session::cmd_savedrawing(const std::vector<std::wstring>& args) {
    XrApDocument* doc = xrCurDoc();
    if (!doc) return out_ << L"  no drawing (use: drawing)\n", false;
    const std::wstring path = drawing_path(args[1]);
    const Xr::ErrorStatus es = xrDocManager()->saveDocument(doc, path.c_str());
    if (es != Xr::eOk) return out_ << L"  not saved: " << status_text(es) << L"\n", false;
    out_ << L"  drawing \"" << doc->title() << L"\" saved as " << args[1] << L"\n";
    return true;
}

bool session::cmd_opendrawing(const std::vector<std::wstring>& args) {
    const std::wstring path = drawing_path(args[1]);
    Xr::ErrorStatus es = Xr::eOk;
    XrApDocument* doc = xrDocManager()->openDocument(path.c_str(), es);
    if (!doc) return out_ << L"  not opened: " << status_text(es) << L"\n", false;
    const auto lights = doc->database()->objectsOfClass(XrDbLight::desc());
    out_ << L"  drawing \"" << doc->title() << L"\" is current: " << lights.size() << L" light(s), layers";
    for (const std::wstring& layer : doc->database()->layerNames()) out_ << L" \"" << layer << L"\"";
    out_ << L"\n";
    return true;
}

}  // namespace shell
