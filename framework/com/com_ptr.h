// Owning smart pointer for COM interfaces. put() releases what is held before handing out its
// address, so an out-parameter variable can be reused without a leak; query<I>() throws hr_error,
// try_query<I>() answers an empty pointer.
#pragma once
#include <windows.h>
#include <unknwn.h>

#include <utility>

#include "hresult.h"

namespace com {

template <class T>
class com_ptr {
public:
    com_ptr() noexcept = default;
    com_ptr(std::nullptr_t) noexcept {}
    explicit com_ptr(T* p) noexcept : p_(p) { if (p_) p_->AddRef(); }
    com_ptr(const com_ptr& o) noexcept : p_(o.p_) { if (p_) p_->AddRef(); }
    com_ptr(com_ptr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    ~com_ptr() { reset(); }

    com_ptr& operator=(const com_ptr& o) noexcept {
        com_ptr(o).swap(*this);
        return *this;
    }
    com_ptr& operator=(com_ptr&& o) noexcept {
        com_ptr(std::move(o)).swap(*this);
        return *this;
    }
    com_ptr& operator=(std::nullptr_t) noexcept {
        reset();
        return *this;
    }

    T* get() const noexcept { return p_; }
    T* operator->() const noexcept { return p_; }
    explicit operator bool() const noexcept { return p_ != nullptr; }

    T** put() noexcept {
        reset();
        return &p_;
    }
    void** put_void() noexcept { return reinterpret_cast<void**>(put()); }
    void attach(T* p) noexcept {
        reset();
        p_ = p;
    }
    [[nodiscard]] T* detach() noexcept { return std::exchange(p_, nullptr); }
    void reset() noexcept {
        if (T* p = std::exchange(p_, nullptr)) p->Release();
    }
    void swap(com_ptr& o) noexcept { std::swap(p_, o.p_); }

    // Hands out a new reference; a null destination answers E_POINTER.
    HRESULT copy_to(T** out) const noexcept {
        if (!out) return E_POINTER;
        *out = p_;
        if (p_) p_->AddRef();
        return S_OK;
    }

    // The interface's own identity (see uuid_of in object.h: __uuidof of the declaration).
    template <class U>
    com_ptr<U> try_query() const noexcept {
        return try_query<U>(__uuidof(U));
    }
    template <class U>
    com_ptr<U> query() const {
        return query<U>(__uuidof(U));
    }

    // The raw form, for an interface answered under another IID than its own.
    template <class U>
    com_ptr<U> try_query(REFIID iid) const noexcept {
        com_ptr<U> out;
        if (p_) p_->QueryInterface(iid, out.put_void());
        return out;
    }
    template <class U>
    com_ptr<U> query(REFIID iid) const {
        if (!p_) throw hr_error(E_POINTER);
        com_ptr<U> out;
        throw_if_failed(p_->QueryInterface(iid, out.put_void()));
        return out;
    }

private:
    T* p_ = nullptr;
};

}  // namespace com
