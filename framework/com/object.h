// The object template every COM class of the module derives from.
//
//   class CFoo : public com::object<CFoo, IFoo, ISupportErrorInfo> { ... };
//   const com::qi_entry CFoo::interface_map[] = {
//       com::entry<CFoo, IFoo>(), com::entry<CFoo, IFoo>(IID_IFooOld), ..., {} };
//
// QueryInterface walks the class's interface_map in order (the order is part of each class's
// contract); IUnknown is answered by the first entry, so identity holds. A map may end in
// com::chain<CFoo, Base>(Base::common_entries) to go on with a list written for a base class
// (own entries in front of a common list). Objects are
// zero-filled before construction, reference counts are plain (single-threaded apartment), and
// aggregation is supported through an inner non-delegating IUnknown. Each object holds a module
// lock for its lifetime unless the class declares lock_policy::while_shared (class objects and
// the singleton): those lock only while someone beside their owner holds a reference.
#pragma once
#include <windows.h>
#include <unknwn.h>

#include <cstring>
#include <new>

#include "com_module.h"
#include "com_ptr.h"
#include "hresult.h"

namespace com {

// An interface of a map, or (iid null, chained set) the jump into a base class's list: `cast`
// then turns the object into that base, and the walk goes on in `chained`. A null iid with no
// chained list ends the map.
struct qi_entry {
    const IID* iid;
    void* (*cast)(void* self);
    const qi_entry* chained = nullptr;
};

// The interface identity declared with the interface (widl headers and the host's headers carry
// it): query<I>() and entry<D, I>() need no IID argument.
template <class I>
constexpr const IID& uuid_of() noexcept {
    return __uuidof(I);
}

template <class D, class I>
void* cast_to(void* self) noexcept {
    return static_cast<I*>(static_cast<D*>(self));
}

template <class D, class B>
void* cast_to_base(void* self) noexcept {
    return static_cast<B*>(static_cast<D*>(self));
}

// `iid` answered by the object's I; for an interface answered under another IID than its own
// (older versions of a dual interface, IDispatch).
template <class D, class I>
constexpr qi_entry entry(const IID& iid) noexcept {
    return {&iid, &cast_to<D, I>};
}
template <class D, class I>
constexpr qi_entry entry() noexcept {
    return {&uuid_of<I>(), &cast_to<D, I>};
}
// Goes on with `list`, a map written for B (a base class of D): its entries cast from B.
template <class D, class B>
constexpr qi_entry chain(const qi_entry* list) noexcept {
    return {nullptr, &cast_to_base<D, B>, list};
}

// Walks a map with its chained lists; answers the interface pointer or null.
inline void* find_interface(const qi_entry* map, void* self, REFIID iid) noexcept {
    while (map) {
        const qi_entry* e = map;
        map = nullptr;
        for (; e->iid; ++e)
            if (*e->iid == iid) return e->cast(self);
        if (e->chained) {
            self = e->cast(self);
            map = e->chained;
        }
    }
    return nullptr;
}

enum class lock_policy { lifetime, while_shared };

inline void module_lock() noexcept {
    if (auto* m = com_module::current()) m->Lock();
}
inline void module_unlock() noexcept {
    if (auto* m = com_module::current()) m->Unlock();
}

template <class Derived>
constexpr lock_policy lock_policy_of() {
    if constexpr (requires { Derived::kLockPolicy; })
        return Derived::kLockPolicy;
    else
        return lock_policy::lifetime;
}

template <class Derived, class... Interfaces>
class object : public Interfaces... {
public:
    // IUnknown of every interface: delegates to the controlling object when aggregated.
    STDMETHOD(QueryInterface)(REFIID iid, void** out) noexcept override {
        return outer_ ? outer_->QueryInterface(iid, out) : internal_query(iid, out);
    }
    STDMETHOD_(ULONG, AddRef)() noexcept override { return outer_ ? outer_->AddRef() : internal_addref(); }
    STDMETHOD_(ULONG, Release)() noexcept override { return outer_ ? outer_->Release() : internal_release(); }

