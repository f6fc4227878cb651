#include "document_variables.h"

#include <oleauto.h>

#include <cstdlib>

#include "XrAxAutomation.h"
#include "ed/XrApDocument.h"
#include "ed/XrEdResbuf.h"
#include "hostcom/variant.h"

namespace xrax {
namespace {

// The editor's variables are those of the current document: this one is made current for the
// call and the previous one comes back after it.
class CurrentFor {
public:
    explicit CurrentFor(XrApDocument* doc) : previous_(xrCurDoc()) { xrDocManager()->setCurDocument(doc); }
    ~CurrentFor() { xrDocManager()->setCurDocument(previous_); }
    CurrentFor(const CurrentFor&) = delete;
    CurrentFor& operator=(const CurrentFor&) = delete;

private:
    XrApDocument* previous_;
};

}  // namespace

HRESULT setDocumentVariable(XrApDocument* doc, const wchar_t* name, const VARIANT& value) {
    if (!name || !*name) return E_INVALIDARG;
    hostcom::variant plain;  // a script passes its variables by reference
    if (FAILED(VariantCopyInd(plain.put(), const_cast<VARIANT*>(&value)))) return E_INVALIDARG;
    resbuf rb = {};
    switch (V_VT(plain.ptr())) {
    case VT_I2: rb.restype = RTSHORT; rb.resval.rint = V_I2(plain.ptr()); break;
    case VT_I4: rb.restype = RTLONG; rb.resval.rlong = V_I4(plain.ptr()); break;
    case VT_R8: rb.restype = RTREAL; rb.resval.rreal = V_R8(plain.ptr()); break;
    case VT_BSTR:
        rb.restype = RTSTR;
        rb.resval.rstring = V_BSTR(plain.ptr()) ? V_BSTR(plain.ptr()) : const_cast<wchar_t*>(L"");
        break;
    default: return E_INVALIDARG;
    }
    CurrentFor current(doc);
    // Refused: a read-only variable or a value it does not take.
    return xredSetVar(name, &rb) == RTNORM ? S_OK : E_INVALIDARG;
}

HRESULT getDocumentVariable(XrApDocument* doc, const wchar_t* name, VARIANT* value) {
    if (!value) return E_POINTER;
    if (!name || !*name) return E_INVALIDARG;
    resbuf rb = {};
    int rc;
    {
        CurrentFor current(doc);
        rc = xredGetVar(name, &rb);
    }
    if (rc != RTNORM) return E_INVALIDARG;  // a variable the document does not know
    VariantClear(value);
    switch (rb.restype) {
    case RTSHORT: V_VT(value) = VT_I2; V_I2(value) = rb.resval.rint; return S_OK;
    case RTLONG: V_VT(value) = VT_I4; V_I4(value) = rb.resval.rlong; return S_OK;
    case RTREAL: V_VT(value) = VT_R8; V_R8(value) = rb.resval.rreal; return S_OK;
    case RTSTR: {
        BSTR text = SysAllocString(rb.resval.rstring ? rb.resval.rstring : L"");
        std::free(rb.resval.rstring);
        if (!text) return E_OUTOFMEMORY;
        V_VT(value) = VT_BSTR;
        V_BSTR(value) = text;
        return S_OK;
    }
    case RTPOINT:
    case RT3DPOINT:
        return XrAxPoint3d(XrGePoint3d(rb.resval.rpoint[0], rb.resval.rpoint[1],
                                       rb.restype == RT3DPOINT ? rb.resval.rpoint[2] : 0.0))
            .toVariant(value);
    default: return E_UNEXPECTED;
    }
}

}  // namespace xrax
