// The plain stored properties every entity shares.
#include "entity_access.h"

using namespace xrax;

namespace {

// A null BSTR is a valid empty string in COM, so the text setters pass L"" on instead of a null
// pointer.
const wchar_t* textIn(BSTR text) { return text ? text : L""; }

// The getters return a reference into the open entity. textOut makes its BSTR copy inside the
// read, before the entity is closed, so nothing points into the entity afterwards.
template <class Get>
HRESULT getText(XrAxObjectRef& ref, BSTR* out, Get get) {
    if (!out) return E_POINTER;
    *out = nullptr;
    return readEntity(ref, [&](const XrDbEntity& e) { return textOut(get(e), out); });
}

}  // namespace

HRESULT XrAxGetLayer(XrAxObjectRef& ref, BSTR* layer) {
    return getText(ref, layer, [](const XrDbEntity& e) -> const std::wstring& { return e.layer(); });
}
HRESULT XrAxPutLayer(XrAxObjectRef& ref, BSTR layer) {
    // As in the other setters here, the value is not judged in this layer: the entity's own status
    // decides, and setterResult turns a refused value into E_INVALIDARG.
    return writeEntity(ref, [&](XrDbEntity& e) { return e.setLayer(textIn(layer)); });
}

HRESULT XrAxGetLinetype(XrAxObjectRef& ref, BSTR* linetype) {
    return getText(ref, linetype, [](const XrDbEntity& e) -> const std::wstring& { return e.linetype(); });
}
HRESULT XrAxPutLinetype(XrAxObjectRef& ref, BSTR linetype) {
    return writeEntity(ref, [&](XrDbEntity& e) { return e.setLinetype(textIn(linetype)); });
}

HRESULT XrAxGetLinetypeScale(XrAxObjectRef& ref, double* scale) {
    if (!scale) return E_POINTER;
    // The caller's double is written only once the entity is open; when it cannot be opened, the
    // old number stays and E_FAIL tells the caller not to use it.
    return readEntity(ref, [&](const XrDbEntity& e) {
        *scale = e.linetypeScale();
        return S_OK;
    });
}
HRESULT XrAxPutLinetypeScale(XrAxObjectRef& ref, double scale) {
    return writeEntity(ref, [&](XrDbEntity& e) { return e.setLinetypeScale(scale); });
}

HRESULT XrAxGetVisible(XrAxObjectRef& ref, VARIANT_BOOL* visible) {
    if (!visible) return E_POINTER;
    // VARIANT_TRUE is -1, not 1, so the bool is translated rather than cast; a script that applies
    // a bitwise Not to 1 would get -2, which still counts as true.
    return readEntity(ref, [&](const XrDbEntity& e) {
        *visible = e.visible() ? VARIANT_TRUE : VARIANT_FALSE;
        return S_OK;
    });
}
HRESULT XrAxPutVisible(XrAxObjectRef& ref, VARIANT_BOOL visible) {
    // Anything but zero shows the entity, so a caller that passes 1 is understood as well as one
    // that passes VARIANT_TRUE.
    return writeEntity(ref, [&](XrDbEntity& e) { return e.setVisibility(visible != VARIANT_FALSE); });
}

// Highlighting is how the entity is shown, not a change to it: a read open, so that no
// modification is reported.
HRESULT XrAxHighlight(XrAxObjectRef& ref, VARIANT_BOOL on) {
    // readAs would hand over a const entity, so the open is written out here. Unlike writeEntity
    // it takes no document lock.
    return guarded([&]() -> HRESULT {
        OpenedObject<XrDbEntity> e(ref, XrDb::kForRead);
        if (!e) return E_FAIL;
        e->setHighlight(on != VARIANT_FALSE);
        return S_OK;
    });
}

// Nothing is drawn by this host: an update only checks that the entity is there.
HRESULT XrAxUpdate(XrAxObjectRef& ref) {
    // The empty read answers S_OK for an entity that can be opened and E_FAIL for one that cannot.
    return readEntity(ref, [](const XrDbEntity&) { return S_OK; });
}

HRESULT XrAxGetPlotStyleName(XrAxObjectRef& ref, BSTR* name) {
    return getText(ref, name, [](const XrDbEntity& e) -> const std::wstring& { return e.plotStyleName(); });
}
HRESULT XrAxPutPlotStyleName(XrAxObjectRef& ref, BSTR name) {
    return writeEntity(ref, [&](XrDbEntity& e) { return e.setPlotStyleName(textIn(name)); });
}

HRESULT XrAxGetLineWeight(XrAxObjectRef& ref, long* weight) {
    if (!weight) return E_POINTER;
    return readEntity(ref, [&](const XrDbEntity& e) {
        *weight = e.lineWeight();
        return S_OK;
    });
}
HRESULT XrAxPutLineWeight(XrAxObjectRef& ref, long weight) {
    // long and int are both 32 bits wide on Windows, so the cast loses nothing and the entity sees
    // the very number the caller gave.
    return writeEntity(ref, [&](XrDbEntity& e) { return e.setLineWeight(static_cast<int>(weight)); });
}

HRESULT XrAxGetTransparency(XrAxObjectRef& ref, BSTR* transparency) {
    return getText(ref, transparency, [](const XrDbEntity& e) -> const std::wstring& { return e.transparency(); });
}
HRESULT XrAxPutTransparency(XrAxObjectRef& ref, BSTR transparency) {
    return writeEntity(ref, [&](XrDbEntity& e) { return e.setTransparency(textIn(transparency)); });
}

// The host keeps no hyperlinks.
HRESULT XrAxGetHyperlinks(XrAxObjectRef&, IDispatch*, IDispatch** hyperlinks) {
    // The output is set to null even though the call fails, so a caller that releases it without
    // looking at the result does not use a stray pointer.
    if (hyperlinks) *hyperlinks = nullptr;
    return E_NOTIMPL;
}

HRESULT XrAxGetMaterial(XrAxObjectRef& ref, BSTR* material) {
    return getText(ref, material, [](const XrDbEntity& e) -> const std::wstring& { return e.material(); });
}
HRESULT XrAxPutMaterial(XrAxObjectRef& ref, BSTR material) {
    return writeEntity(ref, [&](XrDbEntity& e) { return e.setMaterial(textIn(material)); });
}
