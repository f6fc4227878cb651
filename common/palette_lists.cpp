/*
 * Builds the strings, lists and VARIANTs that pass to a COM caller, who then owns and frees them;
 * each function makes its new data before it touches the output.
 */
#include "palette_lists.h"

#include <algorithm>
#include <memory>

#include "camera_resources.h"
#include "com/owners.h"

namespace {

struct task_mem_free {
    void operator()(void* p) const noexcept { CoTaskMemFree(p); }
};

}  // namespace

HRESULT hand_out_list(const palette_list& list, CALPOLESTR* strings, CADWORD* cookies) noexcept {
    if (!strings || !cookies) return E_POINTER;
    const ULONG n = static_cast<ULONG>(list.size());
    // An empty list still allocates one element, so a null pointer here means only that memory ran
    // out.
    std::unique_ptr<LPOLESTR, task_mem_free> texts(
        static_cast<LPOLESTR*>(CoTaskMemAlloc(sizeof(LPOLESTR) * std::max<ULONG>(n, 1))));
    std::unique_ptr<DWORD, task_mem_free> values(static_cast<DWORD*>(CoTaskMemAlloc(sizeof(DWORD) * std::max<ULONG>(n, 1))));
    if (!texts || !values) return E_OUTOFMEMORY;
    LPOLESTR* t = texts.get();
    for (ULONG i = 0; i < n; ++i) {
        t[i] = com::make_bstr_nothrow(list[i].first);
        values.get()[i] = list[i].second;
        if (!t[i]) {
            // The deleter frees just the array, so strings already made are freed here: a failure
            // at i = 2 frees 0 and 1.
            for (ULONG j = 0; j < i; ++j) com::unique_bstr(t[j]).reset();
            return E_OUTOFMEMORY;
        }
    }
    strings->cElems = n;
    strings->pElems = texts.release();
    cookies->cElems = n;
    cookies->pElems = values.release();
    return S_OK;
}

HRESULT resource_text(unsigned id, BSTR* out) {
    if (!out) return E_POINTER;
    camera_resources_scope texts;
    *out = com::make_bstr(camera_resources_scope::text(id).str()).release();
    return S_OK;
}

HRESULT text_value(const std::wstring& text, VARIANT* value) noexcept {
    if (!value) return E_POINTER;
    // Made before the clear, so `value` keeps its old content when memory runs out; it must
    // already be initialized.
    BSTR b = com::make_bstr_nothrow(text);
    if (!b) return E_OUTOFMEMORY;
    VariantClear(value);
    V_VT(value) = VT_BSTR;
    V_BSTR(value) = b;
    return S_OK;
}
