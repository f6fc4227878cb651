// An entity's colour: as a true-colour object and as a colour index.
#include "VeloHost.h"
#include "XrAxColor.h"
#include "entity_access.h"
#include "hostcom/bstr.h"
#include "hostcom/ref.h"

using namespace xrax;

// The colour object is filled while the entity is open for read, and the caller's pointer is set
// only once both the packed value and the names are in. A failure on the way releases the
// half-filled object and leaves null.
HRESULT XrAxGetTrueColor(XrAxObjectRef& ref, IVeloXrCmColor** color) {
    if (!color) return E_POINTER;
    *color = nullptr;
    return readEntity(ref, [&](const XrDbEntity& e) -> HRESULT {
        hostcom::ref<IVeloXrCmColor> made;
        HRESULT hr = createColorObject(IID_IVeloXrCmColor, made.put_void());
        if (FAILED(hr)) return hr;
        const XrCmColor& c = e.color();
        hostcom::bstr name(c.colorName()), book(c.bookName());
        if (!name.ok() || !book.ok()) return E_OUTOFMEMORY;
        hr = made->put_EntityColor(static_cast<long>(c.color()));
        if (SUCCEEDED(hr)) hr = made->SetNames(name.get(), book.get());
        if (FAILED(hr)) return hr;
        *color = made.detach();
        return S_OK;
    });
}

// Everything is read from the colour object before the document is locked, so a getter that fails,
// or a packed value XrCmColor refuses, leaves the entity untouched.
HRESULT XrAxPutTrueColor(XrAxObjectRef& ref, IVeloXrCmColor* color) {
    if (!color) return E_INVALIDARG;
    return guarded([&]() -> HRESULT {
        long packed = 0;
        hostcom::bstr name, book;
        HRESULT hr = color->get_EntityColor(&packed);
        if (SUCCEEDED(hr)) hr = color->get_ColorName(name.put());
        if (SUCCEEDED(hr)) hr = color->get_BookName(book.put());
        if (FAILED(hr)) return hr;
        XrCmColor value;
        if (value.setColor(static_cast<std::uint32_t>(packed)) != Xr::eOk) return E_INVALIDARG;
        // A null BSTR stands for an empty string, so a colour without names is taken as well.
        value.setNames(name.get() ? name.get() : L"", book.get() ? book.get() : L"");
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
    // The range check leaves 0 to 256, which the 16-bit cast keeps as it is; 65537 would otherwise
    // have arrived as 1.
    return writeEntity(ref, [&](XrDbEntity& e) { return e.setColorIndex(static_cast<std::int16_t>(colorIndex)); });
}
