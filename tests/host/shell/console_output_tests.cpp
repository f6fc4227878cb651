// What the shell writes to its standard output: every character, in UTF-8 to a pipe, and the
// lines after one that the C locale has no form for.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "console_output.h"
#include "module_under_test.h"

namespace {

// Reads everything the write end of a pipe gets until it is closed.
std::string drain(HANDLE read) {
    std::string bytes;
    char chunk[4096];
    DWORD n = 0;
    while (ReadFile(read, chunk, sizeof(chunk), &n, nullptr) && n > 0) bytes.append(chunk, n);
    return bytes;
}

struct pipe_ends {
    HANDLE read = nullptr, write = nullptr;
    explicit pipe_ends(bool inheritable) {
        SECURITY_ATTRIBUTES sa{sizeof(sa), nullptr, inheritable ? TRUE : FALSE};
        CreatePipe(&read, &write, &sa, 1 << 20);
        SetHandleInformation(read, HANDLE_FLAG_INHERIT, 0);
    }
    ~pipe_ends() {
        close_write();
        CloseHandle(read);
    }
    void close_write() {
        if (write) CloseHandle(write);
        write = nullptr;
    }
};

TEST(ConsoleOutput, WritesEveryCharacterAsUtf8WithCrLfLines) {
    pipe_ends pipe(false);
    {
        shell::console_buffer buffer(pipe.write);
        std::wostream out(&buffer);
        out << L"caf\u00E9 \u20AC \u4E2D" << L'\n';
        // A pair of surrogates split between two writes, and a half of one alone.
        out << L"\xD83D" << std::flush << L"\xDE00" << L'\n' << L"alone \xDC00 on" << L'\n';
        for (int i = 0; i < 2000; ++i) out << L"\u00FC";  // past the buffer's size, unflushed
        out << L"\nend\n";
        EXPECT_TRUE(out.good());
    }
    pipe.close_write();
    std::string expected = "caf\xC3\xA9 \xE2\x82\xAC \xE4\xB8\xAD\r\n\xF0\x9F\x98\x80\r\nalone \xEF\xBF\xBD on\r\n";
    for (int i = 0; i < 2000; ++i) expected += "\xC3\xBC";
    expected += "\r\nend\r\n";
    EXPECT_EQ(expected, drain(pipe.read));
}

// The shell itself, on a script whose error text holds a character the C locale cannot write.
TEST(ConsoleOutput, TheShellGoesOnPrintingAfterAnErrorTextOfAnyCharacters) {
    wchar_t temp[MAX_PATH + 1] = {};
    GetTempPathW(MAX_PATH + 1, temp);
    const std::wstring script = std::wstring(temp) + L"xr_console_output_" + std::to_wstring(GetCurrentProcessId()) + L".txt";
    {
        const char text[] = "echo before\ndefread d '<Material optionBit0=\"&#x20AC;\"/>'\necho after \xC3\xA9\n";
        HANDLE f = CreateFileW(script.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(INVALID_HANDLE_VALUE, f);
        DWORD written = 0;
        WriteFile(f, text, sizeof(text) - 1, &written, nullptr);
        CloseHandle(f);
    }
    pipe_ends pipe(true);
    STARTUPINFOW si{};
    si.cb = sizeof(si);
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    si.hStdOutput = pipe.write;
    si.hStdError = pipe.write;
    std::wstring command = L"\"" + testing_support::beside_test(L"xrhost.exe") + L"\" \"" + script + L"\"";
    PROCESS_INFORMATION pi{};
    ASSERT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi));
    pipe.close_write();
    const std::string said = drain(pipe.read);
    WaitForSingleObject(pi.hProcess, 60000);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    DeleteFileW(script.c_str());
    EXPECT_NE(std::string::npos, said.find("\"\xE2\x82\xAC\"")) << said;
    EXPECT_NE(std::string::npos, said.find("  after \xC3\xA9\r\n")) << said;
    EXPECT_NE(std::string::npos, said.find("-- 1 command(s) failed")) << said;
}

}  // namespace
