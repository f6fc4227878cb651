#include "property_list.h"

#include <map>
#include <set>

#include "hostcom/bstr.h"
#include "hostcom/ref.h"

namespace xrpalette {
namespace {

// Holds a TYPEATTR and releases it through the same ITypeInfo. It takes no reference of its own,
// so the type information must outlive it. Test it before using the arrow, which is null after a
// failure.
class type_attr {
public:
    explicit type_attr(ITypeInfo* info) : info_(info) {
        if (FAILED(info->GetTypeAttr(&attr_))) attr_ = nullptr;
    }
    ~type_attr() {
        if (attr_) info_->ReleaseTypeAttr(attr_);
    }
    type_attr(const type_attr&) = delete;
    type_attr& operator=(const type_attr&) = delete;
    const TYPEATTR* operator->() const { return attr_; }
    explicit operator bool() const { return attr_ != nullptr; }

private:
    ITypeInfo* info_;
    TYPEATTR* attr_ = nullptr;
};

// A dual interface is read through its vtable half, whose base interfaces carry the inherited
// properties; the dispatch half only names IDispatch as its base.
hostcom::ref<ITypeInfo> vtable_half(ITypeInfo* info) {
    hostcom::ref<ITypeInfo> out;
    type_attr attr(info);
    if (attr && attr->typekind == TKIND_DISPATCH && (attr->wTypeFlags & TYPEFLAG_FDUAL)) {
        HREFTYPE href = 0;
        // Index -1 asks a dual dispatch interface for its other half.
        if (SUCCEEDED(info->GetRefTypeOfImplType(static_cast<UINT>(-1), &href))) info->GetRefTypeInfo(href, out.put());
    }
    if (!out) {
        // The result releases one reference when it ends, so handing back the caller's own pointer
        // needs an extra one.
        info->AddRef();
        *out.put() = info;
    }
    return out;
}

// The return value and the locale id don't count as arguments. A get with only a retval parameter
// gives false; one that also takes an index gives true.
bool takes_arguments(const FUNCDESC& f) {
    for (SHORT i = 0; i < f.cParams; ++i) {
        USHORT flags = f.lprgelemdescParam[i].paramdesc.wParamFlags;
        if (!(flags & (PARAMFLAG_FRETVAL | PARAMFLAG_FLCID))) return true;
    }
    return false;
}

struct walker {
    std::vector<property_info>& out;
    std::map<DISPID, VARTYPE> puts;
    std::set<DISPID> seen;
    int depth = 0;

    void walk(ITypeInfo* info) {
        type_attr attr(info);
        // Bounds the recursion should the base interfaces nest too deeply or loop.
        if (!attr || depth > 16) return;
        if (IsEqualGUID(attr->guid, IID_IUnknown) || IsEqualGUID(attr->guid, IID_IDispatch)) return;
        ++depth;
        for (UINT i = 0; i < attr->cImplTypes; ++i) {
            HREFTYPE href = 0;
            hostcom::ref<ITypeInfo> base;
            if (SUCCEEDED(info->GetRefTypeOfImplType(i, &href)) && SUCCEEDED(info->GetRefTypeInfo(href, base.put())))
                walk(base.get());
        }
        --depth;
        for (UINT i = 0; i < attr->cFuncs; ++i) {
            FUNCDESC* f = nullptr;
            if (FAILED(info->GetFuncDesc(i, &f))) continue;
            take(info, *f);
            info->ReleaseFuncDesc(f);
        }
    }

    void take(ITypeInfo* info, const FUNCDESC& f) {
        if (f.wFuncFlags & (FUNCFLAG_FRESTRICTED | FUNCFLAG_FHIDDEN)) return;
        if (f.invkind & (INVOKE_PROPERTYPUT | INVOKE_PROPERTYPUTREF)) {
            // The value a put takes is its last argument.
            VARTYPE type = f.cParams > 0 ? f.lprgelemdescParam[f.cParams - 1].tdesc.vt : VARTYPE(VT_EMPTY);
            if (f.invkind & INVOKE_PROPERTYPUT) puts[f.memid] = type;
            else puts.emplace(f.memid, type);
            return;
        }
        if (f.invkind != INVOKE_PROPERTYGET || takes_arguments(f) || !seen.insert(f.memid).second) return;
        property_info p;
        p.id = f.memid;
        hostcom::bstr name;
        if (SUCCEEDED(info->GetDocumentation(f.memid, name.put(), nullptr, nullptr, nullptr))) p.name = name.str();
        out.push_back(std::move(p));
    }
};

}  // namespace

// The pointer leads into the vector and holds only until properties changes.
const property_info* property_list::find(DISPID id) const {
    for (const property_info& p : properties)
        if (p.id == id) return &p;
    return nullptr;
}

// The caller must release `info` whenever it is set, even if GUID_NULL comes back because the
// attributes could not be read.
GUID type_of(IDispatch* object, ITypeInfo** info) {
    *info = nullptr;
    if (FAILED(object->GetTypeInfo(0, LOCALE_USER_DEFAULT, info)) || !*info) return GUID_NULL;
    type_attr attr(*info);
    return attr ? attr->guid : GUID_NULL;
}

property_list read_properties(ITypeInfo* info) {
    property_list list;
    if (!info) return list;
    hostcom::ref<ITypeInfo> described = vtable_half(info);
    {
        type_attr attr(info);
        if (attr) list.type = attr->guid;
    }
    walker w{list.properties, {}, {}};
    w.walk(described.get());
    for (property_info& p : list.properties) {
        auto put = w.puts.find(p.id);
        p.has_put = put != w.puts.end();
        if (p.has_put) p.put_type = put->second;
    }
    return list;
}

}  // namespace xrpalette
