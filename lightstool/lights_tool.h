// The lights tool (class LightsTool): a tool-palette tool that remembers a whole light, shows it
// in the Properties palette with the photometric dialogs, and keeps it in its tool data under
// "Light". Clicked or released in the drawing, it creates a light through its command.
#pragma once
#include "VodozEZI.h"
#include "common/lights_tool_object.h"
#include "lights_tool_settings.h"
#include "tools/tool_impl.h"
#include "tools/tool_inner_part.h"

// A named array because a string literal cannot be a template argument. Being inline, it has one
// address in the whole program, so each source file that includes this names the same base class.
inline wchar_t g_lights_tool_name[] = L"Lights Tool";

class CLightsTool final : public VodozEziToolImpl<CLightsTool, ILightsTool2, &CLSID_LightsTool, g_lights_tool_name, 0,
                                                  &IID_ILightsTool2, &LIBID_VodozEZILib>,
                          public ILightsToolObject {
public:
    // Defined in lights_tool.cpp; an interface added to the base list needs an entry there as
    // well, or QueryInterface will not find it through this table.
    static const com::qi_entry interface_map[];

    CLightsTool();
    ~CLightsTool() override;

    // Both COM bases bring their own IUnknown methods. One override of each serves them both and
    // forwards to the shared object, so there is a single reference count whichever interface a
    // client holds.
    STDMETHOD(QueryInterface)(REFIID iid, void** out) noexcept override { return object::QueryInterface(iid, out); }
    STDMETHOD_(ULONG, AddRef)() noexcept override { return object::AddRef(); }
    STDMETHOD_(ULONG, Release)() noexcept override { return object::Release(); }

    // ILightsTool
    STDMETHOD(get_LightType)(int* value) noexcept override;
    // The interface fixes the vtable order, so these declarations may be moved about, but
    // `override` makes the compiler reject a signature that drifts from it.
    STDMETHOD(put_LightType)(int value) noexcept override;
    STDMETHOD(get_Status)(VARIANT_BOOL* value) noexcept override;
    // A VARIANT_BOOL is true as -1, not 1, so a value should be tested against VARIANT_FALSE and
    // never compared with a C++ true.
    STDMETHOD(put_Status)(VARIANT_BOOL value) noexcept override;
    STDMETHOD(get_Shadows)(VARIANT_BOOL* value) noexcept override;
    STDMETHOD(put_Shadows)(VARIANT_BOOL value) noexcept override;
    STDMETHOD(get_HotSpot)(VELOANGLE* value) noexcept override;
    // Hotspot and falloff are separate properties here, but GetPreviewLight() gives them to the
    // light in one call, as a pair.
    STDMETHOD(put_HotSpot)(VELOANGLE value) noexcept override;
    STDMETHOD(get_FallOff)(VELOANGLE* value) noexcept override;
    STDMETHOD(put_FallOff)(VELOANGLE value) noexcept override;
    STDMETHOD(get_Intensity)(VELOUNITLESS* value) noexcept override;
    STDMETHOD(put_Intensity)(VELOUNITLESS value) noexcept override;
    // By COM rules the colour handed out carries a reference that the caller releases; the one
    // passed to the setter stays the caller's and needs its own reference if kept.
    STDMETHOD(get_Color)(IVeloXrCmColor** color) noexcept override;
    STDMETHOD(put_Color)(IVeloXrCmColor* color) noexcept override;
    STDMETHOD(get_PlotGlyph)(VARIANT_BOOL* value) noexcept override;
    STDMETHOD(put_PlotGlyph)(VARIANT_BOOL value) noexcept override;
    STDMETHOD(get_AttenuationType)(int* value) noexcept override;
    STDMETHOD(put_AttenuationType)(int value) noexcept override;
    STDMETHOD(get_UseLimits)(VARIANT_BOOL* value) noexcept override;
    STDMETHOD(put_UseLimits)(VARIANT_BOOL value) noexcept override;
    STDMETHOD(get_StartLimit)(double* value) noexcept override;
    STDMETHOD(put_StartLimit)(double value) noexcept override;
    STDMETHOD(get_EndLimit)(double* value) noexcept override;
    STDMETHOD(put_EndLimit)(double value) noexcept override;
    STDMETHOD(get_ShadowType)(int* value) noexcept override;
    STDMETHOD(put_ShadowType)(int value) noexcept override;
    // A BSTR handed out is freed by the caller, and one passed in is only borrowed for the call,
    // so a setter has to copy what it keeps. The same goes for the other text properties.
    STDMETHOD(get_MapSize)(BSTR* value) noexcept override;
    STDMETHOD(put_MapSize)(BSTR value) noexcept override;
    STDMETHOD(get_Softness)(int* value) noexcept override;
    STDMETHOD(put_Softness)(int value) noexcept override;

    // ILightsTool2
    STDMETHOD(get_LampIntensity)(VARIANT* value) noexcept override;
    // The VARIANT comes in by value but its content still belongs to the caller: the setter must
    // not clear it.
    STDMETHOD(put_LampIntensity)(VARIANT value) noexcept override;
    STDMETHOD(get_ResultIntensity)(BSTR* value) noexcept override;
    STDMETHOD(put_ResultIntensity)(BSTR value) noexcept override;
    STDMETHOD(get_LampColor)(VARIANT* value) noexcept override;
    STDMETHOD(put_LampColor)(VARIANT value) noexcept override;
    STDMETHOD(get_ResultColor)(IVeloXrCmColor** color) noexcept override;
    STDMETHOD(put_ResultColor)(IVeloXrCmColor* color) noexcept override;
    STDMETHOD(get_WebFile)(BSTR* value) noexcept override;
    STDMETHOD(put_WebFile)(BSTR value) noexcept override;
    STDMETHOD(get_WebPreview)(VARIANT* value) noexcept override;
    STDMETHOD(put_WebPreview)(VARIANT value) noexcept override;
    // Three properties for what the light takes as a single vector, which light_after_append holds
    // in degrees.
    STDMETHOD(get_WebRotateX)(VELOANGLE* value) noexcept override;
    STDMETHOD(put_WebRotateX)(VELOANGLE value) noexcept override;
    STDMETHOD(get_WebRotateY)(VELOANGLE* value) noexcept override;
    STDMETHOD(put_WebRotateY)(VELOANGLE value) noexcept override;
    STDMETHOD(get_WebRotateZ)(VELOANGLE* value) noexcept override;
    STDMETHOD(put_WebRotateZ)(VELOANGLE value) noexcept override;
    STDMETHOD(get_HasTarget)(VARIANT_BOOL* value) noexcept override;
    STDMETHOD(put_HasTarget)(VARIANT_BOOL value) noexcept override;
    STDMETHOD(get_ShadowSamples)(long* value) noexcept override;
    STDMETHOD(put_ShadowSamples)(long value) noexcept override;
    STDMETHOD(get_ShadowVisible)(VARIANT_BOOL* value) noexcept override;
    STDMETHOD(put_ShadowVisible)(VARIANT_BOOL value) noexcept override;
    // Exchanged as display text, so it depends on the resource library. Shape 2, for example, is
    // stored under the fixed name "Disk" but shown as whatever text the library holds for it.
    STDMETHOD(get_ShadowShape)(BSTR* value) noexcept override;
    STDMETHOD(put_ShadowShape)(BSTR value) noexcept override;
    STDMETHOD(get_ShadowRadius)(double* value) noexcept override;
    STDMETHOD(put_ShadowRadius)(double value) noexcept override;
    // Together with the intensity and its method this goes to the preview light, so the
    // photometric dialogs see all three.
    STDMETHOD(get_IlluminanceDistance)(double* value) noexcept override;
    STDMETHOD(put_IlluminanceDistance)(double value) noexcept override;
    STDMETHOD(get_ShadowLength)(double* value) noexcept override;
    STDMETHOD(put_ShadowLength)(double value) noexcept override;
    STDMETHOD(get_ShadowWidth)(double* value) noexcept override;
    STDMETHOD(put_ShadowWidth)(double value) noexcept override;

    // ILightsToolObject
    STDMETHOD(GetPreviewLight)(XrDbObjectId* lightId) noexcept override;

    // IVeloTool: the "Light" format.
    STDMETHOD(Load)(IUnknown* toolData) noexcept override;
    // Reads and writes go through lights_tool_format, which gets the whole tool and reaches its
    // state by settings().
    STDMETHOD(Save)(IUnknown* toolData) noexcept override;
    // Nothing is left to clean up after a drop, so this only reports success.
    STDMETHOD(DropFinished)() noexcept override { return com::guard([&] { return S_OK; }); }
    // Dragged into the drawing (lights_tool_drag.cpp).
    STDMETHOD(BeginDrag)() noexcept override;
    STDMETHOD(EndDrag)() noexcept override;
    STDMETHOD(QueryDragEffect)(DWORD, DWORD, POINT, DWORD* effect) noexcept override;
    STDMETHOD(ReleasedInDrawing)(DWORD, DWORD, POINT point) noexcept override;

    // A light dragged from the drawing onto a palette (lights_tool_drop.cpp).
    HRESULT accept_drop(IDataObject* data, DWORD keyState, POINT point, DWORD* accept);
    // An ordinary member, not a COM method: it is not noexcept, so an exception can pass to its
    // caller. The same is true of the HRESULT hooks further down.
    HRESULT drop_data(IDataObject* data, DWORD keyState, POINT point, DWORD* effect, REFGUID stockToolId,
                      REFGUID paletteId, VARIANT* newItems);

    // Hooks of the template.
    static const VELO_OPMPROPMAP_ENTRY* property_map() noexcept;
    // Static, since the property tables are the same for each tool and need no instance.
    static const PER_PROP_DISP_ENTRY* property_display_map() noexcept;
    static std::span<const int> reload_positions() noexcept;
    // A click runs the command that places a light (lights_tool_command.cpp).
    IVeloCommandWrapper* command_wrapper() noexcept { return &palette_part_; }
    // The wrapper returned above is a member of the tool, so its pointer is good only while the
    // tool lives.
    HRESULT run_command();
    HRESULT tool_display_name(DISPID id, BSTR* name);
    HRESULT tool_editable(DISPID id, BOOL* editable);
    HRESULT tool_show_property(DISPID id, BOOL* show);
    HRESULT tool_page_of(DISPID id, CLSID* page);
    HRESULT tool_predefined_strings(DISPID id, CALPOLESTR* strings, CADWORD* cookies);
    // `cookie` is one that tool_predefined_strings() gave out for the same property; the two must
    // agree on its meaning.
    HRESULT tool_predefined_value(DISPID id, DWORD cookie, VARIANT* value);
    HRESULT tool_category_of(DISPID id, PROPCAT* category);
    HRESULT tool_category_name(PROPCAT category, BSTR* name);
    HRESULT tool_parent_category(PROPCAT category, PROPCAT* parent);
    bool unspecified_allowed() const noexcept { return false; }

    // Hooks of the template: a failed load puts the settings back.
    lights_tool_settings tool_state() const { return settings_; }
    // Pairs with tool_state(), which makes a full copy before the load. The copy is moved back in,
    // and as this is noexcept the move assignment of the settings must not throw.
    void restore_tool_state(lights_tool_settings&& kept) noexcept { settings_ = std::move(kept); }

    const lights_tool_settings& settings() const noexcept { return settings_; }
    // The writable form lets the format code fill the settings directly; nothing is checked or
    // announced on the way.
    lights_tool_settings& settings() noexcept { return settings_; }
    // The cast names the path to IDispatch through the automation interface. No reference is
    // added, so a caller that keeps the pointer must add its own.
    IDispatch* self_dispatch() noexcept { return static_cast<ILightsTool2*>(this); }

private:
    // Built before settings_ and destroyed after it, so its destructor must not touch the settings
    // either.
    IOPMPropertyExtensionImpl<CLightsTool> palette_part_;  // the inner part, for the command wrapper
    // The one state behind the properties, the preview light, the click command and the saved
    // data; a new field has to be considered in each of them.
    lights_tool_settings settings_;
};
