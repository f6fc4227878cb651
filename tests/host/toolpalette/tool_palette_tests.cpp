// The tool-palette service: found by name through the dynamic linker, it runs a command
// wrapper's first operation as a host command.
#include <string>
#include <vector>

#include "ed/XrEdCommandStack.h"
#include "hosted_fixture.h"
#include "rx/XrRxDynamicLinker.h"
#include "rx/xrrx_modules.h"
#include "toolpalette/XrToolPalette.h"

namespace {

// Records what the host shows it while its command runs.
class FakeWrapper : public IVeloCommandWrapper {
public:
    // No interface is handed out, so the service has to work through the wrapper pointer it was
    // given.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override {
        if (out) *out = nullptr;
        return E_NOINTERFACE;
    }
    // The count is only recorded. Release deletes nothing, because the wrapper lives on the test's
    // stack.
    ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
    ULONG STDMETHODCALLTYPE Release() override { return --refs; }
    // The state is sampled here because it holds only during the command; the test reads the
    // fields afterwards. The flag check asks twice, once for the given bits and once for their
    // complement, so an extra bit would fail it.
    HRESULT STDMETHODCALLTYPE RunCommand() override {
        ++runs;
        refsWhileRunning = refs;
        busyWhileRunning = !xrCurDoc()->isQuiescent();
        flagsWhileRunning = xredIsInCommandStack(26) && !xredIsInCommandStack(~26);
        return answer;
    }
    HRESULT STDMETHODCALLTYPE Operation2() override { return E_NOTIMPL; }

    ULONG refs = 1, refsWhileRunning = 0;
    int runs = 0;
    bool busyWhileRunning = false, flagsWhileRunning = false;
    // A success code other than S_OK, so a service that answered a fixed S_OK instead of passing
    // the result on would be noticed.
    HRESULT answer = S_FALSE;
};

class ToolPalette : public HostedTest {
protected:
    // The module must be loaded before its symbols can be looked up. The addresses come back
    // untyped, so each cast has to name the function type that belongs to the symbol. Clearing the
    // log last gives each test an empty one.
    void SetUp() override {
        HostedTest::SetUp();
        ASSERT_TRUE(xrrxLoadModule(xrtoolpalette::kModuleName, false, false));
        linker = xrrxDynamicLinker();
        execute = reinterpret_cast<xrtoolpalette::ExecuteAsCommandFn>(
            linker->getSymbolAddress(xrtoolpalette::kServiceName, xrtoolpalette::kExecuteAsCommand));
        ASSERT_TRUE(execute);
        auto clear = reinterpret_cast<xrtoolpalette::ClearExecutedCommandsFn>(
            linker->getSymbolAddress(xrtoolpalette::kServiceName, xrtoolpalette::kClearExecutedCommands));
        ASSERT_TRUE(clear);
        clear();
    }
    void TearDown() override {
        xrrxUnloadModule(xrtoolpalette::kModuleName, false);
        HostedTest::TearDown();
    }

    // Looks the reader up on each call and lets it fill a local copy. If the symbol is missing,
    // the failure is recorded and an empty log comes back.
    std::vector<xrtoolpalette::ExecutedCommand> executed() const {
        std::vector<xrtoolpalette::ExecutedCommand> log;
        auto read = reinterpret_cast<xrtoolpalette::ExecutedCommandsFn>(
            linker->getSymbolAddress(xrtoolpalette::kServiceName, xrtoolpalette::kExecutedCommands));
        EXPECT_TRUE(read);
        if (read) read(&log);
        return log;
    }

    XrRxDynamicLinker* linker = nullptr;
    xrtoolpalette::ExecuteAsCommandFn execute = nullptr;
};

TEST_F(ToolPalette, RunsOperationOneAtOnceInsideACommand) {
    FakeWrapper wrapper;
    ASSERT_TRUE(doc->isQuiescent());
    // A null name is logged as the default command name. The wrapper's count goes from 1 to 2
    // during the run and is back at 1 afterwards.
    EXPECT_EQ(execute(&wrapper, nullptr, nullptr, 26), S_FALSE) << "the command's answer";
    EXPECT_EQ(wrapper.runs, 1);
    EXPECT_TRUE(wrapper.busyWhileRunning);
    EXPECT_TRUE(wrapper.flagsWhileRunning) << "the flags given, and only those";
    EXPECT_EQ(wrapper.refsWhileRunning, 2u) << "held while it runs";
    EXPECT_EQ(wrapper.refs, 1u);
    EXPECT_TRUE(doc->isQuiescent()) << "the command has ended";
    EXPECT_EQ(xredRunningCommandCount(), 0);

    // A failing wrapper is reported to the caller unchanged and still gets its log entry, this
    // time under the name given.
    wrapper.answer = E_FAIL;
    EXPECT_EQ(execute(&wrapper, L"_CAMERA", nullptr, 0), E_FAIL);
    auto log = executed();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].name, xrtoolpalette::kDefaultCommandName);
    EXPECT_EQ(log[0].flags, 26);
    EXPECT_EQ(log[0].result, S_FALSE);
    EXPECT_EQ(log[1].name, L"_CAMERA");
    EXPECT_EQ(log[1].result, E_FAIL);
}

TEST_F(ToolPalette, NullWrapperRunsNothing) {
    // The null check comes before a command is started or logged, as the two lines below show.
    EXPECT_EQ(execute(nullptr, nullptr, nullptr, 26), E_POINTER);
    EXPECT_TRUE(executed().empty());
    EXPECT_EQ(xredRunningCommandCount(), 0);
}

TEST_F(ToolPalette, ServiceLastsWhileTheModuleIsLoaded) {
    EXPECT_TRUE(xrrxServiceIsRegistered(xrtoolpalette::kServiceName));
    EXPECT_TRUE(xrrxServiceIsRegistered(L"velotoolpalette")) << "services are named without case";
    EXPECT_EQ(nullptr, linker->getSymbolAddress(xrtoolpalette::kServiceName, "NoSuchSymbol"));
    // Unloading takes the service and its symbols away, so the execute pointer fetched in SetUp
    // must not be called from here on.
    ASSERT_TRUE(xrrxUnloadModule(xrtoolpalette::kModuleName, false));
    EXPECT_FALSE(xrrxServiceIsRegistered(xrtoolpalette::kServiceName));
    EXPECT_EQ(nullptr, linker->getSymbolAddress(xrtoolpalette::kServiceName, xrtoolpalette::kExecuteAsCommand));
    EXPECT_FALSE(xrrxServiceIsRegistered(nullptr));
    ASSERT_TRUE(xrrxLoadModule(xrtoolpalette::kModuleName, false, false));  // for TearDown
}

}  // namespace
