// The error boundary: what each kind of thrown failure becomes, and the error information a
// late-bound caller reads back.
#include <gtest/gtest.h>

#include <objbase.h>
#include <oaidl.h>

#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>

#include "com/error_info.h"
#include "com/hresult.h"
#include "com/owners.h"
#include "framework_testing.h"

namespace {

// Covers the error boundary in two parts: the HRESULT and thread error info that a guarded body
// leaves, and the trace of where failures arose. Tables pair a body with its expected result, and
// each body runs inside com::guard, which turns a thrown failure into an HRESULT; com::guard_or
// answers a given fallback instead. Error info belongs to the thread and the trace outlives a
// single call, so a test has to replace, consume or clear what an earlier step left.
struct guard_case {
    const char* name;
    std::function<HRESULT()> body;
    HRESULT expected;
};

// Specific types must be matched before general ones: invalid_argument and out_of_range are both
// logic_errors, yet have results of their own, while a plain logic_error gives E_UNEXPECTED. The
// thrown 42 is no std::exception at all. The failed allocation asks for a string of max_size, so
// that the library itself raises the error.
const guard_case kGuardCases[] = {
    {"result passes through", [] { return S_FALSE; }, S_FALSE},
    {"failure result passes through", [] { return E_ABORT; }, E_ABORT},
    {"hr_error", []() -> HRESULT { throw com::hr_error(E_ACCESSDENIED); }, E_ACCESSDENIED},
    {"throw_if_failed", []() -> HRESULT { com::throw_if_failed(DISP_E_TYPEMISMATCH); return S_OK; },
     DISP_E_TYPEMISMATCH},
    {"throw_if_failed success", [] { com::throw_if_failed(S_FALSE); return S_OK; }, S_OK},
    {"bad_alloc", []() -> HRESULT { throw std::bad_alloc(); }, E_OUTOFMEMORY},
    {"failed allocation", [] { return std::wstring(std::wstring().max_size(), L'x').empty() ? S_OK : S_FALSE; },
     E_OUTOFMEMORY},
    {"invalid_argument", []() -> HRESULT { throw std::invalid_argument("bad"); }, E_INVALIDARG},
    {"out_of_range", []() -> HRESULT { throw std::out_of_range("far"); }, static_cast<HRESULT>(0x8000000BL)},
    {"runtime_error", []() -> HRESULT { throw std::runtime_error("odd"); }, E_UNEXPECTED},
    {"logic_error", []() -> HRESULT { throw std::logic_error("odd"); }, E_UNEXPECTED},
    {"not an exception", []() -> HRESULT { throw 42; }, E_UNEXPECTED},
};

TEST(Guard, MapsEveryFailureToAnHresult) {
    for (const guard_case& c : kGuardCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.expected, com::guard(c.body));
    }
}

class ErrorInfo : public testing::Test {
protected:
    // SUCCEEDED also admits S_FALSE, the answer when COM is already initialized on this thread.
    // That call counts too and needs its CoUninitialize.
    void SetUp() override { ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))); }
    void TearDown() override { CoUninitialize(); }
};

// {6E3C1A10-52B4-4C1E-9A51-0F2D7E1B3A10}
constexpr GUID kFailingInterface = {0x6e3c1a10, 0x52b4, 0x4c1e, {0x9a, 0x51, 0x0f, 0x2d, 0x7e, 0x1b, 0x3a, 0x10}};

struct read_back {
    HRESULT hr;
    std::wstring description;
    GUID guid;
};
// GetErrorInfo hands over the thread's error object and clears it, so a description can be read
// only once. A second call without a new failure would give S_FALSE.
read_back read_error_info() {
    read_back out{S_FALSE, L"", GUID_NULL};
    IErrorInfo* info = nullptr;
    out.hr = GetErrorInfo(0, &info);
    if (out.hr != S_OK || !info) return out;
    com::unique_bstr description;
    info->GetDescription(description.put());
    // The text is copied into the result, because the BSTR is freed when this function returns.
    out.description = com::bstr_view(description.get());
    info->GetGUID(&out.guid);
    info->Release();
    return out;
}

