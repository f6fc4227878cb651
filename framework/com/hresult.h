// The one error boundary of the module. Inner code throws hr_error (or lets bad_alloc escape);
// every COM method and export runs its body through guard() (or guard_or() where the answer is
// no HRESULT), which turns whatever was thrown into an HRESULT and records it in the failure
// trace. No exception crosses a COM method or an export.
//
// guard() also keeps the thread's error info (IErrorInfo) true to the call: the outermost
// guard of a thread clears it on entry and on a success, so no earlier failure's description
// survives; a failure leaves one behind, the description thrown with it (hr_error's), else what
// the body set itself, else a plain description of the HRESULT.
#pragma once
#include <windows.h>

#include <exception>
#include <memory>
#include <new>
#include <source_location>
#include <string>
#include <type_traits>

#include "error_info.h"
#include "failure_trace.h"

namespace com {

class hr_error : public std::exception {
public:
    explicit hr_error(HRESULT hr, std::source_location where = std::source_location::current()) noexcept
        : hr_(hr), where_(where) {}
    // A failure with the description a caller sees as its error info.
    hr_error(HRESULT hr, std::wstring description, std::source_location where = std::source_location::current())
        : hr_error(hr, std::move(description), error_origin{}, where) {}
    hr_error(HRESULT hr, std::wstring description, error_origin origin,
             std::source_location where = std::source_location::current())
        : hr_(hr), where_(where), told_(std::make_shared<const told>(told{std::move(description), origin})) {}
    HRESULT code() const noexcept { return hr_; }
    // Null when the failure was thrown without one.
    const wchar_t* description() const noexcept { return told_ ? told_->description.c_str() : nullptr; }
    error_origin origin() const noexcept { return told_ ? told_->origin : error_origin{}; }
    // Where it was thrown.
    const std::source_location& where() const noexcept { return where_; }
    const char* what() const noexcept override { return "HRESULT failure"; }

private:
    struct told {
        std::wstring description;
        error_origin origin;
    };
    HRESULT hr_;
    std::source_location where_;
    std::shared_ptr<const told> told_;  // shared: copying an exception cannot throw
};

template <class T>
inline void throw_if_failed(T hr, std::source_location where = std::source_location::current()) {
    static_assert(std::is_same_v<T, HRESULT>, "throw_if_failed takes an HRESULT");
    if (FAILED(hr)) throw hr_error(hr, where);
}

// Maps the exception in flight to an HRESULT and records it (an hr_error where it was thrown,
// anything else at `where`); call only from inside a catch handler.
HRESULT to_hresult(const std::source_location& where = std::source_location::current()) noexcept;

// One guard() on a thread's stack: the outermost clears the error info on entry and on a
// success, and describes a failure that has no description yet on the way out.
class boundary_call {
public:
    boundary_call() noexcept;
    ~boundary_call();
    boundary_call(const boundary_call&) = delete;
    boundary_call& operator=(const boundary_call&) = delete;

    // Answers `hr`. A failure sets the error info `description` names (at any depth) or, at the
    // outermost guard, one of the HRESULT when the body left none; a success there clears it.
    HRESULT leave(HRESULT hr, const wchar_t* description = nullptr, error_origin origin = {}) noexcept;
    // Maps the exception in flight (as to_hresult) and describes it; only inside a catch handler.
    HRESULT leave_thrown(const std::source_location& where) noexcept;

private:
    unsigned* depth_;
    bool outermost_;
};

template <class F>
HRESULT guard(F&& body, const std::source_location& where = std::source_location::current()) noexcept {
    boundary_call call;
    try {
        return call.leave(body());
    } catch (...) {
        return call.leave_thrown(where);
    }
}

// The boundary for answers that are no HRESULT, and for work that runs inside another call and
// must leave the thread's error info alone (module locks taken and freed by a Release):
// whatever is thrown is recorded and `failure` answered.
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
