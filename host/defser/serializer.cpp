#include "serializer.h"

#include <new>

#include "XrDefinition.h"
#include "definition_text.h"
#include "dispatch_base.h"
#include "error_info.h"
#include "hostcom/bstr.h"
#include "record_kinds.h"
#include "text_limits.h"

namespace defser {
namespace {

// The one boundary where refusals and C++ failures become HRESULTs with error info.
template <class F>
HRESULT guarded(F&& body) noexcept {
    try {
        return body();
    } catch (const refusal& r) {
        // Raising the error info can itself throw. Without this inner try the exception would
        // leave a noexcept function and end the process; with it the caller still gets the code,
        // just without the text.
        try {
            return raise(r.source, r.hr, r.text);
        } catch (...) {
            return r.hr;
        }
    } catch (const std::bad_alloc&) {
        return raise(IID_IXrDefinitionSerializer, E_OUTOFMEMORY, L"out of memory");
    } catch (...) {
        return E_UNEXPECTED;
    }
}

class Serializer : public DispatchBase<IXrDefinitionSerializer> {
public:
    HRESULT STDMETHODCALLTYPE read(BSTR xml, VARIANT* root) override {
        if (!root) return E_POINTER;
        VariantInit(root);
        return guarded([&] {
            // Not even copied when it is too long.
            if (SysStringLen(xml) > kMaxTextChars) throw refusal{IID_IXrDefinitionSerializer, E_INVALIDARG, tooLong()};
            hostcom::ref<IDispatch> graph = readDefinition(hostcom::bstr::text_of(xml));
            V_VT(root) = VT_DISPATCH;
            V_DISPATCH(root) = graph.detach();
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE write(VARIANT root, BSTR* xml) override {
        if (!xml) return E_POINTER;
        *xml = nullptr;
        return guarded([&] {
            const VARIANT* in = V_VT(&root) == (VT_BYREF | VT_VARIANT) ? V_VARIANTREF(&root) : &root;
            hostcom::ref<IDispatch> record;
            IUnknown* held = V_VT(in) == VT_DISPATCH ? V_DISPATCH(in) : V_VT(in) == VT_UNKNOWN ? V_UNKNOWN(in) : nullptr;
            if (held) held->QueryInterface(IID_IDispatch, record.put_void());
            if (!record)
                throw refusal{IID_IXrDefinitionSerializer, E_INVALIDARG, L"write takes a Material record"};
            hostcom::bstr text(writeDefinition(record.get()));
            if (!text.ok()) throw std::bad_alloc();
            *xml = text.detach();
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE create(BSTR kind, IDispatch** record) override {
        if (!record) return E_POINTER;
        *record = nullptr;
        return guarded([&] {
            const std::wstring name = hostcom::bstr::text_of(kind);
            const RecordKind* k = kindByElement(name);
            if (!k) throw refusal{IID_IXrDefinitionSerializer, E_INVALIDARG, L"no record kind \"" + name + L"\""};
            return k->create(record);
        });
    }
    HRESULT STDMETHODCALLTYPE kindOf(IDispatch* record, BSTR* kind) override {
        if (!kind) return E_POINTER;
        const RecordKind* k = defser::kindOf(record);
        *kind = SysAllocString(k ? k->element : L"");
        return *kind ? S_OK : E_OUTOFMEMORY;
    }
};

}  // namespace

HRESULT createSerializer(REFIID iid, void** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    Serializer* s = new (std::nothrow) Serializer();
    if (!s) return E_OUTOFMEMORY;
    HRESULT hr = s->QueryInterface(iid, out);
    // Drops the creation reference. After a successful query the caller's reference keeps the
    // object alive; after a failed one this destroys it.
    s->Release();
    return hr;
}

}  // namespace defser
