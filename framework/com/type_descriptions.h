// Owners of the descriptions an ITypeInfo lends out (TYPEATTR, FUNCDESC, VARDESC): each keeps the
// type information alive and hands the description back on every path.
#pragma once
#include <windows.h>
#include <oaidl.h>

#include <utility>

#include "com_ptr.h"
#include "hresult.h"

namespace com {

// Pairs a description with the ITypeInfo that lent it, since only that object can take it back.
// Release is the matching ITypeInfo method, fixed at compile time, so a FUNCDESC cannot go to
// ReleaseVarDesc.
template <class Desc, void (STDMETHODCALLTYPE ITypeInfo::*Release)(Desc*)>
class description_owner {
public:
    description_owner() noexcept = default;
    description_owner(description_owner&& o) noexcept
        : info_(std::move(o.info_)), desc_(std::exchange(o.desc_, nullptr)) {}
    description_owner& operator=(description_owner&& o) noexcept {
        // Without this check, a self-assignment would hand the description back and leave the
        // owner empty.
        if (this != &o) {
            reset();
            info_ = std::move(o.info_);
            desc_ = std::exchange(o.desc_, nullptr);
        }
        return *this;
    }
    ~description_owner() { reset(); }
    description_owner(const description_owner&) = delete;
    description_owner& operator=(const description_owner&) = delete;

    void reset() noexcept {
        // The description goes back before info_ is dropped, because the call is made through
        // info_. desc_ is nulled in the same step, so a second reset() does nothing.
        if (desc_) (info_.get()->*Release)(std::exchange(desc_, nullptr));
        info_.reset();
    }
    const Desc* get() const noexcept { return desc_; }
    const Desc* operator->() const noexcept { return desc_; }
    explicit operator bool() const noexcept { return desc_ != nullptr; }

protected:
    // Borrows through `borrow(Desc**)`; a failure leaves the owner empty.
    template <class Borrow>
    HRESULT borrow_from(ITypeInfo* info, Borrow&& borrow) noexcept {
        // Whatever was held goes back first, so one owner can be loaded repeatedly, and a null
        // `info` or a failed borrow leaves it empty.
        reset();
        if (!info) return E_POINTER;
        Desc* desc = nullptr;
        // Returns before either field is set, so the destructor has nothing to release after a
        // failure.
        RETURN_IF_FAILED(borrow(&desc));
        info_ = com_ptr<ITypeInfo>(info);
        desc_ = desc;
        return S_OK;
    }

private:
    com_ptr<ITypeInfo> info_;
    Desc* desc_ = nullptr;
};

// The description of entry `index` of a type's functions or variables.
template <class Desc, HRESULT (STDMETHODCALLTYPE ITypeInfo::*Get)(UINT, Desc**),
          void (STDMETHODCALLTYPE ITypeInfo::*Release)(Desc*)>
class indexed_description : public description_owner<Desc, Release> {
public:
    // `index` is a position from 0 to cFuncs - 1 or cVars - 1, not a DISPID.
    HRESULT load(ITypeInfo* info, UINT index) noexcept {
        return this->borrow_from(info, [&](Desc** out) { return (info->*Get)(index, out); });
    }
};

using func_desc = indexed_description<FUNCDESC, &ITypeInfo::GetFuncDesc, &ITypeInfo::ReleaseFuncDesc>;
using var_desc = indexed_description<VARDESC, &ITypeInfo::GetVarDesc, &ITypeInfo::ReleaseVarDesc>;

// A type has a single TYPEATTR, so load() takes no index.
class type_attr : public description_owner<TYPEATTR, &ITypeInfo::ReleaseTypeAttr> {
public:
    HRESULT load(ITypeInfo* info) noexcept {
        return borrow_from(info, [&](TYPEATTR** out) { return info->GetTypeAttr(out); });
    }
};

}  // namespace com
