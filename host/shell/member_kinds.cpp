/*
 * Finds how an object declares a member by turning the name into a dispatch id and collecting the
 * invoke kinds of the functions and variables that carry this id. The search starts at the
 * object's own type information and follows the first base interface of each level, merging what
 * it finds, so a getter and a setter declared on different levels are both reported.
 */
#include "member_kinds.h"

#include <utility>

#include "hostcom/ref.h"

namespace shell {
namespace {

// Inherited interfaces are followed this far; a type library that refers in a circle ends here.
constexpr int kMaxInheritance = 16;

// Pairs GetTypeAttr with ReleaseTypeAttr. It keeps a plain pointer to the type information, which
// must therefore outlive it; attr is null when the call failed.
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
        // A property's getter and setter are separate entries with the same id, so the kinds are
        // combined: get (2) and put (4) give 6.
        if (f->memid == id) kinds |= f->invkind;
        info->ReleaseFuncDesc(f);
    }
    for (UINT i = 0; i < attr.cVars; ++i) {
        VARDESC* v = nullptr;
        if (FAILED(info->GetVarDesc(i, &v)) || !v) continue;
        // A variable has no invoke kind of its own; it counts as a property that can be read and
        // written.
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
    hostcom::ref<ITypeInfo> info;
    if (FAILED(obj->GetTypeInfo(0, 0x0409, info.put())) || !info) return 0;
    unsigned kinds = 0;
    for (int level = 0; level < kMaxInheritance && info; ++level) {
        hostcom::ref<ITypeInfo> next;
        {
            // This inner block releases the attributes while info still holds their owner; info is
            // replaced only after it.
            type_attr_ref attr(info.get());
            if (!attr.attr) break;
            kinds |= kinds_in(info.get(), *attr.attr, id);
            HREFTYPE base = 0;
            // With no base interface, or one that cannot be resolved, next is empty and the loop
            // ends with the kinds found so far.
            if (attr.attr->cImplTypes == 0 || FAILED(info->GetRefTypeOfImplType(0, &base)) ||
                FAILED(info->GetRefTypeInfo(base, next.put())))
                next.reset();
        }
        info = std::move(next);
    }
    return kinds;
}

}  // namespace shell
