// A click on the camera tool: the working database and the document lock it needs, the class's
// executing flag, and the command it hands to the tool-palette service. This program stands in
// for the service where a test must see the call from inside.
#include <string>
#include <vector>

#include "db/environment/XrDbHostApplicationServices.h"
#include "ed/XrApDocument.h"
#include "ed/XrApSentStrings.h"
#include "rx/XrRxDynamicLinker.h"
#include "rx/xrrx_modules.h"
#include "tool_fixture.h"
#include "toolpalette/XrToolPalette.h"
#include "tools/tool_execute.h"

using namespace tooltest;

namespace {

// One recorded call. The wrapper is kept as a yes or no, so the record holds no reference to it;
// the names are kept as bare pointers and not copied.
struct service_call {
    bool wrapper;
    const wchar_t* globalName;
    const wchar_t* localName;
    int flags;
};
std::vector<service_call> g_calls;
IVeloTool* g_nested = nullptr;  // clicked from inside the command
// E_PENDING stands for a nested click that has not happened, so an S_OK found later must come from
// one.
HRESULT g_nested_result = E_PENDING;

}  // namespace

// Exported with C linkage so that it can be found by its plain name in this program's own module,
// which stand_in_for_service registers as the service.
extern "C" __declspec(dllexport) HRESULT XrTpExecuteAsCommand(IUnknown* wrapper, const wchar_t* globalName,
                                                              const wchar_t* localName, int flags) {
    g_calls.push_back({wrapper != nullptr, globalName, localName, flags});
    // Runs while the outer Execute is still on the stack. If the nested click were let through, it
    // would come back here with g_nested still set and repeat without end.
    if (g_nested) g_nested_result = g_nested->Execute(0, 0, 0);
    // The cast asks nothing of the object; it relies on the caller passing the wrapper's own
    // IVeloCommandWrapper pointer.
    return wrapper ? static_cast<IVeloCommandWrapper*>(wrapper)->RunCommand() : E_POINTER;
}

namespace {

XrRxDynamicLinker* linker() { return xrrxDynamicLinker(); }

class ToolClick : public testing::Test {
protected:
    void SetUp() override {
        testing_support::the_module();
        ASSERT_FALSE(linker()->isServiceRegistered(xrtoolpalette::kServiceName));
        doc = xrDocManager()->newDocument(L"Click");
        ASSERT_TRUE(doc);
        g_calls.clear();
        g_nested = nullptr;
        g_nested_result = E_PENDING;
        xredClearSentStrings();
    }
    void TearDown() override {
        // Undoes both ways in which a test may provide the service. The module is unloaded in a
        // loop, since one unload need not be enough when it was loaded more than once.
        linker()->unregisterService(xrtoolpalette::kServiceName);
        while (linker()->isModuleLoaded(xrtoolpalette::kModuleName)) xrrxUnloadModule(xrtoolpalette::kModuleName, false);
        // Restores the working database even when a test stopped after setting it to null.
        xrdbHostApplicationServices()->followCurrentDocument();
        xrDocManager()->closeDocument(doc);
    }
    // This program as the tool-palette service.
    void stand_in_for_service() {
        ASSERT_TRUE(linker()->registerService(xrtoolpalette::kServiceName, GetModuleHandleW(nullptr)));
    }

    XrApDocument* doc = nullptr;
    palette_tool t;
};

// A command wrapper that counts its runs.
struct counting_wrapper final : IVeloCommandWrapper {
    STDMETHOD(QueryInterface)(REFIID, void** out) noexcept override { return *out = nullptr, E_NOINTERFACE; }
    STDMETHOD_(ULONG, AddRef)() noexcept override { return ++refs; }
    STDMETHOD_(ULONG, Release)() noexcept override { return --refs; }
    STDMETHOD(RunCommand)() noexcept override { return ++runs, S_OK; }
    STDMETHOD(Operation2)() noexcept override { return E_NOTIMPL; }
    ULONG refs = 1;
    int runs = 0;
};

}  // namespace

TEST_F(ToolClick, RunsTheCommandWrapperThroughTheServiceWithItsFlags) {
    ASSERT_TRUE(t.tool);
    stand_in_for_service();
    EXPECT_EQ(S_OK, t.tool->Execute(0, 0, 0));
    ASSERT_EQ(1u, g_calls.size());
    EXPECT_TRUE(g_calls[0].wrapper);
    // The tool passes no command names; the host's module fills in its default name, as a later
    // test shows.
    EXPECT_EQ(nullptr, g_calls[0].globalName);
    EXPECT_EQ(nullptr, g_calls[0].localName);
    EXPECT_EQ(26, g_calls[0].flags);
    EXPECT_EQ(0, doc->lockCount()) << "the document lock ends with the click";
    EXPECT_TRUE(xredSentStrings().empty()) << "nothing to cancel in a quiescent document";
}

TEST_F(ToolClick, WithoutAWorkingDatabaseOrALockItFailsAndTheNextClickRuns) {
    ASSERT_TRUE(t.tool);
    stand_in_for_service();
    // The two needs are taken away one at a time, each with the other in place, so each failure
    // has a single cause.
    xrdbHostApplicationServices()->setWorkingDatabase(nullptr);
    EXPECT_EQ(E_FAIL, t.tool->Execute(0, 0, 0));
    xrdbHostApplicationServices()->followCurrentDocument();
    doc->setLockRefused(true);
    EXPECT_EQ(E_FAIL, t.tool->Execute(0, 0, 0));
    doc->setLockRefused(false);
    EXPECT_TRUE(g_calls.empty());
    // The failed clicks must have lowered the executing flag on their way out; otherwise this one
    // would be ignored as nested and record no call.
    EXPECT_EQ(S_OK, t.tool->Execute(0, 0, 0));
    EXPECT_EQ(1u, g_calls.size());
}

