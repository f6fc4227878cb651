#include "member_kinds.h"

namespace shell {
namespace {

// Inherited interfaces are followed this far; a type library that refers in a circle ends here.
constexpr int kMaxInheritance = 16;

struct type_info_ref {
    ITypeInfo* p = nullptr;
    type_info_ref() = default;
    type_info_ref(const type_info_ref&) = delete;
    type_info_ref& operator=(const type_info_ref&) = delete;
    ~type_info_ref() {
        if (p) p->Release();
    }
    void reset(ITypeInfo* next) {
        if (p) p->Release();
        p = next;
    }
};

struct type_attr_ref {
    ITypeInfo* info;
    TYPEATTR* attr = nullptr;
    explicit type_attr_ref(ITypeInfo* i) : info(i) {
        if (FAILED(info->GetTypeAttr(&attr))) attr = nullptr;
    }
    type_attr_ref(const type_attr_ref&) = delete;
    type_attr_ref& operator=(const type_attr_ref&) = delete;
    ~type_attr_ref() {
        if (attr) info->ReleaseTypeAttr(attr);
    }
};

unsigned kinds_in(ITypeInfo* info, const TYPEATTR& attr, MEMBERID id) {
    unsigned kinds = 0;
    for (UINT i = 0; i < attr.cFuncs; ++i) {
        FUNCDESC* f = nullptr;
        if (FAILED(info->GetFuncDesc(i, &f)) || !f) continue;
        if (f->memid == id) kinds |= f->invkind;
        info->ReleaseFuncDesc(f);
    }
    for (UINT i = 0; i < attr.cVars; ++i) {
        VARDESC* v = nullptr;
        if (FAILED(info->GetVarDesc(i, &v)) || !v) continue;
        if (v->memid == id) kinds |= INVOKE_PROPERTYGET | INVOKE_PROPERTYPUT;
        info->ReleaseVarDesc(v);
    }
    return kinds;
}

}  // namespace

unsigned member_kinds(IDispatch* obj, const std::wstring& member) {
    DISPID id = DISPID_UNKNOWN;
    LPOLESTR name = const_cast<LPOLESTR>(member.c_str());
    UINT count = 0;
    if (FAILED(obj->GetIDsOfNames(IID_NULL, &name, 1, 0x0409, &id)) || FAILED(obj->GetTypeInfoCount(&count)) || !count)
        return 0;
    type_info_ref info;
    if (FAILED(obj->GetTypeInfo(0, 0x0409, &info.p)) || !info.p) return 0;
    unsigned kinds = 0;
    for (int level = 0; level < kMaxInheritance && info.p; ++level) {
        ITypeInfo* next = nullptr;
        {
            type_attr_ref attr(info.p);
            if (!attr.attr) break;
            kinds |= kinds_in(info.p, *attr.attr, id);
            HREFTYPE base = 0;
            if (attr.attr->cImplTypes == 0 || FAILED(info.p->GetRefTypeOfImplType(0, &base)) ||
                FAILED(info.p->GetRefTypeInfo(base, &next)))
                next = nullptr;
        }
        info.reset(next);
    }
    return kinds;
}

}  // namespace shell
