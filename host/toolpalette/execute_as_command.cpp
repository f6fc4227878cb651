// Running a tool's command wrapper as a host command: the host has no command queue, so the
// command runs at once, with its flags on the command stack (which keeps the current document
// busy meanwhile), and is logged.
#include <vector>

#include "XrToolPalette.h"
#include "ed/XrEdCommandStack.h"
#include "hostcom/ref.h"

#define XRTOOLPALETTE_EXPORT extern "C" __declspec(dllexport)

namespace {

std::vector<xrtoolpalette::ExecutedCommand>& executed() {
    static std::vector<xrtoolpalette::ExecutedCommand> log;
    return log;
}

// The command's flags are on the stack for exactly as long as the command runs.
class CommandScope {
public:
    explicit CommandScope(int flags) { xredPushCommandFlags(flags); }
    ~CommandScope() { xredPopCommandFlags(); }
    CommandScope(const CommandScope&) = delete;
    CommandScope& operator=(const CommandScope&) = delete;
};

HRESULT run(IUnknown* commandWrapper, const wchar_t* globalName, const wchar_t* localName, int flags) {
    if (!commandWrapper) return E_POINTER;
    const wchar_t* name = globalName && *globalName ? globalName
                          : localName && *localName ? localName
                                                    : xrtoolpalette::kDefaultCommandName;
    // Logged before it runs: the log then has room for it whatever the command does.
    // The wrapper stays alive for the whole command, whatever the tool does meanwhile.
    hostcom::ref<IVeloCommandWrapper> wrapper(static_cast<IVeloCommandWrapper*>(commandWrapper));
    executed().push_back({name, flags, E_PENDING});
    const size_t entry = executed().size() - 1;  // a command may run others
    HRESULT hr;
    {
        CommandScope scope(flags);
        hr = wrapper->RunCommand();
    }
    executed()[entry].result = hr;
    return hr;
}

}  // namespace

XRTOOLPALETTE_EXPORT HRESULT XrTpExecuteAsCommand(IUnknown* commandWrapper, const wchar_t* globalName,
                                                  const wchar_t* localName, int commandFlags) {
    try {
        return run(commandWrapper, globalName, localName, commandFlags);
    } catch (...) {
        return E_OUTOFMEMORY;
    }
}

XRTOOLPALETTE_EXPORT void XrTpExecutedCommands(std::vector<xrtoolpalette::ExecutedCommand>* out) {
    if (!out) return;
    try {
        *out = executed();
    } catch (...) {
        out->clear();
    }
}

XRTOOLPALETTE_EXPORT void XrTpClearExecutedCommands() { executed().clear(); }