    // Creates an instance answering `iid`; with `outer`, an aggregated one (then only IUnknown
    // may be asked for, as COM requires).
    static HRESULT create_instance(IUnknown* outer, REFIID iid, void** out) noexcept {
        if (!out) return E_POINTER;
        *out = nullptr;
        if (outer && iid != IID_IUnknown) return CLASS_E_NOAGGREGATION;
        Derived* obj = nullptr;
        try {
            obj = new Derived;
        } catch (...) {
            return to_hresult();
        }
        obj->outer_ = outer;
        obj->refs_ = 1;  // held by this function until the query below
        obj->creating_ = true;
        HRESULT hr = obj->final_construct();
        if (SUCCEEDED(hr))
            hr = outer ? (*out = static_cast<IUnknown*>(&obj->inner_), obj->internal_addref(), S_OK)
                       : obj->internal_query(iid, out);
        obj->internal_release();
        if (SUCCEEDED(hr)) obj->creating_ = false;
        return hr;
    }

    // A new object held by `out` as its own class (not aggregated), for the module's own use.
    static HRESULT create_self(Derived** out) noexcept {
        if (!out) return E_POINTER;
        *out = nullptr;
        Derived* obj = nullptr;
        try {
            obj = new Derived;
        } catch (...) {
            return to_hresult();
        }
        obj->refs_ = 1;  // the caller's: for a while_shared class the caller is its owner
        obj->creating_ = true;
        HRESULT hr = obj->final_construct();
        if (FAILED(hr)) {
            obj->internal_release();
            return hr;
        }
        obj->creating_ = false;
        *out = obj;
        return S_OK;
    }

    // Zero-filled allocation: fields without an initialiser start at 0, null or false.
    static void* operator new(size_t size) {
        void* p = ::operator new(size);
        std::memset(p, 0, size);
        return p;
    }
    static void operator delete(void* p) noexcept { ::operator delete(p); }

    ULONG ref_count() const noexcept { return refs_; }

protected:
    object() noexcept {
        inner_.owner = this;
        if constexpr (lock_policy_of<Derived>() == lock_policy::lifetime) module_lock();
    }
    virtual ~object() {
        if constexpr (lock_policy_of<Derived>() == lock_policy::lifetime) module_unlock();
    }
    // Second construction phase; a failure destroys the object and fails the creation. A class
    // that needs one declares its own, public.
    HRESULT final_construct() noexcept { return S_OK; }

    IUnknown* controlling_unknown() noexcept { return outer_ ? outer_ : static_cast<IUnknown*>(&inner_); }

    HRESULT internal_query(REFIID iid, void** out) noexcept {
        if (!out) return E_POINTER;
        *out = nullptr;
        const qi_entry* map = Derived::interface_map;
        if (iid == IID_IUnknown)
            *out = outer_ ? static_cast<void*>(&inner_) : map[0].cast(static_cast<Derived*>(this));
        else
            *out = find_interface(map, static_cast<Derived*>(this), iid);
        if (!*out) return E_NOINTERFACE;
        static_cast<IUnknown*>(*out)->AddRef();
        return S_OK;
    }
    ULONG internal_addref() noexcept {
        ULONG n = ++refs_;
        if constexpr (lock_policy_of<Derived>() == lock_policy::while_shared)
            if (n == 2 && !creating_) module_lock();
        return n;
    }
    ULONG internal_release() noexcept {
        ULONG n = --refs_;
        if constexpr (lock_policy_of<Derived>() == lock_policy::while_shared)
            if (n == 1 && !creating_) module_unlock();
        if (n == 0) delete this;
        return n;
    }

private:
    // The non-delegating IUnknown handed to the controlling object when aggregated.
    struct inner_unknown final : IUnknown {
        object* owner;
        STDMETHOD(QueryInterface)(REFIID iid, void** out) noexcept override {
            if (!out) return E_POINTER;
            if (iid == IID_IUnknown) {
                *out = this;
                AddRef();
                return S_OK;
            }
            return owner->internal_query(iid, out);
        }
        STDMETHOD_(ULONG, AddRef)() noexcept override { return owner->internal_addref(); }
        STDMETHOD_(ULONG, Release)() noexcept override { return owner->internal_release(); }
    };

    inner_unknown inner_;
    IUnknown* outer_ = nullptr;
    ULONG refs_ = 0;
    bool creating_ = false;  // the creator's own reference is not a sharer's
};

// Creates an object of the module's own class T and holds it; throws hr_error on failure.
template <class T>
com_ptr<T> make_self() {
    T* raw = nullptr;
    throw_if_failed(T::create_self(&raw));
    com_ptr<T> held;
    held.attach(raw);
    return held;
}

}  // namespace com
