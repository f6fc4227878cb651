// The one error boundary of the module. Inner code throws hr_error (or lets bad_alloc escape);
// every COM method and export runs its body through guard() (or guard_or() where the answer is
// no HRESULT), which turns whatever was thrown into an HRESULT and records it in the failure
// trace. No exception crosses a COM method or an export.
#pragma once
#include <windows.h>

#include <exception>
#include <new>
#include <source_location>
#include <type_traits>

#include "failure_trace.h"

namespace com {

class hr_error : public std::exception {
public:
    explicit hr_error(HRESULT hr, std::source_location where = std::source_location::current()) noexcept
        : hr_(hr), where_(where) {}
    HRESULT code() const noexcept { return hr_; }
    // Where it was thrown.
    const std::source_location& where() const noexcept { return where_; }
    const char* what() const noexcept override { return "HRESULT failure"; }

private:
    HRESULT hr_;
    std::source_location where_;
};

template <class T>
inline void throw_if_failed(T hr, std::source_location where = std::source_location::current()) {
    static_assert(std::is_same_v<T, HRESULT>, "throw_if_failed takes an HRESULT");
    if (FAILED(hr)) throw hr_error(hr, where);
}

// Maps the exception in flight to an HRESULT and records it (an hr_error where it was thrown,
// anything else at `where`); call only from inside a catch handler.
HRESULT to_hresult(const std::source_location& where = std::source_location::current()) noexcept;

template <class F>
HRESULT guard(F&& body, const std::source_location& where = std::source_location::current()) noexcept {
    try {
        return body();
    } catch (...) {
        return to_hresult(where);
    }
}

// The boundary for answers that are no HRESULT: whatever is thrown is recorded and `failure`
// answered.
template <class R, class F>
R guard_or(R failure, F&& body, const std::source_location& where = std::source_location::current()) noexcept {
    try {
        return body();
    } catch (...) {
        to_hresult(where);
        return failure;
    }
}

}  // namespace com

#define RETURN_IF_FAILED(expr)                                                        \
    do {                                                                              \
        const HRESULT hr_checked_ = (expr);                                           \
        static_assert(std::is_same_v<std::decay_t<decltype(expr)>, HRESULT>,          \
                      "RETURN_IF_FAILED takes an HRESULT");                           \
        if (FAILED(hr_checked_)) {                                                    \
            ::com::record_failure(hr_checked_, "return", std::source_location::current()); \
            return hr_checked_;                                                       \
        }                                                                             \
    } while (0)

#define RETURN_HR_IF(hr, condition)                                                    \
    do {                                                                               \
        if (condition) {                                                               \
            const HRESULT hr_returned_ = (hr);                                         \
            if (FAILED(hr_returned_))                                                  \
                ::com::record_failure(hr_returned_, "return", std::source_location::current()); \
            return hr_returned_;                                                       \
        }                                                                              \
    } while (0)

#define RETURN_IF_NULL_OUT(p)                                                          \
    do {                                                                               \
        if (!(p)) {                                                                    \
            ::com::record_failure(E_POINTER, "null out", std::source_location::current()); \
            return E_POINTER;                                                          \
        }                                                                              \
    } while (0)