TEST_F(ErrorInfo, ReportErrorAnswersTheFailureAndSetsItsDescription) {
    // report_error returns the HRESULT it was given, which lets a method report and return in one
    // statement.
    EXPECT_EQ(E_INVALIDARG, com::report_error(kFailingInterface, L"The value is out of range.", E_INVALIDARG));
    read_back info = read_error_info();
    ASSERT_EQ(S_OK, info.hr);
    EXPECT_EQ(L"The value is out of range.", info.description);
    EXPECT_EQ(kFailingInterface, info.guid);
}

TEST_F(ErrorInfo, NullDescriptionReadsBackEmpty) {
    EXPECT_EQ(E_FAIL, com::report_error(IID_ITestA, nullptr, E_FAIL));
    read_back info = read_error_info();
    // A null description still leaves an error object with its interface id; only the text is
    // empty.
    ASSERT_EQ(S_OK, info.hr);
    EXPECT_EQ(L"", info.description);
    EXPECT_EQ(IID_ITestA, info.guid);
}

// What the boundary leaves as the thread's error info: the thrown description, else what the
// body set itself, else the HRESULT's own text; nothing for an answer that is no failure.
struct described_case {
    const char* name;
    std::function<HRESULT()> body;
    HRESULT expected;
    std::wstring description;  // empty: no error info at all
};

// Stands for a call into another guarded method: the exception ends here, and the caller sees
// E_INVALIDARG with the description already set for the thread.
HRESULT guarded_refusal() {
    return com::guard([]() -> HRESULT { throw com::hr_error(E_INVALIDARG, L"The inner call refused."); });
}

// The nested cases need care. When the outer body passes the inner failure on, the inner
// description must survive the outer guard. When the body handles that failure and answers
// S_FALSE, the guard has to remove the inner description, or the caller would find error info
// beside a success.
const described_case kDescribedCases[] = {
    {"thrown description", []() -> HRESULT { throw com::hr_error(E_ACCESSDENIED, L"The drawing is locked."); },
     E_ACCESSDENIED, L"The drawing is locked."},
    {"own error info kept",
     [] { return com::report_error(IID_ITestA, L"Set by the body.", DISP_E_OVERFLOW); }, DISP_E_OVERFLOW,
     L"Set by the body."},
    {"thrown description over own error info",
     []() -> HRESULT {
         com::report_error(IID_ITestA, L"Set by the body.", E_FAIL);
         // Both failures carry E_FAIL, so only the description tells which one won.
         throw com::hr_error(E_FAIL, L"Thrown after.");
     },
     E_FAIL, L"Thrown after."},
    {"failed result", [] { return E_NOTIMPL; }, E_NOTIMPL, com::hresult_description(E_NOTIMPL)},
    {"thrown without description", []() -> HRESULT { throw com::hr_error(E_ABORT); }, E_ABORT,
     com::hresult_description(E_ABORT)},
    {"bad_alloc", []() -> HRESULT { throw std::bad_alloc(); }, E_OUTOFMEMORY, com::hresult_description(E_OUTOFMEMORY)},
    {"inner guard's description reaches the caller", [] { return guarded_refusal(); }, E_INVALIDARG,
     L"The inner call refused."},
    {"inner failure handled, outer succeeds", [] { return SUCCEEDED(guarded_refusal()) ? E_FAIL : S_FALSE; }, S_FALSE,
     L""},
    {"S_OK", [] { return S_OK; }, S_OK, L""},
    {"S_FALSE", [] { return S_FALSE; }, S_FALSE, L""},
};

TEST_F(ErrorInfo, GuardDescribesEveryFailureAndNoSuccess) {
    for (const described_case& c : kDescribedCases) {
        SCOPED_TRACE(c.name);
        // A stale description of an earlier failure, never to be seen again.
        com::guard([] { return com::report_error(IID_ITestA, L"An earlier failure.", E_FAIL); });
        // Every case begins with the stale description in place. A guard that merely left error
        // info untouched would therefore fail both the success cases and those that expect the
        // system's text.
        EXPECT_EQ(c.expected, com::guard(c.body));
        read_back info = read_error_info();
        if (c.description.empty()) {
            EXPECT_EQ(S_FALSE, info.hr) << "error info left: " << testing::PrintToString(info.description);
        } else {
            ASSERT_EQ(S_OK, info.hr);
            EXPECT_EQ(c.description, info.description);
        }
    }
}

