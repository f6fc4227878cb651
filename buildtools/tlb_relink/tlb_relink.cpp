// Build step, run under Wine: rewrites a type library in which widl placed a copy of an
// interface that belongs to an imported library (widl copies the source interfaces of
// coclasses). The copy is left out and every reference to it points into the imported
// library, so registering our library never claims the other library's interfaces.
//
//   tlb_relink <in.tlb> <out.tlb> <imported.tlb>...
//
// Everything else is copied as it is: library attributes, entries in their order, flags,
// documentation, implemented types, functions with their names and vtable offsets.
#include <windows.h>
#include <oleauto.h>

#include <cstdio>
#include <deque>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

// Loads a source type library and the imported ones, and writes a new library entry by entry
// through the system's type library builder. The relinker works in two passes: the first creates
// an empty type for each entry that stays and notes the original of each that does not, the second
// fills the created types. References are translated by looking up their source index in the table
// the first pass built, which is why no type is filled before all are created. Errors travel as
// exceptions to wmain, which deletes the output and returns 1. The small classes at the top
// release what the COM calls hand out, also when an exception passes.
template <class T>
class ptr {
public:
    ptr() = default;
    ptr(const ptr&) = delete;
    ptr& operator=(const ptr&) = delete;
    ptr(ptr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    ptr& operator=(ptr&& o) noexcept {
        // Without this test, moving a pointer onto itself would release the object and then keep
        // its address.
        if (this != &o) {
            if (p_) p_->Release();
            p_ = std::exchange(o.p_, nullptr);
        }
        return *this;
    }
    ~ptr() { if (p_) p_->Release(); }
    // Lets go of the held object first, so one ptr can serve several calls in a row, as in
    // original_of, and the called function finds a null pointer.
    T** put() { if (p_) p_->Release(); p_ = nullptr; return &p_; }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }

private:
    T* p_ = nullptr;
};

class bstr {
public:
    bstr() = default;
    bstr(const bstr&) = delete;
    bstr& operator=(const bstr&) = delete;
    ~bstr() { SysFreeString(s_); }
    // Frees the held string first, so a second use does not leak it.
    BSTR* put() { SysFreeString(s_); s_ = nullptr; return &s_; }
    BSTR get() const { return s_; }
    // A missing string and one of length zero count the same, so documentation is written only
    // where there is some.
    bool empty() const { return !s_ || !*s_; }
    // For messages and name comparison; each character outside ASCII becomes a question mark, and
    // a null string gives an empty one.
    std::string narrow() const {
        std::string out;
        for (const wchar_t* c = s_; c && *c; ++c) out += *c < 128 ? static_cast<char>(*c) : '?';
        return out;
    }

private:
    BSTR s_ = nullptr;
};

// Throws on failure codes only; success codes other than S_OK pass. E_FAIL from GetLibAttr reads
// "GetLibAttr failed: 0x80004005".
void check(HRESULT hr, const std::string& what) {
    if (FAILED(hr)) {
        char code[16];
        std::snprintf(code, sizeof code, "0x%08lX", static_cast<unsigned long>(hr));
        throw std::runtime_error(what + " failed: " + code);
    }
}

// Holds the attributes of a type info that it does not keep alive itself, so that type info must
// outlive it. If fetching fails, the constructor throws and nothing is released.
struct type_attr {
    ITypeInfo* info;
    TYPEATTR* a = nullptr;
    explicit type_attr(ITypeInfo* i) : info(i) { check(info->GetTypeAttr(&a), "GetTypeAttr"); }
    ~type_attr() { info->ReleaseTypeAttr(a); }
    type_attr(const type_attr&) = delete;
    type_attr& operator=(const type_attr&) = delete;
    TYPEATTR* operator->() const { return a; }
};

