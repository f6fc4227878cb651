// The type information of one library's type library (the one in the library's own file), by
// interface, loaded on first use and kept for the life of the process.
#pragma once
#include <windows.h>
#include <oleauto.h>

#include <cstring>
#include <map>
#include <mutex>
#include <string>

#include "ref.h"

namespace hostcom {

class type_info_cache {
public:
    // `module_path` is asked for the file only when the library is not loaded yet.
    template <class PathFn>
    HRESULT get(PathFn&& module_path, REFIID iid, ITypeInfo** out) noexcept {
        if (!out) return E_POINTER;
        *out = nullptr;
        try {
            std::lock_guard<std::mutex> guard(mutex_);
            auto it = infos_.find(iid);
            if (it == infos_.end()) {
                if (!lib_) {
                    HRESULT hr = LoadTypeLibEx(module_path().c_str(), REGKIND_NONE, lib_.put());
                    if (FAILED(hr)) return hr;
                }
                ref<ITypeInfo> info;
                HRESULT hr = lib_->GetTypeInfoOfGuid(iid, info.put());
                if (FAILED(hr)) return hr;
                it = infos_.emplace(iid, info.get()).first;
                (void)info.detach();  // kept for the life of the process
            }
            *out = it->second;
            (*out)->AddRef();
            return S_OK;
        } catch (...) {
            return E_OUTOFMEMORY;
        }
    }

private:
    struct guid_less {
        bool operator()(const GUID& a, const GUID& b) const { return std::memcmp(&a, &b, sizeof(GUID)) < 0; }
    };
    std::mutex mutex_;
    ref<ITypeLib> lib_;
    std::map<GUID, ITypeInfo*, guid_less> infos_;
};

}  // namespace hostcom
