// What a lights tool offers besides its automation interfaces: a scratch light, outside every
// drawing, that carries the tool's photometric settings, for dialogs that need a real light.
#pragma once
#include <windows.h>
#include <unknwn.h>

#include "db/objects/XrDbObjectId.h"

// {C5BB2D09-431D-403B-A8D3-0AE2068188E6}
struct ILightsToolObject : public IUnknown {
    // 1: the id of the scratch light.
    virtual HRESULT STDMETHODCALLTYPE GetPreviewLight(XrDbObjectId* lightId) = 0;
};

inline constexpr IID IID_ILightsToolObject = {0xC5BB2D09, 0x431D, 0x403B, {0xA8, 0xD3, 0x0A, 0xE2, 0x06, 0x81, 0x88, 0xE6}};

// The same identities for __uuidof (com::uuid_of, typed queries and map entries).
__CRT_UUID_DECL(ILightsToolObject, 0xC5BB2D09, 0x431D, 0x403B, 0xA8, 0xD3, 0x0A, 0xE2, 0x06, 0x81, 0x88, 0xE6)
