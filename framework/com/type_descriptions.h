// Owners of the descriptions an ITypeInfo lends out (TYPEATTR, FUNCDESC, VARDESC): each keeps the
// type information alive and hands the description back on every path.
#pragma once
#include <windows.h>
#include <oaidl.h>

#include <utility>

#include "com_ptr.h"
#include "hresult.h"

namespace com {

template <class Desc, HRESULT (STDMETHODCALLTYPE ITypeInfo::*Get)(UINT, Desc**),
          void (STDMETHODCALLTYPE ITypeInfo::*Release)(Desc*)>
class indexed_description {
public:
    indexed_description() noexcept = default;
    indexed_description(indexed_description&& o) noexcept : info_(std::move(o.info_)), desc_(std::exchange(o.desc_, nullptr)) {}
    indexed_description& operator=(indexed_description&& o) noexcept {
        if (this != &o) {
            reset();
            info_ = std::move(o.info_);
            desc_ = std::exchange(o.desc_, nullptr);
        }
        return *this;
    }
    ~indexed_description() { reset(); }
    indexed_description(const indexed_description&) = delete;
    indexed_description& operator=(const indexed_description&) = delete;

    // The description of entry `index` of `info`; a failure leaves the owner empty.
    HRESULT load(ITypeInfo* info, UINT index) noexcept {
        reset();
        if (!info) return E_POINTER;
        Desc* desc = nullptr;
        RETURN_IF_FAILED((info->*Get)(index, &desc));
        info_ = com_ptr<ITypeInfo>(info);
        desc_ = desc;
        return S_OK;
    }
    void reset() noexcept {
        if (desc_) (info_.get()->*Release)(std::exchange(desc_, nullptr));
        info_.reset();
    }
    const Desc* get() const noexcept { return desc_; }
    const Desc* operator->() const noexcept { return desc_; }
    explicit operator bool() const noexcept { return desc_ != nullptr; }

private:
    com_ptr<ITypeInfo> info_;
    Desc* desc_ = nullptr;
};

using func_desc = indexed_description<FUNCDESC, &ITypeInfo::GetFuncDesc, &ITypeInfo::ReleaseFuncDesc>;
using var_desc = indexed_description<VARDESC, &ITypeInfo::GetVarDesc, &ITypeInfo::ReleaseVarDesc>;

class type_attr {
public:
    type_attr() noexcept = default;
    type_attr(type_attr&& o) noexcept : info_(std::move(o.info_)), attr_(std::exchange(o.attr_, nullptr)) {}
    type_attr& operator=(type_attr&& o) noexcept {
        if (this != &o) {
            reset();
            info_ = std::move(o.info_);
            attr_ = std::exchange(o.attr_, nullptr);
        }
        return *this;
    }
    ~type_attr() { reset(); }
    type_attr(const type_attr&) = delete;
    type_attr& operator=(const type_attr&) = delete;

    HRESULT load(ITypeInfo* info) noexcept {
        reset();
        if (!info) return E_POINTER;
        TYPEATTR* attr = nullptr;
        RETURN_IF_FAILED(info->GetTypeAttr(&attr));
        info_ = com_ptr<ITypeInfo>(info);
        attr_ = attr;
        return S_OK;
    }
    void reset() noexcept {
        if (attr_) info_->ReleaseTypeAttr(std::exchange(attr_, nullptr));
        info_.reset();
    }
    const TYPEATTR* get() const noexcept { return attr_; }
    const TYPEATTR* operator->() const noexcept { return attr_; }
    explicit operator bool() const noexcept { return attr_ != nullptr; }

private:
    com_ptr<ITypeInfo> info_;
    TYPEATTR* attr_ = nullptr;
};

}  // namespace com