// Gives the description back at the end of its scope. Shallow copies of the FUNCDESC, such as the
// one in copy_func, are usable only until then.
struct func_desc {
    ITypeInfo* info;
    FUNCDESC* f = nullptr;
    func_desc(ITypeInfo* i, UINT index) : info(i) { check(info->GetFuncDesc(index, &f), "GetFuncDesc"); }
    ~func_desc() { info->ReleaseFuncDesc(f); }
    func_desc(const func_desc&) = delete;
    func_desc& operator=(const func_desc&) = delete;
    FUNCDESC* operator->() const { return f; }
};

// The structure holds no pointers, so the copy stays valid after the original is released.
TLIBATTR lib_attr(ITypeLib* lib) {
    TLIBATTR* a = nullptr;
    check(lib->GetLibAttr(&a), "GetLibAttr");
    TLIBATTR copy = *a;
    lib->ReleaseTLibAttr(a);
    return copy;
}

class relinker {
public:
    // Takes over the imported libraries but only borrows `source`, which must stay alive until run
    // has finished.
    relinker(ITypeLib* source, std::vector<ptr<ITypeLib>> imports, const wchar_t* out_path)
        : src_(source), imports_(std::move(imports)), src_attr_(lib_attr(source)) {
        check(CreateTypeLib2(src_attr_.syskind, out_path, out_.put()), "CreateTypeLib2");
    }

    void run() {
        copy_library_attributes();
        const UINT count = src_->GetTypeInfoCount();
        // Sized once before the first pass, so references to entries stay valid throughout.
        entries_.resize(count);
        // All types are created before any is filled, because an entry may refer to one that comes
        // later in the library.
        for (UINT i = 0; i < count; ++i) create_entry(i);
        for (UINT i = 0; i < count; ++i)
            if (entries_[i].created) fill_entry(entries_[i]);
        // Comes last, when every type is complete.
        check(out_->SaveAllChanges(), "SaveAllChanges");
    }

private:
    // After the first pass each entry has either `created` or `imported` set, never both.
    struct entry {
        ptr<ITypeInfo> source;   // the view whose contents are copied (vtable view of a dual)
        ptr<ICreateTypeInfo> created;
        ptr<ITypeInfo> imported;  // for a copy of an imported type: the original
        std::string name;
    };

    void copy_library_attributes() {
        check(out_->SetLcid(src_attr_.lcid), "SetLcid");
        check(out_->SetGuid(src_attr_.guid), "SetGuid");
        check(out_->SetVersion(src_attr_.wMajorVerNum, src_attr_.wMinorVerNum), "SetVersion");
        check(out_->SetLibFlags(src_attr_.wLibFlags), "SetLibFlags");
        bstr name, doc, help_file;
        DWORD context = 0;
        // The index -1 asks for the library's own documentation instead of that of an entry.
        check(src_->GetDocumentation(-1, name.put(), doc.put(), &context, help_file.put()), "library documentation");
        check(out_->SetName(name.get()), "SetName");
        if (!doc.empty()) check(out_->SetDocString(doc.get()), "SetDocString");
        if (context) check(out_->SetHelpContext(context), "SetHelpContext");
        if (!help_file.empty()) check(out_->SetHelpFileName(help_file.get()), "SetHelpFileName");
        ptr<ITypeLib2> src2;
        // Help strings in a separate DLL are known only to the newer interface; a library without
        // it is copied without them.
        if (SUCCEEDED(src_->QueryInterface(IID_ITypeLib2, reinterpret_cast<void**>(src2.put())))) {
            bstr help_string, help_dll;
            DWORD string_context = 0;
            if (SUCCEEDED(src2->GetDocumentation2(-1, src_attr_.lcid, help_string.put(), &string_context,
                                                  help_dll.put()))) {
                if (!help_dll.empty()) check(out_->SetHelpStringDll(help_dll.get()), "SetHelpStringDll");
                if (string_context) check(out_->SetHelpStringContext(string_context), "SetHelpStringContext");
            }
        }
    }

