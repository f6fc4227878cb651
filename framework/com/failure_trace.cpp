/*
 * Records failures in a fixed ring under one process-wide slim lock and copies them out, oldest
 * first. The sequence number both orders the entries and picks their slot, so a new entry
 * overwrites the oldest once the ring is full. One reader returns entries holding the original
 * text pointers; the other copies the texts into fixed-size records.
 */
#include "failure_trace.h"

#include <algorithm>
#include <cstring>

namespace com {
namespace {

// A slim lock needs neither making nor freeing: recording works before and after static
// construction of everything else.
SRWLOCK g_lock = SRWLOCK_INIT;
failure_entry g_ring[kFailureTraceCapacity];
unsigned long g_recorded = 0;  // sequence of the newest entry

class exclusive {
public:
    // A slim lock cannot be taken twice by the same thread, so nothing may record a failure while
    // holding it.
    exclusive() noexcept { AcquireSRWLockExclusive(&g_lock); }
    ~exclusive() { ReleaseSRWLockExclusive(&g_lock); }
    exclusive(const exclusive&) = delete;
    exclusive& operator=(const exclusive&) = delete;
};

void copy_text(char* to, size_t size, const char* from) noexcept {
    if (!from) from = "";
    // Longer text is cut to leave room for the terminator, so `size` must be at least 1.
    const size_t n = std::min(size - 1, std::strlen(from));
    std::memcpy(to, from, n);
    to[n] = '\0';
}

const char* base_name(const char* path) noexcept {
    if (!path) return "";
    const char* name = path;
    for (const char* p = path; *p; ++p)
        if (*p == '/' || *p == '\\') name = p + 1;
    return name;
}

}  // namespace

void record_failure(HRESULT hr, const char* label, const std::source_location& where) noexcept {
    exclusive lock;
    const unsigned long sequence = ++g_recorded;
    g_ring[sequence % kFailureTraceCapacity] =
        failure_entry{sequence, hr, label, where.file_name(), static_cast<unsigned>(where.line()), where.function_name()};
}

std::vector<failure_entry> failure_trace() noexcept {
    try {
        std::vector<failure_entry> out;
        // Reserved before locking, so the vector does not allocate while other threads wait to
        // record.
        out.reserve(kFailureTraceCapacity);
        exclusive lock;
        const unsigned long kept = std::min<unsigned long>(g_recorded, kFailureTraceCapacity);
        // With capacity N and N + 2 failures recorded, `kept` is N and the loop runs from sequence
        // 3 to N + 2; 1 and 2 have been overwritten.
        for (unsigned long s = g_recorded - kept + 1; s <= g_recorded; ++s) out.push_back(g_ring[s % kFailureTraceCapacity]);
        return out;
    } catch (...) {
        return {};
    }
}

void clear_failure_trace() noexcept {
    exclusive lock;
    // The old entries stay in the ring, but a count of 0 hides them from both readers.
    g_recorded = 0;
}

unsigned copy_failure_trace(failure_record* out, unsigned capacity) noexcept {
    if (!out) return 0;
    exclusive lock;
    // A small `capacity` drops the oldest records: with 10 kept in the ring and room for 4,
    // sequences 7 to 10 are written.
    const unsigned long kept = std::min<unsigned long>({g_recorded, kFailureTraceCapacity, capacity});
    unsigned n = 0;
    for (unsigned long s = g_recorded - kept + 1; s <= g_recorded; ++s, ++n) {
        const failure_entry& e = g_ring[s % kFailureTraceCapacity];
        failure_record& r = out[n];
        r.sequence = e.sequence;
        r.hr = e.hr;
        r.line = e.line;
        copy_text(r.label, sizeof r.label, e.label);
        copy_text(r.file, sizeof r.file, base_name(e.file));
        copy_text(r.function, sizeof r.function, e.function);
    }
    return n;
}

}  // namespace com