TEST_F(ErrorInfo, AThrownOriginNamesTheInterfaceAndTheSource) {
    // {6E3C1A10-52B4-4C1E-9A51-0F2D7E1B3A11}: no class of that id is registered.
    constexpr CLSID kUnregistered = {0x6e3c1a10, 0x52b4, 0x4c1e, {0x9a, 0x51, 0x0f, 0x2d, 0x7e, 0x1b, 0x3a, 0x11}};
    struct origin_case {
        // The origin carries pointers to the interface and class ids. Without an interface the
        // GUID reads back as GUID_NULL. Without a class the source is "VodozEZI", while a class id
        // that is not registered gives an empty source, not that default.
        com::error_origin origin;
        GUID guid;
        const wchar_t* source;
    } cases[] = {
        {{}, GUID_NULL, L"VodozEZI"},
        {{&kFailingInterface}, kFailingInterface, L"VodozEZI"},
        {{&kFailingInterface, &kUnregistered}, kFailingInterface, L""},
    };
    for (const origin_case& c : cases) {
        EXPECT_EQ(E_ACCESSDENIED,
                  com::guard([&]() -> HRESULT { throw com::hr_error(E_ACCESSDENIED, L"Refused.", c.origin); }));
        IErrorInfo* info = nullptr;
        ASSERT_EQ(S_OK, GetErrorInfo(0, &info));
        GUID guid{};
        info->GetGUID(&guid);
        EXPECT_EQ(c.guid, guid);
        com::unique_bstr source;
        info->GetSource(source.put());
        EXPECT_EQ(std::wstring(c.source), com::bstr_view(source.get()));
        info->Release();
    }
}

TEST_F(ErrorInfo, HresultDescriptionIsTheSystemTextOrTheCode) {
    const std::wstring known = com::hresult_description(E_INVALIDARG);
    EXPECT_FALSE(known.empty());
    // System message texts end in a line break, which must have been trimmed for display.
    EXPECT_NE(L'\n', known.back());
    // No system text exists for this code, so it is written out as eight hexadecimal digits.
    EXPECT_EQ(L"Error 0xA0DE0123", com::hresult_description(static_cast<HRESULT>(0xA0DE0123)));
}

TEST_F(ErrorInfo, TheOtherBoundaryLeavesErrorInfoAlone) {
    com::report_error(IID_ITestA, L"Waiting to be read.", E_FAIL);
    // guard_or does not translate the exception: bad_alloc gives the fallback E_UNEXPECTED here,
    // where guard would give E_OUTOFMEMORY.
    EXPECT_EQ(E_UNEXPECTED, com::guard_or(E_UNEXPECTED, []() -> HRESULT { throw std::bad_alloc(); }));
    EXPECT_EQ(S_OK, com::guard_or(E_UNEXPECTED, [] { return S_OK; }));
    read_back info = read_error_info();
    ASSERT_EQ(S_OK, info.hr);
    // The description set before the two calls is still there, so neither the failing nor the
    // succeeding one touched the thread's error info.
    EXPECT_EQ(L"Waiting to be read.", info.description);
}

}  // namespace

