#include "typeinfo.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>

#include "com_module.h"
#include "com_ptr.h"
#include "owners.h"
#include "type_descriptions.h"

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

struct entry {
    ITypeInfo* info = nullptr;
    std::unique_ptr<member_table> members;  // made at the first call that needs it
};

std::map<entry_key, entry>& cache() {
    static auto* entries = new std::map<entry_key, entry>;  // outlives static destruction order
    return *entries;
}

// The slots set from the cache, cleared with it.
std::vector<member_slot*>& slots() {
    static auto* set = new std::vector<member_slot*>;  // outlives static destruction order
    return *set;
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
    return load_typelib_file(path, lib);
}

// The cached entry of `iid`, loading its type information when it is not there yet. Called
// under the module's critical section.
HRESULT find_entry(REFGUID libid, REFIID iid, typelib_source source, LCID lcid, entry*& out) {
    auto& entries = cache();
    const entry_key key{iid, source};
    auto it = entries.find(key);
    if (it == entries.end()) {
        com_ptr<ITypeLib> lib;
        RETURN_IF_FAILED(load_library(libid, source, lcid, lib.put()));
        ITypeInfo* info = nullptr;
        RETURN_IF_FAILED(lib->GetTypeInfoOfGuid(iid, &info));
        it = entries.emplace(key, entry{info, nullptr}).first;
    }
    out = &it->second;
    return S_OK;
}

// Member names compare as COM compares them for ASCII names; others are left to the type
// information.
bool upper_ascii(const wchar_t* name, std::wstring& out) {
    out.clear();
    for (const wchar_t* c = name; *c; ++c) {
        if (*c > 0x7F) return false;
        out.push_back(*c >= L'a' && *c <= L'z' ? static_cast<wchar_t>(*c - L'a' + L'A') : *c);
    }
    return !out.empty();
}

int compare_upper(const std::wstring& upper, const wchar_t* name) noexcept {
    size_t i = 0;
    for (; i < upper.size() && name[i]; ++i) {
        wchar_t c = name[i];
        if (c >= L'a' && c <= L'z') c = static_cast<wchar_t>(c - L'a' + L'A');
        if (upper[i] != c) return upper[i] < c ? -1 : 1;
    }
    if (i < upper.size()) return 1;
    return name[i] ? -1 : 0;
}

bool is_base_of_automation(ITypeInfo* info) {
    type_attr attr;
    if (FAILED(attr.load(info))) return true;
    return attr->guid == IID_IDispatch || attr->guid == IID_IUnknown;
}

// The automation type a parameter's description comes down to, through named types (which
// may live in another library); VT_EMPTY for anything else.
VARTYPE plain_type(ITypeInfo* info, const TYPEDESC& desc, int depth = 0) {
    if (depth > 8) return VT_EMPTY;
    switch (desc.vt) {
    case VT_I2: case VT_I4: case VT_R4: case VT_R8: case VT_BOOL: case VT_BSTR: case VT_VARIANT:
    case VT_UI1: case VT_UI2: case VT_UI4: case VT_I1: case VT_CY: case VT_DATE: case VT_ERROR:
    case VT_I8: case VT_UI8: case VT_DISPATCH: case VT_UNKNOWN:
        return desc.vt;
    case VT_PTR: {
        // A pointer to an interface that automation calls through IDispatch.
        if (desc.lptdesc->vt != VT_USERDEFINED) return VT_EMPTY;
        com_ptr<ITypeInfo> named;
        if (FAILED(info->GetRefTypeInfo(desc.lptdesc->hreftype, named.put()))) return VT_EMPTY;
        type_attr attr;
        if (FAILED(attr.load(named.get()))) return VT_EMPTY;
        const bool dispatchable = attr->typekind == TKIND_DISPATCH ||
                                  (attr->typekind == TKIND_INTERFACE && (attr->wTypeFlags & TYPEFLAG_FDUAL));
        return dispatchable ? VT_DISPATCH : VT_EMPTY;
    }
    case VT_INT: return VT_I4;
    case VT_UINT: return VT_UI4;
    case VT_USERDEFINED: {
        com_ptr<ITypeInfo> named;
        if (FAILED(info->GetRefTypeInfo(desc.hreftype, named.put()))) return VT_EMPTY;
        type_attr attr;
        if (FAILED(attr.load(named.get())) || attr->typekind != TKIND_ALIAS) return VT_EMPTY;
        return plain_type(named.get(), attr->tdescAlias, depth + 1);
    }
    default: return VT_EMPTY;
    }
}

