// The host's tool-palette module "XrToolPalette.xrx". Loading it registers the service
// "VeloToolPalette"; its functions are plain exports found by name through the dynamic linker
// (getSymbolAddress), never linked against.
#pragma once
#include <windows.h>
#include <unknwn.h>

#include <string>
#include <vector>

#include "tc/XrTcToolInterfaces.h"

namespace xrtoolpalette {

inline constexpr const wchar_t* kModuleName = L"XrToolPalette.xrx";
inline constexpr const wchar_t* kServiceName = L"VeloToolPalette";

inline constexpr const char* kExecuteAsCommand = "XrTpExecuteAsCommand";
inline constexpr const char* kExecutedCommands = "XrTpExecutedCommands";
inline constexpr const char* kClearExecutedCommands = "XrTpClearExecutedCommands";

// "XrTpExecuteAsCommand": runs a tool's command wrapper as a host command. Null names give the
// host's own command name; `commandFlags` are the command's flags while it runs. The wrapper's
// first operation is called at once, inside the command, and its answer is returned; a null
// wrapper answers E_POINTER and runs nothing.
using ExecuteAsCommandFn = HRESULT (*)(IUnknown* commandWrapper, const wchar_t* globalName,
                                       const wchar_t* localName, int commandFlags);

// What ran, in order.
struct ExecutedCommand {
    std::wstring name;
    int flags;
    HRESULT result;
};
// "XrTpExecutedCommands" fills `out` with the log; "XrTpClearExecutedCommands" empties it.
using ExecutedCommandsFn = void (*)(std::vector<ExecutedCommand>* out);
using ClearExecutedCommandsFn = void (*)();

inline constexpr const wchar_t* kDefaultCommandName = L"TOOLPALETTEEXECUTE";

}  // namespace xrtoolpalette