namespace {

// Empties the trace before and after each test, since records of earlier tests would upset the
// counts. The sequence checks below also rely on numbering starting again at 1 after a clear.
class FailureTrace : public testing::Test {
protected:
    void SetUp() override { com::clear_failure_trace(); }
    void TearDown() override { com::clear_failure_trace(); }
    static std::string file_of(const com::failure_entry& e) {
        std::string f = e.file;
        // The recorded path depends on how the compiler was called, so only the last part is
        // compared. Without any separator find_last_of gives npos, and npos + 1 wraps to 0, which
        // keeps the whole name.
        return f.substr(f.find_last_of("\\/") + 1);
    }
};

// A function of its own, so that the trace can be checked for the name of the function that passed
// the failure on.
HRESULT passes_on(HRESULT hr) {
    RETURN_IF_FAILED(hr);
    return S_OK;
}

TEST_F(FailureTrace, RecordsAThrownHrErrorWhereItWasThrownAndACaughtBadAllocAtTheGuard) {
    // The statement being measured must stay on the very next line; anything put between the two,
    // even a comment, makes the expected line number wrong. The same holds for guarded_at.
    const unsigned thrown_at = __LINE__ + 1;
    EXPECT_EQ(E_ACCESSDENIED, com::guard([]() -> HRESULT { throw com::hr_error(E_ACCESSDENIED); }));
    const unsigned guarded_at = __LINE__ + 1;
    EXPECT_EQ(E_OUTOFMEMORY, com::guard([]() -> HRESULT { throw std::bad_alloc(); }));

    const std::vector<com::failure_entry> trace = com::failure_trace();
    // One record per failure: the guard that catches an hr_error does not add a second to the one
    // made at the throw. A bad_alloc leaves no record of its own when thrown, so the guard's line
    // stands for it.
    ASSERT_EQ(2u, trace.size());
    EXPECT_EQ(1u, trace[0].sequence);
    EXPECT_EQ(E_ACCESSDENIED, trace[0].hr);
    EXPECT_STREQ("hr_error", trace[0].label);
    EXPECT_EQ("boundary_tests.cpp", file_of(trace[0]));
    EXPECT_EQ(thrown_at, trace[0].line);
    EXPECT_EQ(E_OUTOFMEMORY, trace[1].hr);
    EXPECT_STREQ("bad_alloc", trace[1].label);
    EXPECT_EQ(guarded_at, trace[1].line);
    EXPECT_NE(nullptr, std::strstr(trace[1].function, "TestBody")) << trace[1].function;
}

TEST_F(FailureTrace, ReturnMacrosAndTheOtherBoundaryRecordFailuresOnly) {
    EXPECT_EQ(S_FALSE, com::guard([] { return S_FALSE; }));
    // RETURN_IF_FAILED lets S_FALSE through, so the function runs on to its own S_OK.
    EXPECT_EQ(S_OK, passes_on(S_FALSE));
    EXPECT_TRUE(com::failure_trace().empty()) << "answers that are no failure leave no record";

    EXPECT_EQ(E_ABORT, passes_on(E_ABORT));
    EXPECT_EQ(-1, com::guard_or(-1, []() -> int { throw 42; }));
    const std::vector<com::failure_entry> trace = com::failure_trace();
    ASSERT_EQ(2u, trace.size());
    EXPECT_EQ(E_ABORT, trace[0].hr);
    EXPECT_STREQ("return", trace[0].label);
    EXPECT_NE(nullptr, std::strstr(trace[0].function, "passes_on")) << trace[0].function;
    // The fallback was -1, but the trace holds an HRESULT for the failure itself, E_UNEXPECTED for
    // something that is not an exception.
    EXPECT_EQ(E_UNEXPECTED, trace[1].hr);
    EXPECT_STREQ("unknown", trace[1].label);
}

TEST_F(FailureTrace, KeepsTheNewestRecordsAndCopiesThemAsText) {
    const size_t extra = 5;
    // Each failure carries its index as the code, so that a record can be matched to the turn of
    // the loop that made it.
    for (size_t i = 0; i < com::kFailureTraceCapacity + extra; ++i)
        com::guard([i]() -> HRESULT { throw com::hr_error(MAKE_HRESULT(1, 4, static_cast<WORD>(i))); });
    const std::vector<com::failure_entry> trace = com::failure_trace();
    ASSERT_EQ(com::kFailureTraceCapacity, trace.size());
    // Five records more than fit push out the first five. Sequences count from 1 and the codes
    // from 0, so the oldest one kept has sequence 6 and code 5.
    EXPECT_EQ(extra + 1, trace.front().sequence);
    EXPECT_EQ(MAKE_HRESULT(1, 4, extra), trace.front().hr);
    EXPECT_EQ(com::kFailureTraceCapacity + extra, trace.back().sequence);

    com::failure_record records[3] = {};
    ASSERT_EQ(3u, com::copy_failure_trace(records, 3)) << "the newest that fit";
    // With room for three, the newest record comes last, at index 2.
    EXPECT_EQ(com::kFailureTraceCapacity + extra, records[2].sequence);
    EXPECT_EQ(trace.back().hr, records[2].hr);
    // The copied record holds the bare file name, unlike the entries above, whose directories
    // file_of has to strip.
    EXPECT_STREQ("boundary_tests.cpp", records[2].file);
    EXPECT_STREQ("hr_error", records[2].label);
    EXPECT_EQ(trace.back().line, records[2].line);

    com::clear_failure_trace();
    EXPECT_TRUE(com::failure_trace().empty());
    EXPECT_EQ(0u, com::copy_failure_trace(records, 3));
}

}  // namespace
