/*
 * Buffers wide text and writes it to one of the process's standard handles, in a form that suits
 * whatever stands behind the handle. Characters and runs of text collect in one pending string,
 * which goes out when it reaches the threshold, when the stream is flushed and when the buffer is
 * destroyed. The constructor decides once whether the handle is a console, and each write follows
 * that choice: UTF-16 straight to the console, or UTF-8 bytes with CR LF line ends for a file or
 * pipe. The stream class only ties such a buffer to a standard wide stream, so a failed write
 * shows up as the stream's error state.
 */
#include "console_output.h"

#include "text_files.h"

namespace shell {
namespace {
constexpr size_t kWriteAt = 4096;  // characters pending before they are written without a flush

// Loops because WriteFile may take fewer bytes than it was offered, as a pipe can; the pointer and
// the remaining size move on by what was really written. An empty range succeeds without a call.
bool write_all(HANDLE handle, const char* bytes, size_t size) {
    while (size > 0) {
        DWORD written = 0;
        // One call gets at most 65536 bytes, which also keeps the cast to DWORD from losing bits
        // on a 64-bit size. For example, 150000 bytes go out as 65536, 65536 and 18928 when each
        // call takes all it is given.
        const DWORD chunk = size > 0x10000 ? 0x10000 : static_cast<DWORD>(size);
        // A call that succeeds but writes nothing counts as a failure; otherwise the size would
        // never shrink and the loop would not end.
        if (!WriteFile(handle, bytes, chunk, &written, nullptr) || written == 0) return false;
        bytes += written;
        size -= written;
    }
    return true;
}
}  // namespace

// The handle is borrowed: nothing here closes it, so it has to stay open until the destructor has
// written the last text.
console_buffer::console_buffer(HANDLE handle) : handle_(handle) {
    DWORD mode = 0;
    // GetConsoleMode succeeds only on a console handle, so its result tells a console from a
    // redirected file or pipe; the mode itself is not used. The two checks before it cover what
    // GetStdHandle gives when there is no such handle (null) or when it fails.
    console_ = handle_ && handle_ != INVALID_HANDLE_VALUE && GetConsoleMode(handle_, &mode);
}

// Text still below the threshold goes out here, so a stream destroyed without a flush keeps its
// last lines. The result is dropped, as a destructor has no one to report it to.
console_buffer::~console_buffer() { write_pending(); }

// No put area is ever set up, so each single character put into the stream arrives here and joins
// the pending text.
console_buffer::int_type console_buffer::overflow(int_type c) {
    // An eof argument carries no character. The answer must differ from eof, because eof would
    // tell the stream that the write failed.
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    pending_.push_back(traits_type::to_char_type(c));
    if (pending_.size() >= kWriteAt && !write_pending()) return traits_type::eof();
    return c;
}

// Takes a whole run of text at once instead of one overflow call per character. The run is
// appended before the threshold is checked, so the pending text can grow well past 4096 characters
// before it is written.
std::streamsize console_buffer::xsputn(const wchar_t* text, std::streamsize count) {
    pending_.append(text, static_cast<size_t>(count));
    // Fewer characters than asked for makes the stream's inserters set its error state.
    if (pending_.size() >= kWriteAt && !write_pending()) return 0;
    return count;
}

// Reached by std::flush and std::endl; -1 makes the stream set badbit.
int console_buffer::sync() { return write_pending() ? 0 : -1; }

bool console_buffer::write_pending() {
    if (pending_.empty() || !handle_ || handle_ == INVALID_HANDLE_VALUE) return true;
    size_t count = pending_.size();
    // Half a surrogate pair has no valid UTF-8 form, and a pair may be split between two writes.
    // With "A", 0xD83D pending, only "A" goes out now; once 0xDE00 arrives, the pair is converted
    // as one character.
    if (IS_HIGH_SURROGATE(pending_[count - 1])) --count;
    // Only the first half of a pair is pending: nothing can be written yet, and that is no error.
    if (count == 0) return true;
    bool ok = true;
    if (console_) {
        DWORD written = 0;
        ok = WriteConsoleW(handle_, pending_.data(), static_cast<DWORD>(count), &written, nullptr) != FALSE;
    } else {
        std::wstring lines;
        // Leaves room for one added CR per 16 characters; with shorter lines the string simply
        // grows.
        lines.reserve(count + count / 16);
        for (size_t i = 0; i < count; ++i) {
            // Writers send a bare \n and the CR is added here, before the conversion. The console
            // branch passes the text on unchanged.
            if (pending_[i] == L'\n') lines.push_back(L'\r');
            lines.push_back(pending_[i]);
        }
        const std::string utf8 = to_utf8(lines);
        ok = write_all(handle_, utf8.data(), utf8.size());
    }
    // Removes just the part handed over, so a held-back surrogate stays at the front for the next
    // call. This happens after a failed write too: the failure is reported once and that text is
    // not tried again.
    pending_.erase(0, count);
    return ok;
}

// The base class is constructed before buffer_ exists, so it starts with no buffer, which leaves
// the stream in badbit.
console_stream::console_stream(DWORD std_handle) : std::wostream(nullptr), buffer_(GetStdHandle(std_handle)) {
    // Attaching the real buffer also clears that error state; without this call every insertion
    // would fail.
    rdbuf(&buffer_);
}

}  // namespace shell
