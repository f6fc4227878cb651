/*
 * Implements the application automation object, through which a client opens and counts documents,
 * loads and unloads modules, adds tool palettes and drives a scripted user. The constructor
 * records the object in g_application and the destructor clears it, so createApplicationObject
 * hands out the existing object while there is one and otherwise creates it. For the scripted
 * user, a client pushes answers and reads back as text what the user was shown.
 */
#include "application.h"

#include <oleauto.h>

#include <string>

#include "VeloHost.h"
#include "XrAxAutomation.h"
#include "dispatch_object.h"
#include "document.h"
#include "hostcom/variant.h"
#include "ed/XrApDocument.h"
#include "ed/XrEdUser.h"
#include "entity_access.h"
#include "rx/xrrx_modules.h"
#include "tool_palettes.h"

namespace xrax {
namespace {

class ApplicationObject;
ApplicationObject* g_application = nullptr;  // holds no reference

// One line per interaction the scripted user was shown: kind, name, title, text, tab-separated.
std::wstring userLogText() {
    // Each entry ends in a newline, the last one included, so two entries give two lines and an
    // empty log gives empty text.
    std::wstring text;
    for (const XrEdShown& shown : xruser::log())
        text += shown.kind + L'\t' + shown.name + L'\t' + shown.title + L'\t' + shown.text + L'\n';
    return text;
}

class ApplicationObject final : public DispatchObject<IVeloApplication> {
public:
    ApplicationObject() { g_application = this; }
    ~ApplicationObject() override { g_application = nullptr; }

    // A missing or empty title makes an untitled drawing ("Drawing1", ...).
    HRESULT STDMETHODCALLTYPE NewDocument(VARIANT title, IVeloDocument** document) override {
        if (!document) return E_POINTER;
        *document = nullptr;
        return guarded([&]() -> HRESULT {
            hostcom::variant text;
            // Without the by-reference flag, a VT_ERROR, VT_EMPTY or VT_NULL passed by reference
            // counts as missing too. Automation clients pass an omitted optional argument as
            // VT_ERROR.
            const VARTYPE vt = V_VT(&title) & ~VT_BYREF;
            const bool missing = vt == VT_ERROR || vt == VT_EMPTY || vt == VT_NULL;
            // Titles of other types are converted, so the number 12 becomes "12"; a value with no
            // text form, such as an array, is refused before a document is made. The variant owns
            // the converted text and outlives the newDocument call that reads it.
            if (!missing && FAILED(VariantChangeType(text.put(), &title, 0, VT_BSTR))) return E_INVALIDARG;
            XrApDocument* doc = xrDocManager()->newDocument(missing ? nullptr : V_BSTR(&text.get()));
            if (!doc) return E_OUTOFMEMORY;
            return documentObject(doc, document);
        });
    }

    // Nothing when no document is open.
    HRESULT STDMETHODCALLTYPE get_ActiveDocument(IVeloDocument** document) override {
        if (!document) return E_POINTER;
        *document = nullptr;
        return guarded([&]() -> HRESULT {
            XrApDocument* doc = xrCurDoc();
            // With no current document this is S_OK and a null pointer, so callers must test the
            // pointer as well as the result.
            return doc ? documentObject(doc, document) : S_OK;
        });
    }

    HRESULT STDMETHODCALLTYPE get_DocumentCount(long* count) override {
        if (!count) return E_POINTER;
        return guarded([&] {
            *count = static_cast<long>(xrDocManager()->documents().size());
            return S_OK;
        });
    }

    // A module that does not load is reported as VARIANT_FALSE with S_OK; error results are kept
    // for bad arguments and for what guarded answers.
    HRESULT STDMETHODCALLTYPE LoadModule(BSTR path, VARIANT_BOOL* loaded) override {
        if (!loaded) return E_POINTER;
        if (!path || !*path) return E_INVALIDARG;
        return guarded([&] {
            *loaded = xrrxLoadModule(path, false, false) ? VARIANT_TRUE : VARIANT_FALSE;
            return S_OK;
        });
    }

    HRESULT STDMETHODCALLTYPE UnloadModule(BSTR path, VARIANT_BOOL* unloaded) override {
        if (!unloaded) return E_POINTER;
        if (!path || !*path) return E_INVALIDARG;
        return guarded([&] {
            *unloaded = xrrxUnloadModule(path, false) ? VARIANT_TRUE : VARIANT_FALSE;
            return S_OK;
        });
    }

    HRESULT STDMETHODCALLTYPE get_UserLog(BSTR* log) override {
        if (!log) return E_POINTER;
        *log = nullptr;
        return guarded([&] { return textOut(userLogText(), log); });
    }

    HRESULT STDMETHODCALLTYPE PushAnswer(long answer) override {
        return guarded([&] {
            xruser::push(XrEdAnswer::Button(static_cast<int>(answer)));
            return S_OK;
        });
    }

    HRESULT STDMETHODCALLTYPE PushPointAnswer(double x, double y, double z) override {
        return guarded([&] {
            xruser::push(XrEdAnswer::Point(XrGePoint3d(x, y, z)));
            return S_OK;
        });
    }

    // The index counts from 0, so index 1 of the array (1.5, 2, 3) answers 2. The value is written
    // only after the whole point has been read, and stays untouched on failure.
    HRESULT STDMETHODCALLTYPE PointCoordinate(VARIANT point, long index, double* value) override {
        if (!value) return E_POINTER;
        if (index < 0 || index > 2) return E_INVALIDARG;
        XrAxPoint3d p;
        HRESULT hr = p.setFromVariant(point);
        if (FAILED(hr)) return hr;
        *value = p[index];
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE AddToolPalette(BSTR name, IVeloToolPalette** palette) override {
        return addToolPalette(name, palette);
    }
};

}  // namespace

HRESULT createApplicationObject(REFIID iid, void** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    return guarded([&]() -> HRESULT {
        // QueryInterface adds the caller's reference, which g_application itself does not hold; it
        // also answers the error when the object lacks the interface.
        if (g_application) return g_application->QueryInterface(iid, out);
        return createObject<ApplicationObject>(iid, out);
    });
}

}  // namespace xrax

// The cast fits because asking for IID_IDispatch makes the stored pointer an IDispatch pointer; a
// null out is refused by the called function.
HRESULT XrAxGetApplication(IDispatch** out) {
    return xrax::createApplicationObject(IID_IDispatch, reinterpret_cast<void**>(out));
}
