// The members every database object shares.
#include <cstdio>

#include "database_object.h"
#include "entity_access.h"

using namespace xrax;

HRESULT XrAxGetHandle(XrAxObjectRef& ref, BSTR* handle) {
    if (!handle) return E_POINTER;
    *handle = nullptr;
    return readAs<XrDbObject>(ref, [&](const XrDbObject& obj) {
        wchar_t text[24] = {};
        // Upper-case hex without prefix or leading zeros: handle 255 gives "FF". A 64-bit value
        // needs at most 16 digits, so 24 characters leave room for the terminator.
        swprintf(text, 24, L"%llX", static_cast<unsigned long long>(obj.handle()));
        return textOut(text, handle);
    });
}

// The run-time class name ("dbLight"), the same name the ActiveXCLSID table is keyed by.
HRESULT XrAxGetObjectName(XrAxObjectRef& ref, BSTR* name) {
    if (!name) return E_POINTER;
    *name = nullptr;
    return readAs<XrDbObject>(ref, [&](const XrDbObject& obj) { return textOut(obj.isA()->name(), name); });
}

// Extended data is in object_xdata.cpp; the host keeps no extension dictionaries.

HRESULT XrAxErase(XrAxObjectRef& ref) {
    // An erase counts as a write: it needs the document lock and an open for write, and a refused
    // erase answers E_INVALIDARG.
    return writeAs<XrDbObject>(ref, [](XrDbObject& obj) { return obj.erase(true); });
}

HRESULT XrAxGetDatabase(XrDbDatabase* db, IDispatch*, IDispatch** database) {
    if (!database) return E_POINTER;
    *database = nullptr;
    // The database comes as a plain pointer rather than through a reference, so null is checked
    // here, before databaseObject is asked for its COM object.
    if (!db) return E_INVALIDARG;
    return guarded([&] { return databaseObject(db, IID_IDispatch, reinterpret_cast<void**>(database)); });
}

HRESULT XrAxHasExtensionDictionary(XrAxObjectRef& ref, VARIANT_BOOL* has) {
    if (!has) return E_POINTER;
    *has = VARIANT_FALSE;
    // The answer is already false; the read only makes an object that cannot be opened fail
    // instead of answering.
    return readAs<XrDbObject>(ref, [](const XrDbObject&) { return S_OK; });
}

HRESULT XrAxGetExtensionDictionary(XrAxObjectRef&, IDispatch*, IDispatch** dictionary) {
    if (dictionary) *dictionary = nullptr;
    return E_NOTIMPL;
}

HRESULT XrAxGetOwnerId(XrAxObjectRef& ref, LONGLONG* ownerId) {
    if (!ownerId) return E_POINTER;
    *ownerId = 0;
    // The id is passed as a 64-bit integer; the zero set beforehand stays when the object cannot
    // be opened.
    return readAs<XrDbObject>(ref, [&](const XrDbObject& obj) {
        *ownerId = obj.ownerId().asOldId();
        return S_OK;
    });
}