    // The original of a copied type: an imported library's type with the same GUID.
    ptr<ITypeInfo> original_of(const GUID& guid) {
        ptr<ITypeInfo> found;
        // A null GUID means the type has none, so it cannot be matched with an imported one.
        if (guid == GUID_NULL) return found;
        // Libraries are searched in command-line order, and the first that knows the GUID wins.
        for (const auto& lib : imports_)
            if (SUCCEEDED(lib->GetTypeInfoOfGuid(guid, found.put()))) return found;
        return ptr<ITypeInfo>();
    }

    void create_entry(UINT index) {
        entry& e = entries_[index];
        ptr<ITypeInfo> info;
        check(src_->GetTypeInfo(index, info.put()), "GetTypeInfo");
        bstr name, doc;
        DWORD context = 0;
        check(info->GetDocumentation(MEMBERID_NIL, name.put(), doc.put(), &context, nullptr), "type documentation");
        e.name = name.narrow();
        type_attr a(info.get());
        e.imported = original_of(a->guid);
        if (e.imported) {
            bstr original;
            check(e.imported->GetDocumentation(MEMBERID_NIL, original.put(), nullptr, nullptr, nullptr), "name");
            // The same GUID under another name is not a copy but a clash, so the run stops.
            if (original.narrow() != e.name)
                throw std::runtime_error(e.name + " has the GUID of imported " + original.narrow());
            std::printf("tlb_relink: %s refers to the imported library\n", e.name.c_str());
            return;
        }
        TYPEKIND kind = a->typekind;
        // A dual interface shows itself as a dispatch interface. Its vtable side is reached
        // through the implemented type with index -1, and its functions are the ones to copy.
        if (kind == TKIND_DISPATCH && (a->wTypeFlags & TYPEFLAG_FDUAL)) {
            // A dual interface is written from its vtable view; the library adds the dispatch view.
            HREFTYPE vtable = 0;
            check(info->GetRefTypeOfImplType(-1, &vtable), "vtable view");
            check(info->GetRefTypeInfo(vtable, e.source.put()), "vtable view");
            kind = TKIND_INTERFACE;
        } else if (kind == TKIND_INTERFACE || kind == TKIND_COCLASS || kind == TKIND_ALIAS) {
            // `a` still uses this type info through a plain pointer; the move is fine because
            // e.source keeps the object alive.
            e.source = std::move(info);
        } else {
            // Enumerations, records, modules and dispatch interfaces that are not dual end here,
            // so nothing is dropped silently.
            throw std::runtime_error(e.name + ": kind of entry not handled");
        }
        check(out_->CreateTypeInfo(name.get(), kind, e.created.put()), "CreateTypeInfo " + e.name);
        if (a->guid != GUID_NULL) check(e.created->SetGuid(a->guid), "SetGuid " + e.name);
        if (!doc.empty()) check(e.created->SetDocString(doc.get()), "SetDocString " + e.name);
        if (context) check(e.created->SetHelpContext(context), "SetHelpContext " + e.name);
        check(e.created->SetVersion(a->wMajorVerNum, a->wMinorVerNum), "SetVersion " + e.name);
    }

