// The one error boundary of the module. Inner code throws hr_error (or lets bad_alloc escape);
// every COM method and export runs its body through guard(), which turns whatever was thrown
// into an HRESULT. No exception crosses a COM method.
#pragma once
#include <windows.h>

#include <exception>
#include <new>
#include <type_traits>

namespace com {

class hr_error : public std::exception {
public:
    explicit hr_error(HRESULT hr) noexcept : hr_(hr) {}
    HRESULT code() const noexcept { return hr_; }
    const char* what() const noexcept override { return "HRESULT failure"; }

private:
    HRESULT hr_;
};

template <class T>
inline void throw_if_failed(T hr) {
    static_assert(std::is_same_v<T, HRESULT>, "throw_if_failed takes an HRESULT");
    if (FAILED(hr)) throw hr_error(hr);
}

// Maps the exception in flight to an HRESULT; call only from inside a catch handler.
HRESULT to_hresult() noexcept;

template <class F>
HRESULT guard(F&& body) noexcept {
    try {
        return body();
    } catch (...) {
        return to_hresult();
    }
}

}  // namespace com

#define RETURN_IF_FAILED(expr)                                                        \
    do {                                                                              \
        const HRESULT hr_checked_ = (expr);                                           \
        static_assert(std::is_same_v<std::decay_t<decltype(expr)>, HRESULT>,          \
                      "RETURN_IF_FAILED takes an HRESULT");                           \
        if (FAILED(hr_checked_)) return hr_checked_;                                  \
    } while (0)

#define RETURN_HR_IF(hr, condition)     \
    do {                                \
        if (condition) return (hr);     \
    } while (0)

#define RETURN_IF_NULL_OUT(p)               \
    do {                                    \
        if (!(p)) return E_POINTER;         \
    } while (0)
