// The material tool (class MaterialTool): a tool-palette tool carrying one material as a
// definition in its tool data. Made by dropping or pasting material-library data on a palette;
// a click brings the material into the drawing and starts the host's material assignment.
#pragma once
#include "VodozEZI.h"
#include "tools/tool_impl.h"

inline wchar_t g_material_tool_name[] = L"Material Tool";

class CMaterialTool;
using CMaterialToolBase = VodozEziToolImpl<CMaterialTool, IMaterialTool, &CLSID_MaterialTool, g_material_tool_name, 0,
                                           &IID_IMaterialTool, &LIBID_VodozEZILib>;

class CMaterialTool final : public CMaterialToolBase, public IVeloTool2 {
public:
    static const com::qi_entry interface_map[];
    static constexpr const wchar_t* kMarkerFormat = L"VeloFibrelMaterialFromToolPalette.17";

    CMaterialTool();
    ~CMaterialTool() override;

    STDMETHOD(QueryInterface)(REFIID iid, void** out) noexcept override { return object::QueryInterface(iid, out); }
    STDMETHOD_(ULONG, AddRef)() noexcept override { return object::AddRef(); }
    STDMETHOD_(ULONG, Release)() noexcept override { return object::Release(); }

    // IVeloTool
    STDMETHOD(GetToolFlags)(int* flags) noexcept override;
    // Data whose definition the importer would refuse is refused here already (E_INVALIDARG).
    STDMETHOD(Load)(IUnknown* toolData) noexcept override;
    STDMETHOD(Save)(IUnknown* toolData) noexcept override;
    STDMETHOD(EditProperties)(INT_PTR context, VARIANT_BOOL flag, VARIANT_BOOL* changed) noexcept override;
    STDMETHOD(BuildContextMenu)(int kind, HMENU menu, UINT firstId, UINT lastId, int flags,
                                INT64* defaultId) noexcept override;
    STDMETHOD(RunContextMenuCommand)(UINT commandId) noexcept override;
    // IVeloToolDropTarget
    STDMETHOD(DragOver)(DWORD keyState, DWORD allowed, POINT point, DWORD* effect) noexcept override;
    STDMETHOD(DragLeave)() noexcept override;
    // IVeloToolCopyPaste, IVeloToolDragSource, IVeloToolContextMenu
    STDMETHOD(Copy)(int flags, IDataObject* data) noexcept override;
    STDMETHOD(Paste)(REFGUID stockToolId, REFGUID paletteId, IDataObject* data, VARIANT* newItems) noexcept override;
    STDMETHOD(CanPaste)(IDataObject* data, VARIANT_BOOL* canPaste) noexcept override;
    STDMETHOD(BeginDragData)(int flags, IDataObject* data) noexcept override;
    STDMETHOD(MenuClosed)() noexcept override { return com::guard([&] { return S_OK; }); }
    // IXrPiCategorizeProperties
    STDMETHOD(MapPropertyToCategory)(DISPID id, PROPCAT* category) noexcept override;
    STDMETHOD(GetCategoryName)(PROPCAT category, LCID lcid, BSTR* name) noexcept override;
    // IVeloTool2
    STDMETHOD(RegenerateImage)() noexcept override;

    // Template slot 2 (material_tool_command.cpp).
    HRESULT ExecuteAsCommand() override;

    // Hooks of the template.
    HRESULT accept_drop(IDataObject* data, DWORD keyState, POINT point, DWORD* accept);
    HRESULT drop_data(IDataObject* data, DWORD keyState, POINT point, DWORD* effect, REFGUID stockToolId,
                      REFGUID paletteId, VARIANT* newItems);

    // The marker a copy or drag of the tool carries; false for a null data object.
    bool put_marker(IDataObject* data) noexcept;
    UINT marker_format() const noexcept { return marker_format_; }
    bool add_only() const noexcept { return add_only_; }

private:
    HRESULT catalog_tool(XrTcTool*& item);

    UINT apply_id_ = 0;
    UINT add_only_id_ = 0;
    bool add_only_ = false;
    UINT marker_format_ = 0;
    long accept_ = 0;
};
