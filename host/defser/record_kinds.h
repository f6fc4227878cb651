// The record kinds: the XML element of each, its interface and its factory.
#pragma once
#include <windows.h>
#include <oaidl.h>

#include <string_view>

namespace defser {

struct RecordKind {
    const wchar_t* element;
    const IID* iid;
    HRESULT (*create)(IDispatch**);
};

// The kind whose element is `element`; null when none is.
const RecordKind* kindByElement(std::wstring_view element);
// The kind of `record` (asked for each kind's interface); null when it is none of them.
const RecordKind* kindOf(IDispatch* record);
const RecordKind* rootKind();
// The name a failure of interface `iid` is told under: the record's element name, or the
// serializer's or the list's.
const wchar_t* sourceName(REFIID iid);

}  // namespace defser