// A get whose one parameter is the [out, retval] pointer to a plain value.
member_table::direct_get direct_get_of(ITypeInfo* info, const FUNCDESC& desc) {
    member_table::direct_get none{0, VT_EMPTY};
    if (desc.invkind != INVOKE_PROPERTYGET || desc.funckind != FUNC_PUREVIRTUAL || desc.callconv != CC_STDCALL ||
        desc.cParams != 1 || desc.cParamsOpt != 0 || desc.elemdescFunc.tdesc.vt != VT_HRESULT)
        return none;
    const ELEMDESC& param = desc.lprgelemdescParam[0];
    const USHORT flags = param.paramdesc.wParamFlags;
    if (!(flags & PARAMFLAG_FRETVAL) || !(flags & PARAMFLAG_FOUT) || param.tdesc.vt != VT_PTR) return none;
    const VARTYPE vt = plain_type(info, *param.tdesc.lptdesc);
    if (vt == VT_EMPTY) return none;
    return {desc.oVft, vt};
}

// The arguments a caller passes: every parameter but the [out, retval] value and an [lcid]
// one, which the type information fills itself; any number for a vararg list.
int max_args_of(const FUNCDESC& desc) {
    if (desc.cParamsOpt == -1) return -1;
    int args = 0;
    for (SHORT i = 0; i < desc.cParams; ++i)
        if (!(desc.lprgelemdescParam[i].paramdesc.wParamFlags & (PARAMFLAG_FRETVAL | PARAMFLAG_FLCID))) ++args;
    return args;
}

}  // namespace

HRESULT member_table::build(ITypeInfo* dispatch) noexcept {
    dispatch_ = com_ptr<ITypeInfo>(dispatch);
    HRESULT hr = guard([&] { return read_chain(dispatch); });
    if (FAILED(hr)) {
        interfaces_.clear();
        members_.clear();
        names_.clear();
    }
    return hr;
}

HRESULT member_table::read_chain(ITypeInfo* dispatch) {
    // A dual interface's dispatch type information hands calls to its interface form, which
    // searches its own members and then those of the interface it derives from.
    com_ptr<ITypeInfo> current;
    HREFTYPE ref = 0;
    RETURN_IF_FAILED(dispatch->GetRefTypeOfImplType(static_cast<UINT>(-1), &ref));
    RETURN_IF_FAILED(dispatch->GetRefTypeInfo(ref, current.put()));
    while (current && !is_base_of_automation(current.get())) {
        RETURN_IF_FAILED(add_interface(current.get()));
        type_attr attr;
        RETURN_IF_FAILED(attr.load(current.get()));
        const bool derives = attr->cImplTypes > 0;
        attr.reset();
        com_ptr<ITypeInfo> base;
        if (derives) {
            RETURN_IF_FAILED(current->GetRefTypeOfImplType(0, &ref));
            RETURN_IF_FAILED(current->GetRefTypeInfo(ref, base.put()));
        }
        current = std::move(base);
    }
    // By DISPID for the lookup; members of one DISPID keep their search order.
    std::stable_sort(members_.begin(), members_.end(), [](const member& a, const member& b) { return a.id < b.id; });
    std::sort(names_.begin(), names_.end(), [](const name& a, const name& b) { return a.upper < b.upper; });
    // A name declared with different DISPIDs on two levels is left to the type information.
    std::vector<name> unique;
    for (size_t i = 0; i < names_.size();) {
        size_t j = i + 1;
        bool same = true;
        for (; j < names_.size() && names_[j].upper == names_[i].upper; ++j) same = same && names_[j].id == names_[i].id;
        if (same) unique.push_back(std::move(names_[i]));
        i = j;
    }
    names_ = std::move(unique);
    return S_OK;
}

HRESULT member_table::add_interface(ITypeInfo* info) {
    type_attr attr;
    RETURN_IF_FAILED(attr.load(info));
    const WORD funcs = attr->cFuncs;
    const bool restricted = (attr->wTypeFlags & TYPEFLAG_FRESTRICTED) != 0;
    attr.reset();
    if (restricted) return E_FAIL;  // the type information answers for such a chain itself
    interfaces_.emplace_back(info);
    for (WORD i = 0; i < funcs; ++i) {
        func_desc desc;
        RETURN_IF_FAILED(desc.load(info, i));
        const DISPID id = desc->memid;
        const INVOKEKIND kind = desc->invkind;
        const bool hidden_from_calls = (desc->wFuncFlags & FUNCFLAG_FRESTRICTED) != 0;
        const direct_get get = direct_get_of(info, *desc.get());
        const int max_args = max_args_of(*desc.get());
        desc.reset();
        if (hidden_from_calls) continue;
        members_.push_back({id, kind, info, get, max_args});
        unique_bstr member_name;
        UINT count = 0;
        if (SUCCEEDED(info->GetNames(id, member_name.put(), 1, &count)) && count == 1 && member_name) {
            name entry{{}, id};
            if (upper_ascii(member_name.get(), entry.upper)) names_.push_back(std::move(entry));
        }
    }
    return S_OK;
}

