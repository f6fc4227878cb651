// The light wrapper's properties as its type information lists them (the dual interface and
// every interface it derives from), and a snapshot of every readable one through IDispatch.
#pragma once
#include <windows.h>
#include <oaidl.h>

#include <map>
#include <string>
#include <vector>

namespace property_catalog {

enum class kind { real, integer, text, on_off, variant, object, other };
const char* name_of(kind k);

struct property {
    std::wstring name;
    DISPID id;
    kind value_kind;  // of the put's value
};

// Writable properties (property put or put-by-reference, one value) of the type information
// `dispatch` hands out, each once.
std::vector<property> writable(ITypeInfo* dispatch);
// DISPIDs of the property gets that take no argument.
std::vector<DISPID> readable(ITypeInfo* dispatch);

// Methods and puts without a vararg list, with the number of arguments a caller passes (the
// [out, retval] and [lcid] parameters left out).
struct callable {
    std::wstring name;
    DISPID id;
    WORD flags;  // DISPATCH_METHOD or DISPATCH_PROPERTYPUT(REF)
    UINT args;
};
std::vector<callable> callables(ITypeInfo* dispatch);

// What each readable property answers, as text: its HRESULT and value (numbers with all
// their digits, arrays element by element, colour objects by their colour and names).
struct snapshot {
    std::map<DISPID, std::wstring> values;
    bool non_finite = false;  // some number read is NaN or infinite
};
snapshot read_all(IDispatch* object, const std::vector<DISPID>& ids);
std::wstring differences(const snapshot& before, const snapshot& after);

}  // namespace property_catalog
