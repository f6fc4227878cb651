/*
 * Lists the properties and calls that an automation object's type information describes, and turns
 * the values its properties answer into text that can be compared. The three listing functions
 * share one walk: from the dispatch interface to its interface form, then up the bases. The
 * DISPIDs from readable go to read_all, which invokes each one late bound and files the HRESULT
 * and value text under its DISPID; differences then compares two such snapshots. The text helpers
 * pass one flag along by reference, so a single NaN deep inside an array marks the whole snapshot.
 */
#include "property_catalog.h"

#include <cmath>
#include <cwchar>
#include <set>

#include "VeloHost.h"
#include "com/com_ptr.h"
#include "com/owners.h"

namespace property_catalog {
namespace {

// The interface form of a dual interface and the interfaces it derives from, IDispatch excluded.
std::vector<com::com_ptr<ITypeInfo>> chain(ITypeInfo* dispatch) {
    std::vector<com::com_ptr<ITypeInfo>> out;
    HREFTYPE ref = 0;
    com::com_ptr<ITypeInfo> current;
    // Index -1 asks a dual interface for its interface form. Where there is none the call fails
    // and the list stays empty, so callers see no functions rather than an error.
    if (FAILED(dispatch->GetRefTypeOfImplType(static_cast<UINT>(-1), &ref)) ||
        FAILED(dispatch->GetRefTypeInfo(ref, current.put())))
        return out;
    while (current) {
        TYPEATTR* attr = nullptr;
        if (FAILED(current->GetTypeAttr(&attr))) break;
        // Both answers are copied out first, because attr must not be read after ReleaseTypeAttr.
        const bool base = attr->guid == IID_IDispatch || attr->guid == IID_IUnknown;
        const bool derives = attr->cImplTypes > 0;
        current->ReleaseTypeAttr(attr);
        if (base) break;
        // The most derived interface comes first, which decides whose entry wins when writable
        // meets a DISPID twice.
        out.push_back(current);
        com::com_ptr<ITypeInfo> next;
        // Implemented type 0 is the direct base. Without one, next stays null and ends the loop.
        if (derives && SUCCEEDED(current->GetRefTypeOfImplType(0, &ref))) current->GetRefTypeInfo(ref, next.put());
        current = next;
    }
    return out;
}

// Needs the type info that t came from, because an hreftype has meaning only there.
kind kind_of(ITypeInfo* info, const TYPEDESC& t) {
    switch (t.vt) {
    case VT_R8:
    case VT_R4: return kind::real;
    case VT_I4:
    case VT_INT:
    case VT_I2: return kind::integer;
    case VT_BSTR: return kind::text;
    case VT_BOOL: return kind::on_off;
    case VT_VARIANT: return kind::variant;
    case VT_PTR:
    case VT_DISPATCH:
    case VT_UNKNOWN: return kind::object;
    case VT_USERDEFINED: {  // the host's double aliases
        com::com_ptr<ITypeInfo> alias;
        TYPEATTR* attr = nullptr;
        if (FAILED(info->GetRefTypeInfo(t.hreftype, alias.put())) || FAILED(alias->GetTypeAttr(&attr))) return kind::other;
        // An alias of an alias is followed by recursion, with the alias as the new context.
        // tdescAlias lies inside attr, so attr is released only afterwards. Other user-defined
        // types, such as enums, end as other.
        kind k = attr->typekind == TKIND_ALIAS ? kind_of(alias.get(), attr->tdescAlias) : kind::other;
        alias->ReleaseTypeAttr(attr);
        return k;
    }
    default: return kind::other;
    }
}

// Calls f for each function of each interface in the chain. The descriptor is released right after
// the call, so f must copy what it wants to keep. An interface or function that cannot be read is
// skipped.
template <class F>
void for_each_function(ITypeInfo* dispatch, F&& f) {
    for (auto& info : chain(dispatch)) {
        TYPEATTR* attr = nullptr;
        if (FAILED(info->GetTypeAttr(&attr))) continue;
        const WORD count = attr->cFuncs;
        info->ReleaseTypeAttr(attr);
        for (WORD i = 0; i < count; ++i) {
            FUNCDESC* desc = nullptr;
            if (FAILED(info->GetFuncDesc(i, &desc))) continue;
            f(info.get(), *desc);
            info->ReleaseFuncDesc(desc);
        }
    }
}

std::wstring number_text(double d, bool& non_finite) {
    // The flag is only ever raised here, so it keeps what earlier values reported.
    if (!std::isfinite(d)) non_finite = true;
    wchar_t buffer[64];
    // 17 significant digits tell any two different finite doubles apart: 0.1 is written as
    // 0.10000000000000001.
    swprintf(buffer, 64, L"%.17g", d);
    return buffer;
}

// Declared ahead because array_text and text_of call each other for arrays within variants.
std::wstring text_of(const VARIANT& v, bool& non_finite);

std::wstring array_text(SAFEARRAY* sa, VARTYPE element, bool& non_finite) {
    if (!sa) return L"[null]";
    LONG lo = 0, hi = -1;
    if (SafeArrayGetDim(sa) != 1 || FAILED(SafeArrayGetLBound(sa, 1, &lo)) || FAILED(SafeArrayGetUBound(sa, 1, &hi)))
        return L"[array]";
    std::wstring out = L"[";
    for (LONG i = lo; i <= hi; ++i) {
        com::unique_variant item;
        if (element == VT_VARIANT) {
            SafeArrayGetElement(sa, &i, item.put());
        } else {
            // The members of a VARIANT's union share one address, so a bare element can be written
            // through V_I8 once the type is set. On failure the type goes back to VT_EMPTY, so no
            // unwritten value is read or freed.
            V_VT(item.get()) = element;
            if (FAILED(SafeArrayGetElement(sa, &i, &V_I8(item.get())))) V_VT(item.get()) = VT_EMPTY;
        }
        // Each element is followed by a comma, the last one too: a VT_I4 1 and a real 2.5 give
        // "[vt 3 1,r8 2.5,]".
        out += text_of(*item.get(), non_finite) + L",";
    }
    return out + L"]";
}

std::wstring text_of(const VARIANT& v, bool& non_finite) {
    const VARTYPE vt = V_VT(&v);
    if (vt & VT_ARRAY) return array_text(V_ARRAY(&v), vt & VT_TYPEMASK, non_finite);
    switch (vt) {
    case VT_R8: return L"r8 " + number_text(V_R8(&v), non_finite);
    case VT_R4: return L"r4 " + number_text(V_R4(&v), non_finite);
    case VT_BSTR: return L"text " + std::wstring(V_BSTR(&v) ? V_BSTR(&v) : L"<null>");
    case VT_DISPATCH:
    case VT_UNKNOWN: {
        // V_UNKNOWN serves both types, since an IDispatch pointer is also an IUnknown pointer.
        IUnknown* object = V_UNKNOWN(&v);
        if (!object) return L"object <null>";
        com::com_ptr<IVeloXrCmColor> color;
        if (SUCCEEDED(object->QueryInterface(IID_IVeloXrCmColor, color.put_void()))) {
            long packed = 0;
            com::unique_bstr name, book;
            color->get_EntityColor(&packed);
            color->get_ColorName(name.put());
            color->get_BookName(book.put());
            return L"colour " + std::to_wstring(packed) + L" " + std::wstring(com::bstr_view(name.get())) + L"/" +
                   std::wstring(com::bstr_view(book.get()));
        }
        // An object of another kind adds no identity, so exchanging one for another does not count
        // as a difference.
        return L"object";
    }
    default: {
        com::unique_variant text;
        // Types without a case of their own go through the system's conversion: VARIANT_TRUE
        // becomes "vt 11 -1". One that has no text form, such as VT_NULL, leaves its type number
        // alone.
        if (FAILED(VariantChangeType(text.get(), const_cast<VARIANT*>(&v), 0, VT_BSTR))) return L"vt " + std::to_wstring(vt);
        return L"vt " + std::to_wstring(vt) + L" " + std::wstring(com::bstr_view(V_BSTR(text.get())));
    }
    }
}

}  // namespace

const char* name_of(kind k) {
    switch (k) {
    case kind::real: return "real";
    case kind::integer: return "integer";
    case kind::text: return "text";
    case kind::on_off: return "on/off";
    case kind::variant: return "variant";
    case kind::object: return "object";
    default: return "other";
    }
}

std::vector<property> writable(ITypeInfo* dispatch) {
    std::vector<property> out;
    std::set<DISPID> seen;
    for_each_function(dispatch, [&](ITypeInfo* info, const FUNCDESC& desc) {
        // One parameter means the value alone; a property that also takes an index has more and is
        // left out.
        if (!(desc.invkind & (INVOKE_PROPERTYPUT | INVOKE_PROPERTYPUTREF)) || desc.cParams != 1) return;
        // Checked after the filter, so a get with the same DISPID does not use up the entry. A put
        // and a put-by-reference of one property share a DISPID and count once.
        if (!seen.insert(desc.memid).second) return;
        BSTR name = nullptr;
        UINT count = 0;
        info->GetNames(desc.memid, &name, 1, &count);
        out.push_back({name ? name : L"", desc.memid, kind_of(info, desc.lprgelemdescParam[0].tdesc)});
        SysFreeString(name);
    });
    return out;
}

std::vector<DISPID> readable(ITypeInfo* dispatch) {
    std::vector<DISPID> out;
    // Repeats are not removed here; read_all's map folds them into one entry.
    for_each_function(dispatch, [&](ITypeInfo*, const FUNCDESC& desc) {
        // A get's one parameter is its [out, retval] result.
        if (desc.invkind == INVOKE_PROPERTYGET && desc.cParams == 1) out.push_back(desc.memid);
    });
    return out;
}

std::vector<callable> callables(ITypeInfo* dispatch) {
    std::vector<callable> out;
    for_each_function(dispatch, [&](ITypeInfo* info, const FUNCDESC& desc) {
        if (desc.invkind == INVOKE_PROPERTYGET || desc.cParamsOpt == -1 || (desc.wFuncFlags & FUNCFLAG_FRESTRICTED)) return;
        UINT args = 0;
        // A method with one input and an [out, retval] result therefore counts 1.
        for (SHORT i = 0; i < desc.cParams; ++i)
            if (!(desc.lprgelemdescParam[i].paramdesc.wParamFlags & (PARAMFLAG_FRETVAL | PARAMFLAG_FLCID))) ++args;
        BSTR name = nullptr;
        UINT count = 0;
        info->GetNames(desc.memid, &name, 1, &count);
        // INVOKE_ and DISPATCH_ constants have equal values for the two kinds of put, so the cast
        // is enough.
        const WORD flags = desc.invkind == INVOKE_FUNC ? DISPATCH_METHOD : static_cast<WORD>(desc.invkind);
        out.push_back({name ? name : L"", desc.memid, flags, args});
        SysFreeString(name);
    });
    return out;
}

snapshot read_all(IDispatch* object, const std::vector<DISPID>& ids) {
    snapshot s;
    for (DISPID id : ids) {
        DISPPARAMS none{nullptr, nullptr, 0, 0};
        com::unique_variant value;
        HRESULT hr = object->Invoke(id, IID_NULL, 0x0409, DISPATCH_PROPERTYGET, &none, value.put(), nullptr, nullptr);
        wchar_t code[16];
        swprintf(code, 16, L"%08lX ", static_cast<unsigned long>(hr));
        // A success reads like "00000000 r8 2.5"; a failure is the code and a space with no value.
        s.values[id] = code + (SUCCEEDED(hr) ? text_of(*value.get(), s.non_finite) : std::wstring());
    }
    return s;
}

std::wstring differences(const snapshot& before, const snapshot& after) {
    std::wstring out;
    // Only DISPIDs of the first snapshot are visited, so one found in the second alone is not
    // reported. Take both with the same list of ids; an empty result then means that no answer
    // changed.
    for (const auto& [id, text] : before.values) {
        auto it = after.values.find(id);
        const std::wstring now = it == after.values.end() ? L"<missing>" : it->second;
        if (now != text) out += L"DISPID " + std::to_wstring(id) + L": " + text + L" -> " + now + L"\n";
    }
    return out;
}

}  // namespace property_catalog
