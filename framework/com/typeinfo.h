// Type information of the module's own interfaces, loaded once per interface under the module's
// critical section and kept until the module goes away, with a table of the members of each
// interface and of the interfaces it derives from.
#pragma once
#include <windows.h>
#include <oaidl.h>

#include <atomic>
#include <string>
#include <vector>

#include "com_ptr.h"

namespace com {

enum class typelib_source {
    module_file,   // any version of the library, read straight from the module's own file
    registration,  // version 1.0, found through the library's registration
};

// The members of a dual interface and of every interface it derives from (up to IDispatch),
// each with the type information of the interface that declares it, read once from the library.
// Invoking through the declaring interface spares the walk up the inheritance chain that the
// dual interface's own type information makes on every call.
class member_table {
public:
    member_table() = default;
    ~member_table() = default;
    member_table(const member_table&) = delete;
    member_table& operator=(const member_table&) = delete;

    // Reads the chain below `dispatch` (the type information of a dual interface), which the
    // table keeps a reference to. A chain that does not read leaves the table empty.
    HRESULT build(ITypeInfo* dispatch) noexcept;
    ITypeInfo* dispatch() const noexcept { return dispatch_.get(); }

    // The DISPID of a member name in any case; false for names it does not hold (those are
    // left to the type information, which also resolves parameter names).
    bool find_name(const wchar_t* name, DISPID& id) const noexcept;
    // The type information of the interface whose member `id` answers an invocation with
    // `flags`, searched in the order ITypeInfo::Invoke searches; null when none does.
    ITypeInfo* declaring(DISPID id, WORD flags) const noexcept;

    // A property get without arguments whose value is of a plain automation type (named types
    // resolved once): it can be called straight through the vtable, sparing the type
    // information's per-call resolution of types declared in other libraries.
    struct direct_get {
        short vtable_offset;  // bytes
        VARTYPE vt;           // of the value; VT_VARIANT when the method fills a VARIANT
    };
    // The member that an invocation of `id` with `flags` reaches, when it is such a get.
    const direct_get* direct(DISPID id, WORD flags) const noexcept;
    // Whether the method or put that an invocation of `id` with `flags` reaches takes `args`
    // arguments at most (the type information would pass the surplus over in silence).
    // Gets and members the table does not hold are left to the type information.
    bool takes(DISPID id, WORD flags, UINT args) const noexcept;

private:
    struct member {
        DISPID id;
        INVOKEKIND kind;
        ITypeInfo* info;  // not owned: one of interfaces_
        direct_get get;   // vt VT_EMPTY: not callable directly
        int max_args;     // what a caller may pass; -1: any number (a vararg list)
    };
    const member* reached(DISPID id, WORD flags) const noexcept;
    struct name {
        std::wstring upper;  // ASCII letters upper-cased
        DISPID id;
    };
    HRESULT read_chain(ITypeInfo* dispatch);
    HRESULT add_interface(ITypeInfo* info);

    com_ptr<ITypeInfo> dispatch_;
    std::vector<com_ptr<ITypeInfo>> interfaces_;  // most derived first
    std::vector<member> members_;         // by DISPID, each DISPID's in search order
    std::vector<name> names_;             // sorted by upper
};

// A caller's own pointer to the member table of one interface (from one library source): set
// once under the module's critical section, then read without it. The cache clears every slot
// it has set when it lets its entries go.
class member_slot {
public:
    constexpr member_slot() noexcept = default;
    member_slot(const member_slot&) = delete;
    member_slot& operator=(const member_slot&) = delete;
    const member_table* load() const noexcept { return table_.load(std::memory_order_acquire); }
    void store(const member_table* table) noexcept { table_.store(table, std::memory_order_release); }

private:
    std::atomic<const member_table*> table_{nullptr};
};

// Loads the type library in the file `path` (no registration), by its loadable_path, which
// `path` then becomes; a path without one answers HRESULT_FROM_WIN32(ERROR_FILENAME_EXCED_RANGE).
HRESULT load_typelib_file(std::wstring& path, ITypeLib** lib) noexcept;

// Answers a new reference to the type information of `iid` from the library `libid`.
HRESULT get_typeinfo(REFGUID libid, REFIID iid, typelib_source source, LCID lcid, ITypeInfo** out) noexcept;
// The member table of `iid`, holding its type information; it stays valid until the cache is
// released. An interface whose chain cannot be read gets an empty table, so that every call
// goes to its type information.
HRESULT get_members(REFGUID libid, REFIID iid, typelib_source source, LCID lcid, const member_table** out) noexcept;
// As above, through `slot`, which must always be asked for the same interface and source: once
// it holds the table the call takes no lock.
HRESULT get_members(REFGUID libid, REFIID iid, typelib_source source, LCID lcid, member_slot& slot,
                    const member_table** out) noexcept;
// Forgets every cached entry (module shutdown, tests).
void release_typeinfo_cache() noexcept;

}  // namespace com
