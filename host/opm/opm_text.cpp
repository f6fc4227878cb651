#include "opm_text.h"

namespace xropm {

HRESULT load_text(HINSTANCE resources, UINT id, BSTR* out) {
    *out = nullptr;
    if (!id) return S_FALSE;
    // A zero buffer length hands back a pointer into the resource itself: no length limit.
    const wchar_t* text = nullptr;
    int length = LoadStringW(resources, id, reinterpret_cast<LPWSTR>(&text), 0);
    if (length <= 0 || !text) return S_FALSE;
    *out = SysAllocStringLen(text, static_cast<UINT>(length));
    return *out ? S_OK : E_OUTOFMEMORY;
}

}  // namespace xropm