    void fill_entry(entry& e) {
        ITypeInfo* src = e.source.get();
        ICreateTypeInfo* dst = e.created.get();
        type_attr a(src);
        // A type with variables stops the run, since only functions, implemented types and aliases
        // are copied.
        if (a->cVars) throw std::runtime_error(e.name + ": variables not handled");
        for (UINT i = 0; i < a->cImplTypes; ++i) {
            HREFTYPE href = 0;
            check(src->GetRefTypeOfImplType(i, &href), "GetRefTypeOfImplType " + e.name);
            check(dst->AddImplType(i, relink(src, href, dst)), "AddImplType " + e.name);
            if (a->typekind == TKIND_COCLASS) {
                // These flags tell, for instance, a coclass's default interface and its event
                // sources apart from the rest.
                INT flags = 0;
                check(src->GetImplTypeFlags(i, &flags), "GetImplTypeFlags " + e.name);
                check(dst->SetImplTypeFlags(i, flags), "SetImplTypeFlags " + e.name);
            }
        }
        if (a->typekind == TKIND_ALIAS) {
            // A deque, because push_back leaves the addresses of earlier elements alone, and the
            // copied descriptions point at each other. It has to live until the alias is set.
            std::deque<TYPEDESC> store;
            TYPEDESC alias = copy(src, a->tdescAlias, dst, store);
            check(dst->SetTypeDescAlias(&alias), "SetTypeDescAlias " + e.name);
        }
        for (UINT i = 0; i < a->cFuncs; ++i) copy_func(e, i);
        check(dst->SetTypeFlags(a->wTypeFlags), "SetTypeFlags " + e.name);
        if (a->cbAlignment) check(dst->SetAlignment(a->cbAlignment), "SetAlignment " + e.name);
        // Comes after all functions are added, since this step assigns the vtable offsets.
        check(dst->LayOut(), "LayOut " + e.name);
    }

    void copy_func(entry& e, UINT index) {
        ITypeInfo* src = e.source.get();
        ICreateTypeInfo* dst = e.created.get();
        func_desc f(src, index);
        std::deque<TYPEDESC> store;
        // A shallow copy: whatever is not replaced below still points into `f`, which therefore
        // stays alive to the end of the function.
        FUNCDESC out = *f.f;
        // The parameters are copied before they are changed, so the source's own description stays
        // untouched.
        std::vector<ELEMDESC> params(f->lprgelemdescParam, f->lprgelemdescParam + f->cParams);
        for (ELEMDESC& p : params) p.tdesc = copy(src, p.tdesc, dst, store);
        out.lprgelemdescParam = params.empty() ? nullptr : params.data();
        out.elemdescFunc.tdesc = copy(src, f->elemdescFunc.tdesc, dst, store);
        const std::string what = e.name + " member " + std::to_string(index);
        check(dst->AddFuncDesc(index, &out), "AddFuncDesc " + what);

        // Names and documentation are kept per DISPID: a property's put shares them with its get,
        // and its value parameter has no name.
        bool first = true;
        // False once an earlier function has the same member id, as with a put that follows its
        // get.
        for (UINT j = 0; j < index && first; ++j) first = func_desc(src, j)->memid != f->memid;
        // One place for the member's own name and one for each parameter.
        std::vector<BSTR> names(f->cParams + 1u, nullptr);
        UINT count = 0;
        check(src->GetNames(f->memid, names.data(), static_cast<UINT>(names.size()), &count), "GetNames " + what);
        const bool put = f->invkind & (INVOKE_PROPERTYPUT | INVOKE_PROPERTYPUTREF);
        UINT keep = first ? count : 1;
        // Leaves out the value parameter of a put. With an index and a value, cParams is 2 and up
        // to 3 names come back: 2 are kept, the member and the index. With the value alone, only
        // the member's name stays.
        if (put && keep > static_cast<UINT>(f->cParams)) keep = f->cParams ? f->cParams : 1;
        HRESULT hr = dst->SetFuncAndParamNames(index, names.data(), keep);
        // Freed before the result is checked, so the names do not leak when check throws.
        for (BSTR n : names) SysFreeString(n);
        check(hr, "SetFuncAndParamNames " + what);

        bstr doc;
        DWORD context = 0;
        check(src->GetDocumentation(f->memid, nullptr, doc.put(), &context, nullptr), "member documentation " + what);
        if (!doc.empty()) check(dst->SetFuncDocString(index, doc.get()), "SetFuncDocString " + what);
        if (context) check(dst->SetFuncHelpContext(index, context), "SetFuncHelpContext " + what);
    }

