// An entity's colour: as a true-colour object and as a colour index.
#include "VeloHost.h"
#include "XrAxColor.h"
#include "com_base.h"
#include "entity_access.h"

using namespace xrax;

HRESULT XrAxGetTrueColor(XrAxObjectRef& ref, IVeloXrCmColor** color) {
    if (!color) return E_POINTER;
    *color = nullptr;
    return readEntity(ref, [&](const XrDbEntity& e) -> HRESULT {
        Released<IVeloXrCmColor> made;
        HRESULT hr = createColorObject(IID_IVeloXrCmColor, reinterpret_cast<void**>(&made.p));
        if (FAILED(hr)) return hr;
        const XrCmColor& c = e.color();
        OwnedBstr name(SysAllocString(c.colorName().c_str())), book(SysAllocString(c.bookName().c_str()));
        if (!name.s || !book.s) return E_OUTOFMEMORY;
        hr = made.p->put_EntityColor(static_cast<long>(c.color()));
        if (SUCCEEDED(hr)) hr = made.p->SetNames(name.s, book.s);
        if (FAILED(hr)) return hr;
        *color = made.p;
        made.p = nullptr;
        return S_OK;
    });
}

HRESULT XrAxPutTrueColor(XrAxObjectRef& ref, IVeloXrCmColor* color) {
    if (!color) return E_INVALIDARG;
    return guarded([&]() -> HRESULT {
        long packed = 0;
        OwnedBstr name, book;
        HRESULT hr = color->get_EntityColor(&packed);
        if (SUCCEEDED(hr)) hr = color->get_ColorName(&name.s);
        if (SUCCEEDED(hr)) hr = color->get_BookName(&book.s);
        if (FAILED(hr)) return hr;
        XrCmColor value;
        if (value.setColor(static_cast<std::uint32_t>(packed)) != Xr::eOk) return E_INVALIDARG;
        value.setNames(name.s ? name.s : L"", book.s ? book.s : L"");
        return writeEntity(ref, [&](XrDbEntity& e) { return e.setColor(value); });
    });
}

HRESULT XrAxGetColor(XrAxObjectRef& ref, long* colorIndex) {
    if (!colorIndex) return E_POINTER;
    return readEntity(ref, [&](const XrDbEntity& e) {
        *colorIndex = e.colorIndex();
        return S_OK;
    });
}

HRESULT XrAxPutColor(XrAxObjectRef& ref, long colorIndex) {
    // Checked here: a long outside the 16 bits of an index must not wrap into a valid one.
    if (colorIndex < 0 || colorIndex > 256) return E_INVALIDARG;
    return writeEntity(ref, [&](XrDbEntity& e) { return e.setColorIndex(static_cast<std::int16_t>(colorIndex)); });
}
