// What a test reads of a shell session: each line run, and what the session wrote for it.
#pragma once
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "shell_session.h"

struct shell_transcript {
    // Runs one line in `session` (which writes to `out`); `said` is what it wrote for it.
    bool run(shell::session& session, const std::wstring& line) {
        out.str(L"");
        const bool ok = session.run_line(line);
        said = out.str();
        return ok;
    }
    bool says(const std::wstring& text) const { return said.find(text) != std::wstring::npos; }

    std::wostringstream out;
    std::wstring said;
};

// A test with one session of its own.
class shell_test : public ::testing::Test, public shell_transcript {
protected:
    using shell_transcript::run;
    bool run(const std::wstring& line) { return run(s, line); }

    shell::session s{out};
};
