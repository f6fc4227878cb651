// The shell's standard output and error: wide text written as wide characters to a console
// and as UTF-8 (lines ending in CR LF) to a file or pipe. A wide stream over the C runtime
// converts through the C locale instead, and the first character that has no form there
// stops it for good.
#pragma once
#include <windows.h>

#include <ostream>
#include <streambuf>
#include <string>

namespace shell {

class console_buffer : public std::wstreambuf {
public:
    explicit console_buffer(HANDLE handle);
    ~console_buffer() override;
    console_buffer(const console_buffer&) = delete;
    console_buffer& operator=(const console_buffer&) = delete;

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const wchar_t* text, std::streamsize count) override;
    int sync() override;

private:
    // Writes what is pending; a high surrogate at its end waits for its other half.
    bool write_pending();

    HANDLE handle_;
    bool console_;
    std::wstring pending_;
};

// A wide stream over a console_buffer of one of the standard handles.
class console_stream : public std::wostream {
public:
    explicit console_stream(DWORD std_handle);

private:
    console_buffer buffer_;
};

}  // namespace shell