    // A type description with its user-defined references made in the new library.
    TYPEDESC copy(ITypeInfo* src, const TYPEDESC& td, ICreateTypeInfo* dst, std::deque<TYPEDESC>& store) {
        TYPEDESC out = td;
        if (td.vt == VT_PTR || td.vt == VT_SAFEARRAY) {
            // Works from the inside out: for a pointer to a pointer to a user-defined type, the
            // translated type is stored first, then the inner pointer, and the outer one is
            // returned by value.
            store.push_back(copy(src, *td.lptdesc, dst, store));
            out.lptdesc = &store.back();
        } else if (td.vt == VT_USERDEFINED) {
            // A reference number means something only within the type info that gave it out, so it
            // cannot be carried over as it is.
            out.hreftype = relink(src, td.hreftype, dst);
        } else if (td.vt == VT_CARRAY) {
            throw std::runtime_error("fixed-size arrays not handled");
        }
        return out;
    }

    // A reference of `src`, made from `dst`: our own entries map to their new type infos, copies
    // to their originals, and other libraries' types stay where they are.
    HREFTYPE relink(ITypeInfo* src, HREFTYPE href, ICreateTypeInfo* dst) {
        ptr<ITypeInfo> ref;
        check(src->GetRefTypeInfo(href, ref.put()), "GetRefTypeInfo");
        ptr<ITypeLib> owner;
        UINT index = 0;
        check(ref->GetContainingTypeLib(owner.put(), &index), "GetContainingTypeLib");
        const TLIBATTR owner_attr = lib_attr(owner.get());
        ptr<ITypeInfo> target;
        ITypeInfo* use = ref.get();
        // The source library is recognised by its GUID, and the index is the entry's place in the
        // source, not in the output. If entry 1 of three is left out, a reference to entry 2 still
        // finds the right type.
        if (owner_attr.guid == src_attr_.guid && index < entries_.size()) {
            entry& e = entries_[index];
            if (e.imported) {
                use = e.imported.get();
            } else {
                // `target` holds the new type's reference until AddRefTypeInfo has used it. This
                // needs `created` to be set, which the first pass guarantees for every entry that
                // is not imported.
                check(e.created->QueryInterface(IID_ITypeInfo, reinterpret_cast<void**>(target.put())), "new ITypeInfo");
                use = target.get();
            }
        }
        HREFTYPE out = 0;
        check(dst->AddRefTypeInfo(use, &out), "AddRefTypeInfo");
        return out;
    }

    ITypeLib* src_;
    std::vector<ptr<ITypeLib>> imports_;
    TLIBATTR src_attr_;
    ptr<ICreateTypeLib2> out_;
    // Indexed like the source library, with the entries that are left out keeping their place.
    std::vector<entry> entries_;
};

ptr<ITypeLib> load(const wchar_t* path) {
    ptr<ITypeLib> lib;
    std::wstring p = path;
    // REGKIND_NONE loads the file without registering it, so the build leaves the registry alone.
    check(LoadTypeLibEx(path, REGKIND_NONE, lib.put()), "LoadTypeLibEx " + std::string(p.begin(), p.end()));
    return lib;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    // At least one imported library is required. Wrong usage returns 2, a failed run 1.
    if (argc < 4) {
        std::fprintf(stderr, "usage: tlb_relink <in.tlb> <out.tlb> <imported.tlb>...\n");
        return 2;
    }
    try {
        // The imported libraries first: the source's references into them resolve to these.
        std::vector<ptr<ITypeLib>> imports;
        for (int i = 3; i < argc; ++i) imports.push_back(load(argv[i]));
        ptr<ITypeLib> source = load(argv[1]);
        // An output from an earlier run is removed first; it does not matter if there is none.
        DeleteFileW(argv[2]);
        // The relinker is a temporary, gone at the end of this statement or, on an exception,
        // before the handler runs. `source` outlives it, as it must.
        relinker(source.get(), std::move(imports), argv[2]).run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tlb_relink: %s\n", e.what());
        // Removes what may have been written, so a failed run leaves no incomplete library for the
        // next build step.
        DeleteFileW(argv[2]);
        return 1;
    }
    return 0;
}
