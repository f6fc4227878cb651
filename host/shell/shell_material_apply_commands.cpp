// The shell command that releases a material over the drawing as a material tool does: the
// module applies it at a pixel of the view, to whole objects or, with Ctrl held, to one face.
#include <windows.h>

#include <cwchar>

#include "ed/XrEdUser.h"
#include "material_apply_export.h"
#include "shell_session.h"

namespace shell {

// applymaterial NAME X Y [ctrl]
bool session::cmd_applymaterial(const std::vector<std::wstring>& args) {
    HMODULE module = GetModuleHandleW(L"XrVodozEzi.dll");
    auto apply = module ? vodozezi::material_applier(module) : nullptr;
    if (!apply) return out_ << L"  the module is not loaded\n", false;
    wchar_t* endX = nullptr;
    wchar_t* endY = nullptr;
    const long x = std::wcstol(args[2].c_str(), &endX, 10), y = std::wcstol(args[3].c_str(), &endY, 10);
    const bool ctrl = args.size() > 4 && _wcsicmp(args[4].c_str(), L"ctrl") == 0;
    if (*endX || *endY || x < -32768 || x > 32767 || y < -32768 || y > 32767 || (args.size() > 4 && !ctrl))
        return out_ << L"  usage: applymaterial NAME X Y [ctrl]\n", false;
    xruser::push(XrEdAnswer::Keys(ctrl ? MK_CONTROL : 0));  // the key state the release reads
    if (!report(apply(args[1].c_str(), static_cast<short>(x), static_cast<short>(y)), L"applymaterial")) return false;
    out_ << L"  " << args[1] << L" released at " << x << L"," << y << (ctrl ? L" with Ctrl" : L"") << L"\n";
    return true;
}

}  // namespace shell