TEST_F(ToolClick, AClickOfTheSameClassFromInsideTheCommandDoesNothing) {
    ASSERT_TRUE(t.tool);
    palette_tool other;
    ASSERT_TRUE(other.tool);
    stand_in_for_service();
    // A different object of the same class is clicked, so this shows that the flag belongs to the
    // class and not to one tool.
    g_nested = other.tool.get();
    EXPECT_EQ(S_OK, t.tool->Execute(0, 0, 0));
    // An ignored click answers S_OK just like one that ran, so the number of recorded calls is
    // what tells them apart.
    EXPECT_EQ(S_OK, g_nested_result);
    EXPECT_EQ(1u, g_calls.size()) << "the nested click ran no command";
    // A bare pointer to a tool local to this test, so it is cleared before that tool goes away.
    g_nested = nullptr;
    EXPECT_EQ(S_OK, other.tool->Execute(0, 0, 0));
    EXPECT_EQ(2u, g_calls.size()) << "the flag is down again";
}

TEST_F(ToolClick, ABusyDocumentIsSentTwoCancelsWithoutActivatingIt) {
    ASSERT_TRUE(t.tool);
    doc->setQuiescent(false);
    // No service is provided here. The cancels are sent all the same, and the click still answers
    // S_OK.
    EXPECT_EQ(S_OK, t.tool->Execute(0, 0, 0));
    // Set back before the checks, so that a failed ASSERT does not leave a busy document for
    // TearDown to close.
    doc->setQuiescent(true);
    auto sent = xredSentStrings();
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ(doc, sent[0].document);
    EXPECT_EQ(std::wstring(L"\x03\x03"), sent[0].text);
    EXPECT_FALSE(sent[0].activate);
}

TEST_F(ToolClick, TheHostsToolPaletteModuleRunsTheCommand) {
    ASSERT_TRUE(t.tool);
    ASSERT_TRUE(xrrxLoadModule(xrtoolpalette::kModuleName, false, false));
    // Both functions are looked up through the service name, so they are found just while the
    // module is loaded.
    auto clear = reinterpret_cast<xrtoolpalette::ClearExecutedCommandsFn>(
        linker()->getSymbolAddress(xrtoolpalette::kServiceName, xrtoolpalette::kClearExecutedCommands));
    auto read = reinterpret_cast<xrtoolpalette::ExecutedCommandsFn>(
        linker()->getSymbolAddress(xrtoolpalette::kServiceName, xrtoolpalette::kExecutedCommands));
    ASSERT_TRUE(clear && read);
    // The log belongs to the module, so it is emptied first to make the count of 1 refer to this
    // click.
    clear();
    EXPECT_EQ(S_OK, t.tool->Execute(0, 0, 0));
    std::vector<xrtoolpalette::ExecutedCommand> log;
    read(&log);
    ASSERT_EQ(1u, log.size());
    EXPECT_EQ(xrtoolpalette::kDefaultCommandName, log[0].name);
    EXPECT_EQ(26, log[0].flags);
    // This asks for an end and not for success: the command may have failed, but a result has
    // replaced E_PENDING.
    EXPECT_NE(E_PENDING, log[0].result) << "the command ran to its end";
}

TEST_F(ToolClick, ExecuteAsCommandFailsWithoutTheServiceAndRunsWithIt) {
    counting_wrapper wrapper;
    // No service is registered yet, so the call fails before the wrapper is touched.
    EXPECT_EQ(E_FAIL, tool_execute::execute_as_command(&wrapper));
    EXPECT_EQ(0, wrapper.runs);
    ASSERT_TRUE(t.tool);
    EXPECT_EQ(E_FAIL, t.object().ExecuteAsCommand());
    EXPECT_EQ(S_OK, t.tool->Execute(0, 0, 0)) << "a click answers S_OK whatever the command does";

    ASSERT_TRUE(xrrxLoadModule(xrtoolpalette::kModuleName, false, false));
    EXPECT_EQ(S_OK, tool_execute::execute_as_command(&wrapper));
    EXPECT_EQ(1, wrapper.runs);
    EXPECT_EQ(1u, wrapper.refs) << "the reference taken for the command is given back";
    EXPECT_EQ(S_OK, t.object().ExecuteAsCommand());
}

TEST_F(ToolClick, AServiceWithoutTheFunctionRunsNothing) {
    counting_wrapper wrapper;
    // A real, loaded module that lacks the expected export is registered, so the service is found
    // and its function is not.
    ASSERT_TRUE(linker()->registerService(xrtoolpalette::kServiceName, GetModuleHandleW(L"XrRx.dll")));
    // S_OK here, but E_FAIL when the service itself is absent. Success from this function
    // therefore does not prove that the command ran; the run count does.
    EXPECT_EQ(S_OK, tool_execute::execute_as_command(&wrapper));
    EXPECT_EQ(0, wrapper.runs);
}
