// An owned BSTR: freed at the end of its scope.
#pragma once
#include <windows.h>
#include <oleauto.h>

#include <string>
#include <utility>

namespace hostcom {

class bstr {
public:
    bstr() = default;
    // A copy of `text`; empty (null) when it cannot be allocated: check with ok().
    explicit bstr(const std::wstring& text) : s_(SysAllocStringLen(text.data(), static_cast<UINT>(text.size()))) {}
    ~bstr() { SysFreeString(s_); }
    bstr(const bstr&) = delete;
    bstr& operator=(const bstr&) = delete;
    bstr(bstr&& other) noexcept : s_(std::exchange(other.s_, nullptr)) {}
    bstr& operator=(bstr&& other) noexcept {
        if (this != &other) {
            SysFreeString(s_);
            s_ = std::exchange(other.s_, nullptr);
        }
        return *this;
    }

    BSTR get() const { return s_; }
    bool ok() const { return s_ != nullptr; }
    BSTR* put() {
        SysFreeString(std::exchange(s_, nullptr));
        return &s_;
    }
    // For an in/out argument: the callee may free the text and put another in its place.
    BSTR* put_in_out() { return &s_; }
    [[nodiscard]] BSTR detach() { return std::exchange(s_, nullptr); }
    bool empty() const { return !s_ || !SysStringLen(s_); }
    std::wstring str() const { return text_of(s_); }

    // A BSTR's text; a null BSTR is the empty text.
    // A copy of `s`, its length kept; a null BSTR copies as the empty text. Null when out of memory.
    static bstr copy_of(BSTR s) {
        bstr out;
        out.s_ = SysAllocStringLen(s, SysStringLen(s));
        return out;
    }
    static std::wstring text_of(BSTR s) { return s ? std::wstring(s, SysStringLen(s)) : std::wstring(); }

private:
    BSTR s_ = nullptr;
};

// The three texts an IDispatch::Invoke exception hands back, freed at the end of the scope.
struct excepinfo : EXCEPINFO {
    excepinfo() : EXCEPINFO{} {}
    ~excepinfo() {
        SysFreeString(bstrSource);
        SysFreeString(bstrDescription);
        SysFreeString(bstrHelpFile);
    }
    excepinfo(const excepinfo&) = delete;
    excepinfo& operator=(const excepinfo&) = delete;
};

}  // namespace hostcom
