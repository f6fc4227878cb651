// System variables of one document as automation values: VT_I2, VT_I4, VT_R8 and VT_BSTR go
// in as RTSHORT, RTLONG, RTREAL and RTSTR and come back the same way (a point as an array).
#pragma once
#include <windows.h>
#include <oaidl.h>

class XrApDocument;

namespace xrax {
HRESULT setDocumentVariable(XrApDocument* doc, const wchar_t* name, const VARIANT& value);
HRESULT getDocumentVariable(XrApDocument* doc, const wchar_t* name, VARIANT* value);
}  // namespace xrax
