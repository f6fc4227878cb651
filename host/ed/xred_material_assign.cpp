#include "XrEdMaterialAssign.h"

#include <windows.h>
#include <oleauto.h>

#include <cwctype>
#include <vector>

#include "XrApDocument.h"
#include "XrEdCommandPrompt.h"
#include "xred_doc_lock.h"
#include "db/dictionaries/XrDbDictionary.h"
#include "ed_boundary.h"
#include "hostcom/ref.h"
#include "hostcom/variant.h"

namespace {

constexpr const wchar_t* kServiceProgId = L"VodozEZI.SceneDataService";

// A property read by name through IDispatch.
HRESULT getProperty(IDispatch* object, const wchar_t* name, VARIANT* out) {
    DISPID id = 0;
    LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
    // The name is turned into a dispatch id first, so the property can be read without the
    // service's own interface header. An unknown name fails at this step.
    HRESULT hr = object->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
    if (FAILED(hr)) return hr;
    DISPPARAMS none = {nullptr, nullptr, 0, 0};
    return object->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &none, out, nullptr, nullptr);
}

struct ServiceValues {
    std::wstring material;
    bool apply = false;
};

bool readService(ServiceValues& values) {
    CLSID clsid;
    if (FAILED(CLSIDFromProgID(kServiceProgId, &clsid))) return false;
    hostcom::ref<IDispatch> service;
    if (FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch, service.put_void()))) return false;
    hostcom::variant name, apply;
    // Types are not converted: a name that is not a BSTR, or a flag given as an integer, counts as
    // a failed read. values is filled only after both reads succeed.
    if (FAILED(getProperty(service.get(), L"MaterialName", name.put())) || name.vt() != VT_BSTR) return false;
    if (FAILED(getProperty(service.get(), L"IsApplyMaterial", apply.put())) || apply.vt() != VT_BOOL) return false;
    // A null BSTR is a valid empty string. SysStringLen gives the stored length, so embedded zero
    // characters are kept.
    const BSTR text = V_BSTR(&name.get());
    values.material.assign(text ? text : L"", text ? SysStringLen(text) : 0);
    values.apply = V_BOOL(&apply.get()) != VARIANT_FALSE;
    return true;
}

// The line is passed as an argument, so a percent sign in a material name is not read as a format.
void say(const std::wstring& line) { xrutPrintf(L"%ls\n", line.c_str()); }

int assign(XrEdMaterialAssignResult& result) {
    XrApDocument* doc = xrCurDoc();
    if (!doc) return RTERROR;
    ServiceValues values;
    if (!readService(values)) {
        say(L"MATERIALASSIGN: the scene data service is not available.");
        return RTERROR;
    }
    result.material = values.material;
    result.apply = values.apply;
    if (values.material.empty()) {
        say(L"MATERIALASSIGN: no material to assign.");
        return RTERROR;
    }
    if (!values.apply) {
        say(L"MATERIALASSIGN: \"" + values.material + L"\" is not to be applied.");
        return RTNORM;
    }
    XrDbDatabase* db = doc->database();
    XrDbObjectId material;
    {
        XrDbObjectPointer<XrDbDictionary> dict(db->materialDictionaryId(), XrDb::kForRead);
        if (!dict || dict->getAt(values.material.c_str(), material) != Xr::eOk) {
            say(L"MATERIALASSIGN: material \"" + values.material + L"\" is not in the drawing.");
            return RTERROR;
        }
    }
    std::vector<XrDbObjectId> ids;
    xredGetCurrentSelectionSet(ids);
    if (ids.empty()) {
        say(L"MATERIALASSIGN: no objects selected.");
        return RTNORM;
    }
    {
        XrApScopedDocLock lock(doc);
        if (!lock.held()) {
            say(L"MATERIALASSIGN: the drawing is locked.");
            return RTERROR;
        }
        for (XrDbObjectId id : ids) {
            XrDbObjectPointer<XrDbEntity> entity(id, XrDb::kForWrite);
            if (entity && entity->setMaterial(values.material.c_str()) == Xr::eOk)
                ++result.assigned;
            else
                ++result.skipped;
        }
    }
    say(L"MATERIALASSIGN: \"" + values.material + L"\" assigned to " + std::to_wstring(result.assigned) +
        L" object(s)" + (result.skipped ? L", " + std::to_wstring(result.skipped) + L" skipped." : L"."));
    return RTNORM;
}

std::wstring commandName(const wchar_t* text) {
    std::wstring name;
    // "_MaterialAssign" followed by a line break becomes "MATERIALASSIGN". Spaces are kept, so a
    // name with one at its end does not match.
    for (const wchar_t* p = text; *p; ++p)
        if (*p != L'\n' && *p != L'\r') name += static_cast<wchar_t>(std::towupper(*p));
    if (!name.empty() && name[0] == L'_') name.erase(0, 1);
    return name;
}

}  // namespace

int xredMaterialAssign(XrEdMaterialAssignResult* result) {
    return xred::guarded(static_cast<int>(RTERROR), [&] {
        XrEdMaterialAssignResult local;
        const int status = assign(local);
        // The result is copied out for error statuses too, so the caller can see how far assign
        // came.
        if (result) *result = std::move(local);
        return status;
    });
}

int xredRunHostCommand(const wchar_t* text) {
    if (!text) return RTREJ;
    return xred::guarded(static_cast<int>(RTERROR), [&] {
        // An unknown command gives RTREJ, which tells it from a known one that failed with
        // RTERROR.
        if (commandName(text) == L"MATERIALASSIGN") return xredMaterialAssign();
        return static_cast<int>(RTREJ);
    });
}
