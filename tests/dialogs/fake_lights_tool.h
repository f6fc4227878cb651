// A stand-in lights tool: it answers ILightsTool2 and ILightsToolObject, keeps the properties
// the dialogs use and records the order of the writes. Everything else is not implemented.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "VodozEZI.h"
#include "com/com_ptr.h"
#include "com/owners.h"
#include "common/lights_tool_object.h"

// Defines both accessors of one property. They must exist because the class cannot be instantiated
// while a pure virtual of the interface lacks an override.
#define FAKE_UNUSED_PROPERTY(name, type)                                                    \
    STDMETHOD(get_##name)(type*) override { return E_NOTIMPL; }                           \
    STDMETHOD(put_##name)(type) override { return E_NOTIMPL; }

// The object lives on the heap and is counted through refs_. Tests set the public fields directly,
// which leaves no trace in writes; only the put_ methods add to it.
class fake_lights_tool final : public ILightsTool2, public ILightsToolObject {
public:
    // State the dialogs read and write.
    com::unique_variant lamp_intensity, lamp_color;
    std::wstring web_file;
    double intensity = 1, distance = 1;
    com::com_ptr<IVeloXrCmColor> color;
    // While this is null the tool has no scratch light, and GetPreviewLight fails.
    XrDbObjectId preview_light;
    HRESULT web_file_read = S_OK;  // what reading WebFile answers
    std::vector<std::wstring> writes;  // property names in the order written

    // IUnknown
    STDMETHOD(QueryInterface)(REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        // IUnknown gets the same pointer as the tool interfaces. COM compares objects by that
        // pointer, so it must not depend on which of the two bases was asked.
        if (iid == IID_IUnknown || iid == IID_IDispatch || iid == IID_ILightsTool || iid == IID_ILightsTool2)
            *out = static_cast<ILightsTool2*>(this);
        else if (iid == IID_ILightsToolObject)
            *out = static_cast<ILightsToolObject*>(this);
        else
            return E_NOINTERFACE;
        // The reference is added only after an interface was found; the refusal above returns with
        // a null pointer and an unchanged count.
        AddRef();
        return S_OK;
    }
    // The count is a plain integer without interlocked operations, so a fake must stay on one
    // thread.
    STDMETHOD_(ULONG, AddRef)() override { return ++refs_; }
    STDMETHOD_(ULONG, Release)() override {
        // The new count is kept in a local because refs_ no longer exists once the object has
        // deleted itself.
        ULONG n = --refs_;
        if (n == 0) delete this;
        return n;
    }

    // IDispatch
    STDMETHOD(GetTypeInfoCount)(UINT*) override { return E_NOTIMPL; }
    STDMETHOD(GetTypeInfo)(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHOD(GetIDsOfNames)(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    // Calls by name or dispatch id fail, so the properties can be reached only through the
    // interface's own methods.
    STDMETHOD(Invoke)(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override { return E_NOTIMPL; }

    // ILightsToolObject
    STDMETHOD(GetPreviewLight)(XrDbObjectId* id) override {
        if (!id) return E_POINTER;
        *id = preview_light;
        // The id is stored in both cases, so on failure the caller holds a null id and not an old
        // one.
        return preview_light.isNull() ? E_FAIL : S_OK;
    }

    // The properties the dialogs use.
    STDMETHOD(get_Intensity)(VELOUNITLESS* v) override {
        *v = intensity;
        return S_OK;
    }
    STDMETHOD(put_Intensity)(VELOUNITLESS v) override {
        // The name is recorded before the value is stored, here and in the other setters, so
        // writes tells the order of the calls.
        written(L"Intensity");
        intensity = v;
        return S_OK;
    }
    STDMETHOD(get_Color)(IVeloXrCmColor** v) override { return color.copy_to(v); }
    STDMETHOD(put_Color)(IVeloXrCmColor* v) override {
        written(L"Color");
        // The caller's colour object itself is kept, not a copy of its value. A test can therefore
        // tell by address whether two tools were given the same object.
        color = com::com_ptr<IVeloXrCmColor>(v);
        return S_OK;
    }
    // VariantCopy duplicates an array together with its elements, so the caller may change or free
    // its result without touching the tool's value.
    STDMETHOD(get_LampIntensity)(VARIANT* v) override { return VariantCopy(v, lamp_intensity.get()); }
    STDMETHOD(put_LampIntensity)(VARIANT v) override {
        written(L"LampIntensity");
        // The setter also keeps a copy, since a by-value VARIANT argument still belongs to the
        // caller. As the name is already recorded, a copy that fails shows up in writes too.
        return VariantCopy(lamp_intensity.put(), &v);
    }
    STDMETHOD(get_LampColor)(VARIANT* v) override { return VariantCopy(v, lamp_color.get()); }
    STDMETHOD(put_LampColor)(VARIANT v) override {
        written(L"LampColor");
        return VariantCopy(lamp_color.put(), &v);
    }
    STDMETHOD(get_WebFile)(BSTR* v) override {
        // An injected failure returns before the output is touched, so a caller must look at the
        // result before it uses the text.
        if (FAILED(web_file_read)) return web_file_read;
        // The caller owns the new BSTR and frees it. An empty web_file gives an empty string, not
        // null; null here means that the allocation failed.
        return (*v = SysAllocString(web_file.c_str())) ? S_OK : E_OUTOFMEMORY;
    }
    STDMETHOD(put_WebFile)(BSTR v) override {
        written(L"WebFile");
        web_file = std::wstring(com::bstr_view(v));
        return S_OK;
    }
    STDMETHOD(get_IlluminanceDistance)(double* v) override {
        *v = distance;
        return S_OK;
    }
    STDMETHOD(put_IlluminanceDistance)(double v) override {
        written(L"IlluminanceDistance");
        distance = v;
        return S_OK;
    }

    // The remaining properties answer E_NOTIMPL and are not recorded. A dialog that begins to use
    // one needs a real pair above in its place.
    FAKE_UNUSED_PROPERTY(LightType, int)
    FAKE_UNUSED_PROPERTY(Status, VARIANT_BOOL)
    FAKE_UNUSED_PROPERTY(Shadows, VARIANT_BOOL)
    FAKE_UNUSED_PROPERTY(HotSpot, VELOANGLE)
    FAKE_UNUSED_PROPERTY(FallOff, VELOANGLE)
    FAKE_UNUSED_PROPERTY(PlotGlyph, VARIANT_BOOL)
    FAKE_UNUSED_PROPERTY(AttenuationType, int)
    FAKE_UNUSED_PROPERTY(UseLimits, VARIANT_BOOL)
    FAKE_UNUSED_PROPERTY(StartLimit, double)
    FAKE_UNUSED_PROPERTY(EndLimit, double)
    FAKE_UNUSED_PROPERTY(ShadowType, int)
    FAKE_UNUSED_PROPERTY(MapSize, BSTR)
    FAKE_UNUSED_PROPERTY(Softness, int)
    FAKE_UNUSED_PROPERTY(ResultIntensity, BSTR)
    FAKE_UNUSED_PROPERTY(ResultColor, IVeloXrCmColor*)
    FAKE_UNUSED_PROPERTY(WebPreview, VARIANT)
    FAKE_UNUSED_PROPERTY(WebRotateX, VELOANGLE)
    FAKE_UNUSED_PROPERTY(WebRotateY, VELOANGLE)
    FAKE_UNUSED_PROPERTY(WebRotateZ, VELOANGLE)
    FAKE_UNUSED_PROPERTY(HasTarget, VARIANT_BOOL)
    FAKE_UNUSED_PROPERTY(ShadowSamples, long)
    FAKE_UNUSED_PROPERTY(ShadowVisible, VARIANT_BOOL)
    FAKE_UNUSED_PROPERTY(ShadowShape, BSTR)
    FAKE_UNUSED_PROPERTY(ShadowRadius, double)
    FAKE_UNUSED_PROPERTY(ShadowLength, double)
    FAKE_UNUSED_PROPERTY(ShadowWidth, double)

    static com::com_ptr<fake_lights_tool> make() {
        com::com_ptr<fake_lights_tool> out;
        // A new object already counts one reference. attach takes that one over without adding
        // another; an added one would never be released.
        out.attach(new fake_lights_tool);
        return out;
    }

private:
    fake_lights_tool() = default;
    // The private destructor rules out stack objects and an outside delete, so Release alone ends
    // the object's life.
    ~fake_lights_tool() = default;
    void written(const wchar_t* name) { writes.push_back(name); }
    ULONG refs_ = 1;
};

#undef FAKE_UNUSED_PROPERTY

// An object that is neither a light nor a tool.
class plain_object final : public IUnknown {
public:
    // Only IUnknown is answered, so any query for a light or tool interface fails. The null result
    // is what selects E_NOINTERFACE below.
    STDMETHOD(QueryInterface)(REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        *out = iid == IID_IUnknown ? this : nullptr;
        if (!*out) return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    STDMETHOD_(ULONG, AddRef)() override { return ++refs_; }
    STDMETHOD_(ULONG, Release)() override {
        ULONG n = --refs_;
        if (n == 0) delete this;
        return n;
    }
    static com::com_ptr<IUnknown> make() {
        com::com_ptr<IUnknown> out;
        // As with the tool, the first reference comes from refs_ starting at 1.
        out.attach(new plain_object);
        return out;
    }

private:
    ULONG refs_ = 1;
};
