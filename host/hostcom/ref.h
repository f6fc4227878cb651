// An owning interface pointer: released at the end of its scope. put() releases what is held
// before handing out its address, so one variable can take several out-parameters in turn.
#pragma once
#include <windows.h>
#include <unknwn.h>

#include <utility>

namespace hostcom {

template <class I>
class ref {
public:
    ref() = default;
    // Takes a new reference to `p`.
    explicit ref(I* p) : p_(p) {
        if (p_) p_->AddRef();
    }
    ~ref() { reset(); }
    ref(const ref&) = delete;
    ref& operator=(const ref&) = delete;
    ref(ref&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
    ref& operator=(ref&& other) noexcept {
        if (this != &other) attach(std::exchange(other.p_, nullptr));
        return *this;
    }

    I* get() const { return p_; }
    I* operator->() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }
    I** put() {
        reset();
        return &p_;
    }
    void** put_void() { return reinterpret_cast<void**>(put()); }
    // Takes over a reference the caller already holds.
    void attach(I* p) {
        reset();
        p_ = p;
    }
    [[nodiscard]] I* detach() { return std::exchange(p_, nullptr); }
    void reset() {
        if (I* p = std::exchange(p_, nullptr)) p->Release();
    }

    // The interface U under its own IID; empty when the object does not answer it.
    template <class U>
    ref<U> query() const {
        return query<U>(__uuidof(U));
    }
    // For an interface asked under another IID than its declaration's.
    template <class U>
    ref<U> query(REFIID iid) const {
        ref<U> out;
        if (p_) p_->QueryInterface(iid, out.put_void());
        return out;
    }

private:
    I* p_ = nullptr;
};

// `from` asked for I; empty when `from` is null or does not answer it.
template <class I>
ref<I> query(IUnknown* from) {
    ref<I> out;
    if (from) from->QueryInterface(__uuidof(I), out.put_void());
    return out;
}

}  // namespace hostcom
