// The camera tool (class XrCameraToolPalette): a tool-palette tool that remembers a camera
// configuration and, when clicked, starts the host's camera command with it.
#pragma once
#include "VodozEZI.h"
#include "camera_tool_settings.h"
#include "tools/tool_impl.h"
#include "tools/tool_inner_part.h"
#include "tools/tool_xml.h"

inline wchar_t g_camera_tool_name[] = L"Camera Tool";

class CXrCameraToolPalette final
    : public VodozEziToolImpl<CXrCameraToolPalette, IXrCameraToolPalette, &CLSID_XrCameraToolPalette,
                              g_camera_tool_name, 0, &IID_IXrCameraToolPalette, &LIBID_VodozEZILib> {
public:
    // No entries of its own in front of the tools' common list.
    static inline const com::qi_entry* const interface_map = tool_entries();

    CXrCameraToolPalette();
    ~CXrCameraToolPalette() override;

    // IXrCameraToolPalette
    STDMETHOD(get_LensLength)(BSTR* value) noexcept override;
    STDMETHOD(put_LensLength)(BSTR value) noexcept override;
    STDMETHOD(get_FieldOfView)(BSTR* value) noexcept override;
    STDMETHOD(put_FieldOfView)(BSTR value) noexcept override;
    STDMETHOD(get_RollAngle)(BSTR* value) noexcept override;
    STDMETHOD(put_RollAngle)(BSTR value) noexcept override;
    STDMETHOD(get_IsPlotable)(VARIANT_BOOL* value) noexcept override;
    STDMETHOD(put_IsPlotable)(VARIANT_BOOL value) noexcept override;
    STDMETHOD(get_FrontPlane)(double* value) noexcept override;
    STDMETHOD(put_FrontPlane)(double value) noexcept override;
    STDMETHOD(get_BackPlane)(double* value) noexcept override;
    STDMETHOD(put_BackPlane)(double value) noexcept override;
    STDMETHOD(get_Clipping)(BSTR* value) noexcept override;
    STDMETHOD(put_Clipping)(BSTR value) noexcept override;
    STDMETHOD(get_DiffProp)(double* value) noexcept override;
    STDMETHOD(put_DiffProp)(double value) noexcept override;
    STDMETHOD(CreateToolPalette)(BSTR tip, BSTR bitmap) noexcept override;

    // The lens length is kept in the tool data as its exact decimal text, which reads back through
    // the same put: the drawing's precision would round digits away on every save.
    HRESULT SavePropertyToXml(IXMLDOMNode* element, int position) override {
        const tool_property* p = property_at(position);
        if (!p || p->id != kLensLengthId || !element) return VodozEziToolImpl::SavePropertyToXml(element, position);
        return com::guard([&] { return tool_xml::write_real(element, L"PropertyValue", settings_.lens_length), S_OK; });
    }

    // Hooks of the template.
    IVeloCommandWrapper* command_wrapper() noexcept { return &palette_part_; }
    HRESULT run_command();
    HRESULT refresh_tool();
    HRESULT accept_drop(IDataObject* data, DWORD keyState, POINT point, DWORD* accept);
    HRESULT drop_data(IDataObject* data, DWORD keyState, POINT point, DWORD* effect, REFGUID stockToolId,
                      REFGUID paletteId, VARIANT* newItems);
    HRESULT tool_display_name(DISPID id, BSTR* name);
    HRESULT tool_show_property(DISPID id, BOOL* show);
    HRESULT tool_category_of(DISPID id, PROPCAT* category);
    HRESULT tool_category_name(PROPCAT category, BSTR* name);
    HRESULT tool_predefined_strings(DISPID id, CALPOLESTR* strings, CADWORD* cookies);
    HRESULT tool_predefined_value(DISPID id, DWORD cookie, VARIANT* value);

    camera_tool_settings tool_state() const { return settings_; }
    void restore_tool_state(camera_tool_settings&& kept) noexcept { settings_ = kept; }

    const camera_tool_settings& settings() const noexcept { return settings_; }

private:
    static constexpr DISPID kLensLengthId = 1;

    IOPMPropertyExtensionImpl<CXrCameraToolPalette> palette_part_;
    camera_tool_settings settings_;
};
