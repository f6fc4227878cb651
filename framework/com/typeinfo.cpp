#include "typeinfo.h"

#include <cstring>
#include <map>

#include "com_module.h"
#include "com_ptr.h"

namespace com {
namespace {

constexpr LCID kLibraryLocale = 0x0409;

struct entry_key {
    GUID iid;
    typelib_source source;
    bool operator<(const entry_key& o) const {
        int c = std::memcmp(&iid, &o.iid, sizeof(GUID));
        return c != 0 ? c < 0 : source < o.source;
    }
};

std::map<entry_key, ITypeInfo*>& cache() {
    static auto* entries = new std::map<entry_key, ITypeInfo*>;  // outlives static destruction order
    return *entries;
}

HRESULT load_library(REFGUID libid, typelib_source source, LCID lcid, ITypeLib** lib) {
    if (source == typelib_source::registration) {
        // The library is registered for its own locale only; the default locales do not resolve
        // to it everywhere.
        HRESULT hr = LoadRegTypeLib(libid, 1, 0, lcid, lib);
        return FAILED(hr) && lcid != kLibraryLocale ? LoadRegTypeLib(libid, 1, 0, kLibraryLocale, lib) : hr;
    }
    com_module* module = com_module::current();
    if (!module) return E_UNEXPECTED;
    std::wstring path = module_file_path(module->instance());
    if (path.empty()) return HRESULT_FROM_WIN32(GetLastError());
    return LoadTypeLibEx(path.c_str(), REGKIND_NONE, lib);
}

}  // namespace

HRESULT get_typeinfo(REFGUID libid, REFIID iid, typelib_source source, LCID lcid, ITypeInfo** out) noexcept {
    if (!out) return E_POINTER;
    *out = nullptr;
    com_module* module = com_module::current();
    if (!module || !module->section_ok()) return E_UNEXPECTED;
    module_section_lock lock(module->lock_section());
    return guard([&]() -> HRESULT {
            auto& entries = cache();
            const entry_key key{iid, source};
            auto it = entries.find(key);
            if (it == entries.end()) {
                com_ptr<ITypeLib> lib;
                RETURN_IF_FAILED(load_library(libid, source, lcid, lib.put()));
                ITypeInfo* info = nullptr;
                RETURN_IF_FAILED(lib->GetTypeInfoOfGuid(iid, &info));
                it = entries.emplace(key, info).first;
            }
            *out = it->second;
            (*out)->AddRef();
            return S_OK;
        });
}

void release_typeinfo_cache() noexcept {
    auto& entries = cache();
    for (auto& [key, info] : entries) info->Release();
    entries.clear();
}

}  // namespace com
