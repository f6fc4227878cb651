/*
 * Builds the property list of a record kind from its COM type description and caches it. A lookup
 * in propertiesOf goes to the cache first; on a miss it fetches the type info, switches to the
 * interface view and walks the inheritance chain from the base down. Getters whose type has a
 * ValueType become entries; other members are passed over. One mutex covers both the cache and the
 * reading.
 */
#include "record_schema.h"

#include <map>
#include <mutex>
#include <optional>

#include "XrDefinition.h"
#include "defser_module.h"
#include "hostcom/ref.h"

namespace defser {
namespace {

// Returns nullopt for a type with no ValueType, and the caller then leaves that property out.
// recordIid is written just in the pointer case, so scalars keep the GUID_NULL the caller put
// there.
std::optional<ValueType> typeOf(ITypeInfo* info, const TYPEDESC& desc, IID& recordIid) {
    switch (desc.vt) {
    case VT_I4: return ValueType::Long;
    case VT_I2: return ValueType::Short;
    case VT_R4: return ValueType::Float;
    case VT_BOOL: return ValueType::Bool;
    case VT_BSTR: return ValueType::Text;
    case VT_VARIANT: return ValueType::Variant;
    case VT_SAFEARRAY: return ValueType::Bytes;
    case VT_PTR: {
        const TYPEDESC& inner = *desc.lptdesc;
        if (inner.vt != VT_USERDEFINED) return std::nullopt;
        hostcom::ref<ITypeInfo> ref;
        if (FAILED(info->GetRefTypeInfo(inner.hreftype, ref.put()))) return std::nullopt;
        TYPEATTR* attr = nullptr;
        if (FAILED(ref->GetTypeAttr(&attr))) return std::nullopt;
        // The guid is copied out first because ReleaseTypeAttr frees the structure attr points to.
        recordIid = attr->guid;
        ref->ReleaseTypeAttr(attr);
        return recordIid == IID_IXrDefRecordList ? ValueType::List : ValueType::Record;
    }
    default: return std::nullopt;
    }
}

// The interface (not dispatch) view of a dual interface.
hostcom::ref<ITypeInfo> interfaceView(ITypeInfo* info) {
    TYPEATTR* attr = nullptr;
    if (FAILED(info->GetTypeAttr(&attr))) return {};
    const TYPEKIND kind = attr->typekind;
    info->ReleaseTypeAttr(attr);
    if (kind == TKIND_INTERFACE) return hostcom::ref<ITypeInfo>(info);
    HREFTYPE href = 0;
    hostcom::ref<ITypeInfo> view;
    // Index -1 asks a dual interface's dispatch description for its interface half. If there is
    // none, view stays empty and the kind yields no properties.
    if (SUCCEEDED(info->GetRefTypeOfImplType(static_cast<UINT>(-1), &href))) info->GetRefTypeInfo(href, view.put());
    return view;
}

void collect(ITypeInfo* info, std::vector<Property>& out) {
    TYPEATTR* attr = nullptr;
    if (FAILED(info->GetTypeAttr(&attr))) return;
    const bool isDispatch = attr->guid == IID_IDispatch;
    const WORD funcs = attr->cFuncs;
    const WORD bases = attr->cImplTypes;
    info->ReleaseTypeAttr(attr);
    // The recursion ends at IDispatch, so its own methods and those of IUnknown never reach the
    // list.
    if (isDispatch) return;
    HREFTYPE href = 0;
    hostcom::ref<ITypeInfo> base;
    // The base is collected before this interface's own functions, which puts inherited properties
    // first.
    if (bases && SUCCEEDED(info->GetRefTypeOfImplType(0, &href)) && SUCCEEDED(info->GetRefTypeInfo(href, base.put())))
        collect(base.get(), out);
    for (UINT i = 0; i < funcs; ++i) {
        FUNCDESC* desc = nullptr;
        if (FAILED(info->GetFuncDesc(i, &desc))) continue;
        // In the interface view a plain getter has one parameter, the pointer that receives the
        // value. An indexed getter has more and is skipped.
        if (desc->invkind == INVOKE_PROPERTYGET && desc->cParams == 1) {
            Property p{L"", desc->memid, ValueType::Long, GUID_NULL};
            const TYPEDESC& ret = desc->lprgelemdescParam[0].tdesc;
            // One pointer level belongs to the out parameter and is stripped here: BSTR* arrives
            // as VT_BSTR, while a record getter's I** still arrives as a VT_PTR to the interface.
            std::optional<ValueType> type =
                ret.vt == VT_PTR ? typeOf(info, *ret.lptdesc, p.recordIid) : std::nullopt;
            BSTR name = nullptr;
            if (type && SUCCEEDED(info->GetDocumentation(desc->memid, &name, nullptr, nullptr, nullptr)) && name) {
                p.name = name;
                p.type = *type;
                out.push_back(std::move(p));
            }
            SysFreeString(name);
        }
        info->ReleaseFuncDesc(desc);
    }
}

std::mutex g_mutex;
// Keyed by address, so a RecordKind must stay in place while its entry exists. Map nodes do not
// move on insertion, so references already handed out stay valid when other kinds are added.
std::map<const RecordKind*, std::vector<Property>> g_schemas;

}  // namespace

const std::vector<Property>& propertiesOf(const RecordKind& kind) {
    std::lock_guard<std::mutex> guard(g_mutex);
    auto it = g_schemas.find(&kind);
    if (it != g_schemas.end()) return it->second;
    std::vector<Property> props;
    hostcom::ref<ITypeInfo> info;
    if (SUCCEEDED(typeInfo(*kind.iid, info.put()))) {
        hostcom::ref<ITypeInfo> view = interfaceView(info.get());
        if (view) collect(view.get(), props);
    }
    static const std::vector<Property> kNone;
    if (props.empty()) return kNone;  // asked again next time
    return g_schemas.emplace(&kind, std::move(props)).first->second;
}

bool isScalar(ValueType type) {
    return type != ValueType::Variant && type != ValueType::Record && type != ValueType::List;
}

}  // namespace defser
