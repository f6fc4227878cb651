// A part of an object: interfaces implemented by a member rather than by the object itself
// (connection points, the inner part of a tool). The part has no reference count of its own:
// AddRef and Release go to the owner, so the part lives exactly as long as the object. Its
// QueryInterface answers its own map (IUnknown from the first entry: a part has an identity of
// its own, as a connection point must) and, when the class says so, passes other requests to
// the owner.
//
//   class my_part : public com::part<my_part, IFoo> { static const com::qi_entry interface_map[]; };
#pragma once
#include <windows.h>
#include <unknwn.h>

#include "object.h"

namespace com {

enum class part_query { own_only, then_owner };

template <class Derived, part_query Query, class... Interfaces>
class part : public Interfaces... {
public:
    STDMETHOD(QueryInterface)(REFIID iid, void** out) noexcept override {
        if (!out) return E_POINTER;
        *out = nullptr;
        const qi_entry* map = Derived::interface_map;
        void* self = static_cast<Derived*>(this);
        *out = iid == IID_IUnknown ? map[0].cast(self) : find_interface(map, self, iid);
        if (*out) {
            static_cast<IUnknown*>(*out)->AddRef();
            return S_OK;
        }
        if constexpr (Query == part_query::then_owner) return owner_->QueryInterface(iid, out);
        return E_NOINTERFACE;
    }
    STDMETHOD_(ULONG, AddRef)() noexcept override { return owner_->AddRef(); }
    STDMETHOD_(ULONG, Release)() noexcept override { return owner_->Release(); }

    IUnknown* owner() const noexcept { return owner_; }

protected:
    // `owner` is the object's controlling IUnknown; the part holds no reference to it (no cycle).
    explicit part(IUnknown* owner) noexcept : owner_(owner) {}
    part(const part&) = delete;
    part& operator=(const part&) = delete;

private:
    IUnknown* owner_;
};

}  // namespace com