bool member_table::find_name(const wchar_t* name_text, DISPID& id) const noexcept {
    if (!name_text) return false;
    auto it = std::lower_bound(names_.begin(), names_.end(), name_text,
                               [](const name& n, const wchar_t* text) { return compare_upper(n.upper, text) < 0; });
    if (it == names_.end() || compare_upper(it->upper, name_text) != 0) return false;
    id = it->id;
    return true;
}

const member_table::member* member_table::reached(DISPID id, WORD flags) const noexcept {
    auto it = std::lower_bound(members_.begin(), members_.end(), id, [](const member& m, DISPID d) { return m.id < d; });
    for (; it != members_.end() && it->id == id; ++it)
        if (flags & it->kind) return &*it;
    return nullptr;
}

ITypeInfo* member_table::declaring(DISPID id, WORD flags) const noexcept {
    const member* m = reached(id, flags);
    return m ? m->info : nullptr;
}

const member_table::direct_get* member_table::direct(DISPID id, WORD flags) const noexcept {
    const member* m = reached(id, flags);
    return m && m->get.vt != VT_EMPTY ? &m->get : nullptr;
}

// A get hands the arguments it does not take to the default member of its value (a
// collection's index), which the type information does itself.
bool member_table::takes(DISPID id, WORD flags, UINT args) const noexcept {
    const member* m = reached(id, flags);
    if (!m || m->kind == INVOKE_PROPERTYGET || m->max_args < 0) return true;
    return args <= static_cast<UINT>(m->max_args);
}

HRESULT load_typelib_file(std::wstring& path, ITypeLib** lib) noexcept {
    if (!lib) return E_POINTER;
    *lib = nullptr;
    return guard([&]() -> HRESULT {
        std::wstring loadable = loadable_path(path);
        if (loadable.empty()) return HRESULT_FROM_WIN32(ERROR_FILENAME_EXCED_RANGE);
        path = std::move(loadable);
        return LoadTypeLibEx(path.c_str(), REGKIND_NONE, lib);
    });
}

HRESULT get_typeinfo(REFGUID libid, REFIID iid, typelib_source source, LCID lcid, ITypeInfo** out) noexcept {
    if (!out) return E_POINTER;
    *out = nullptr;
    com_module* module = com_module::current();
    if (!module || !module->section_ok()) return E_UNEXPECTED;
    module_section_lock lock(module->lock_section());
    return guard([&]() -> HRESULT {
        entry* found = nullptr;
        RETURN_IF_FAILED(find_entry(libid, iid, source, lcid, found));
        *out = found->info;
        (*out)->AddRef();
        return S_OK;
    });
}

namespace {

// The member table of `iid`, made at the first call that needs it. Called under the module's
// critical section.
HRESULT find_members(REFGUID libid, REFIID iid, typelib_source source, LCID lcid, const member_table*& out) {
    entry* found = nullptr;
    RETURN_IF_FAILED(find_entry(libid, iid, source, lcid, found));
    if (!found->members) {
        auto members = std::make_unique<member_table>();
        members->build(found->info);  // a chain that does not read leaves the table empty
        found->members = std::move(members);
    }
    out = found->members.get();
    return S_OK;
}

}  // namespace

HRESULT get_members(REFGUID libid, REFIID iid, typelib_source source, LCID lcid, const member_table** out) noexcept {
    if (!out) return E_POINTER;
    *out = nullptr;
    com_module* module = com_module::current();
    if (!module || !module->section_ok()) return E_UNEXPECTED;
    module_section_lock lock(module->lock_section());
    return guard([&] { return find_members(libid, iid, source, lcid, *out); });
}

HRESULT get_members(REFGUID libid, REFIID iid, typelib_source source, LCID lcid, member_slot& slot,
                    const member_table** out) noexcept {
    if (!out) return E_POINTER;
    // Tables stay until the cache goes, and the slot was set after its table was complete.
    if ((*out = slot.load()) != nullptr) return S_OK;
    com_module* module = com_module::current();
    if (!module || !module->section_ok()) return E_UNEXPECTED;
    module_section_lock lock(module->lock_section());
    return guard([&]() -> HRESULT {
        if ((*out = slot.load()) != nullptr) return S_OK;
        const member_table* table = nullptr;
        RETURN_IF_FAILED(find_members(libid, iid, source, lcid, table));
        slots().push_back(&slot);
        slot.store(table);
        *out = table;
        return S_OK;
    });
}

void release_typeinfo_cache() noexcept {
    for (member_slot* slot : slots()) slot->store(nullptr);
    slots().clear();
    auto& entries = cache();
    for (auto& [key, e] : entries) {
        e.members.reset();
        e.info->Release();
    }
    entries.clear();
}

}  // namespace com
