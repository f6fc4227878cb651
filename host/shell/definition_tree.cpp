/*
 * Walks a graph of COM records through IDispatch and type information alone, so it needs no
 * compiled knowledge of the record interfaces. For each record it first gathers the property gets
 * from the type information, then invokes them one by one. Scalars go onto the record's own line,
 * while objects are put aside and written below it by recursion. Lists are recognised by their
 * interface name and opened into their items. Depth limits end both the walk up the base
 * interfaces and the walk down the records.
 */
#include "definition_tree.h"

#include <cwchar>
#include <vector>

#include "hostcom/bstr.h"
#include "hostcom/ref.h"
#include "hostcom/variant.h"

namespace shell {
namespace {

// One readable property: the name is what the output shows, the id is what Invoke needs. The order
// in the vector is the order on the printed line.
struct member {
    std::wstring name;
    DISPID id;
};

// The property gets of an interface and its bases (base first), from its interface view.
void collect(ITypeInfo* info, std::vector<member>& out, int depth) {
    TYPEATTR* attr = nullptr;
    // The depth is tested before GetTypeAttr, so this return has no attribute block to release.
    if (depth > 8 || FAILED(info->GetTypeAttr(&attr))) return;
    // IDispatch ends the climb; its own functions and those of its base are not properties of a
    // record.
    const bool is_dispatch = attr->guid == IID_IDispatch;
    const WORD funcs = attr->cFuncs, bases = attr->cImplTypes;
    const TYPEKIND kind = attr->typekind;
    // The needed fields are copied out first and the block is released here, so none of the
    // returns below has to do it and attr must not be used any more.
    info->ReleaseTypeAttr(attr);
    if (is_dispatch) return;
    HREFTYPE href = 0;
    hostcom::ref<ITypeInfo> other;
    // A dual interface is usually described first by its dispatch view. The index -1 asks for the
    // matching interface view, whose base chain can be climbed; that view then does all the
    // collecting. A dispatch interface without such a partner adds no members.
    if (kind == TKIND_DISPATCH) {
        if (SUCCEEDED(info->GetRefTypeOfImplType(static_cast<UINT>(-1), &href)) &&
            SUCCEEDED(info->GetRefTypeInfo(href, other.put())))
            collect(other.get(), out, depth + 1);
        return;
    }
    // Implemented type 0 of an interface is its base. It is collected before the loop below, which
    // puts inherited properties first on the line.
    if (bases && SUCCEEDED(info->GetRefTypeOfImplType(0, &href)) && SUCCEEDED(info->GetRefTypeInfo(href, other.put())))
        collect(other.get(), out, depth + 1);
    for (UINT i = 0; i < funcs; ++i) {
        FUNCDESC* desc = nullptr;
        if (FAILED(info->GetFuncDesc(i, &desc))) continue;
        // Only gets are taken: a property with a get and a put has a function description for
        // each, and would otherwise be listed twice.
        if (desc->invkind == INVOKE_PROPERTYGET) {
            hostcom::bstr name;
            info->GetDocumentation(desc->memid, name.put(), nullptr, nullptr, nullptr);
            out.push_back({name.str(), desc->memid});
        }
        // Each description obtained must go back to the same ITypeInfo; the name and the id have
        // been copied by now.
        info->ReleaseFuncDesc(desc);
    }
}

// Gives the interface's short name and, when members is not null, fills it in the same pass. A
// record without type information is called "?" and gets no members, so its line shows no
// properties. The short name also steers write_record, which looks for "RecordList".
std::wstring type_name(IDispatch* record, std::vector<member>* members) {
    hostcom::ref<ITypeInfo> info;
    if (FAILED(record->GetTypeInfo(0, 0x0409, info.put())) || !info) return L"?";
    hostcom::bstr name;
    info->GetDocumentation(MEMBERID_NIL, name.put(), nullptr, nullptr, nullptr);
    if (members) collect(info.get(), *members, 0);
    std::wstring text = name.str();
    // The interface names the kind: IXrDefMaterial is a Material.
    return text.rfind(L"IXrDef", 0) == 0 ? text.substr(6) : text;
}

// Text for the types that fit on a record's line. An empty result means "not shown" to
// write_record; an empty string property still appears, because its two quotes make the text
// non-empty.
std::wstring scalar(const VARIANT& v) {
    wchar_t buffer[64];
    switch (V_VT(&v)) {
    case VT_I4: swprintf(buffer, 64, L"%ld", static_cast<long>(V_I4(&v))); return buffer;
    case VT_I2: swprintf(buffer, 64, L"%d", V_I2(&v)); return buffer;
    // Nine significant digits are enough to tell any two float values apart, at the price of
    // showing 0.1 as 0.100000001.
    case VT_R4: swprintf(buffer, 64, L"%.9g", static_cast<double>(V_R4(&v))); return buffer;
    case VT_BOOL: return V_BOOL(&v) ? L"true" : L"false";
    case VT_BSTR: return L"\"" + hostcom::bstr::text_of(V_BSTR(&v)) + L"\"";
    case VT_ARRAY | VT_UI1: {
        // These starting bounds describe an empty array, so 0 bytes are shown if the bounds cannot
        // be read. Bounds 0 and 15 give 15 - 0 + 1 = 16 bytes; the contents are not printed.
        LONG lower = 0, upper = -1;
        SafeArrayGetLBound(V_ARRAY(&v), 1, &lower);
        SafeArrayGetUBound(V_ARRAY(&v), 1, &upper);
        swprintf(buffer, 64, L"(%ld bytes)", static_cast<long>(upper - lower + 1));
        return buffer;
    }
    default: return {};
    }
}

// Reads a property that takes no arguments. The result code is not passed on, so callers decide by
// the type found in value.
void get(IDispatch* record, DISPID id, hostcom::variant& value) {
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    record->Invoke(id, IID_NULL, 0x0409, DISPATCH_PROPERTYGET, &none, value.put(), nullptr, nullptr);
}

using namer = std::function<std::wstring(IDispatch*)>;

// Writes one record and everything below it, indented by two spaces a level. label is the text
// before the kind: empty for the root, "name: " for a held record, "name[i]: " for a list item.
void write_record(IDispatch* record, const std::wstring& label, int depth, const namer& kind_of, std::wstring& out) {
    const std::wstring indent(2 * depth, L' ');
    // Nothing remembers the records already visited, so this limit is what ends a cycle. A record
    // reached by two paths is written twice.
    if (depth > 16) {
        out += indent + L"...\n";
        return;
    }
    std::vector<member> members;
    const std::wstring interface_name = type_name(record, &members);
    const std::wstring kind = kind_of(record);
    std::wstring line = indent + label + (kind.empty() ? interface_name : kind);
    // Objects wait here until all the scalars are read; writing them at once would put their lines
    // into the output before this record's own.
    std::vector<std::pair<std::wstring, hostcom::ref<IDispatch>>> held;
    for (const member& m : members) {
        hostcom::variant value;
        get(record, m.id, value);
        if (value.vt() == VT_DISPATCH) {
            // A property that holds a null object is dropped without a line.
            if (V_DISPATCH(&value.get())) held.emplace_back(m.name, hostcom::ref<IDispatch>(V_DISPATCH(&value.get())));
            continue;
        }
        const std::wstring text = scalar(value.get());
        if (!text.empty()) line += L" " + m.name + L"=" + text;
    }
    out += line + L"\n";
    for (const auto& [name, child] : held) {
        // A list gets no line of its own. Its items stand one level below the record that holds
        // it, so a property X with two items gives "X[0]: " and "X[1]: ".
        if (type_name(child.get(), nullptr) != L"RecordList") {
            write_record(child.get(), name + L": ", depth + 1, kind_of, out);
            continue;
        }
        hostcom::variant count;
        get(child.get(), 1, count);
        // The count is used only if it came back as a 32-bit integer; any other type, as after a
        // failed read, makes the list count as empty.
        const LONG n = count.vt() == VT_I4 ? V_I4(&count.get()) : 0;
        for (LONG i = 0; i < n; ++i) {
            hostcom::variant index;
            V_VT(index.put()) = VT_I4;
            V_I4(index.ptr()) = i;
            DISPPARAMS params{index.ptr(), nullptr, 1, 0};
            hostcom::variant item;
            // The item is fetched through the default member with a zero-based index. Both flags
            // are passed because a server may expose that member as a method or as a property.
            child->Invoke(DISPID_VALUE, IID_NULL, 0x0409, DISPATCH_METHOD | DISPATCH_PROPERTYGET, &params, item.put(),
                          nullptr, nullptr);
            if (item.vt() == VT_DISPATCH && V_DISPATCH(&item.get()))
                write_record(V_DISPATCH(&item.get()), name + L"[" + std::to_wstring(i) + L"]: ", depth + 1, kind_of, out);
        }
    }
}

}  // namespace

// A null root gives an empty text. Otherwise kind_of must hold a callable, since it is called for
// the root too and an empty std::function would throw.
std::wstring definition_tree(IDispatch* root, const std::function<std::wstring(IDispatch*)>& kind_of) {
    std::wstring out;
    if (root) write_record(root, L"", 0, kind_of, out);
    return out;
}

}  // namespace shell
