// The automation wrapper of a camera entity (class XrCameraWrapper): the entity frame, the
// host's common members, and the camera's twelve properties, all kept in its view record.
// It answers the Properties palette itself (camera_palette.cpp over camera_palette_tables).
#pragma once
#include "VodozEZI.h"
#include "com/object.h"
#include "db/cameras/XrDbCamera.h"
#include "entity_frame.h"
#include "entity_members.h"
#include "opm/XrOpmInterfaces.h"

class XrDbViewTableRecord;

inline constexpr com::dispatch_options kCameraDispatch{com::typelib_source::module_file, true};

class CXrCameraWrapper final
    : public com::object<CXrCameraWrapper,
                         entity_members<CXrCameraWrapper, IXrCameraWrapper, &IID_IXrCameraWrapper, kCameraDispatch>,
                         ICategorizeProperties, IPerPropertyBrowsing, IOPMPropertyExtension,
                         IOPMPropertyExpander, entity_frame_base, IFilterableProperty> {
public:
    static const com::qi_entry interface_map[];

    CXrCameraWrapper();
    ~CXrCameraWrapper() override;

    using entity_frame_base::application;
    using entity_frame_base::object_ref;

    // IXrCameraWrapper
    STDMETHOD(get_Name)(BSTR* value) noexcept override;
    STDMETHOD(put_Name)(BSTR value) noexcept override;
    STDMETHOD(get_Location)(VARIANT* value) noexcept override;
    STDMETHOD(put_Location)(VARIANT value) noexcept override;
    STDMETHOD(get_Target)(VARIANT* value) noexcept override;
    STDMETHOD(put_Target)(VARIANT value) noexcept override;
    STDMETHOD(get_LensLength)(VELOUNITLESS* value) noexcept override;
    STDMETHOD(put_LensLength)(VELOUNITLESS value) noexcept override;
    STDMETHOD(get_FieldOfView)(VELOANGLE* value) noexcept override;
    STDMETHOD(put_FieldOfView)(VELOANGLE value) noexcept override;
    STDMETHOD(get_FrameHeight)(double* value) noexcept override;
    STDMETHOD(put_FrameHeight)(double value) noexcept override;
    STDMETHOD(get_FrameWidth)(double* value) noexcept override;
    STDMETHOD(put_FrameWidth)(double value) noexcept override;
    STDMETHOD(get_RollAngle)(VELOANGLE* value) noexcept override;
    STDMETHOD(put_RollAngle)(VELOANGLE value) noexcept override;
    STDMETHOD(get_IsPlotable)(VARIANT_BOOL* value) noexcept override;
    STDMETHOD(put_IsPlotable)(VARIANT_BOOL value) noexcept override;
    STDMETHOD(get_FrontPlane)(double* value) noexcept override;
    STDMETHOD(put_FrontPlane)(double value) noexcept override;
    STDMETHOD(get_BackPlane)(double* value) noexcept override;
    STDMETHOD(put_BackPlane)(double value) noexcept override;
    STDMETHOD(get_Clipping)(BSTR* value) noexcept override;
    STDMETHOD(put_Clipping)(BSTR value) noexcept override;

    // ICategorizeProperties
    STDMETHOD(MapPropertyToCategory)(DISPID id, PROPCAT* category) noexcept override;
    STDMETHOD(GetCategoryName)(PROPCAT category, LCID lcid, BSTR* name) noexcept override;
    // IPerPropertyBrowsing
    STDMETHOD(GetDisplayString)(DISPID id, BSTR* text) noexcept override;
    STDMETHOD(MapPropertyToPage)(DISPID id, CLSID* page) noexcept override;
    STDMETHOD(GetPredefinedStrings)(DISPID id, CALPOLESTR* strings, CADWORD* cookies) noexcept override;
    STDMETHOD(GetPredefinedValue)(DISPID id, DWORD cookie, VARIANT* value) noexcept override;
    // IOPMPropertyExtension
    STDMETHOD(GetDisplayName)(DISPID id, BSTR* name) noexcept override;
    STDMETHOD(Editable)(DISPID id, BOOL* editable) noexcept override;
    STDMETHOD(ShowProperty)(DISPID id, BOOL* show) noexcept override;
    // IOPMPropertyExpander: X, Y, Z of Location and Target in user coordinates.
    STDMETHOD(GetElementValue)(DISPID id, DWORD cookie, VARIANT* value) noexcept override;
    STDMETHOD(SetElementValue)(DISPID id, DWORD cookie, VARIANT value) noexcept override;
    STDMETHOD(GetElementStrings)(DISPID id, CALPOLESTR* strings, CADWORD* cookies) noexcept override;
    STDMETHOD(GetElementGrouping)(DISPID id, short* grouping) noexcept override;
    STDMETHOD(GetGroupCount)(DISPID id, long* count) noexcept override;
    // IFilterableProperty
    STDMETHOD(AllowPropertyFiltering)(DISPID id, int context, BOOL* allow) noexcept override;

protected:
    const hooks& frame_hooks() const noexcept override;
    HRESULT create_entity(XrDbObjectId ownerId) override;
    Xr::ErrorStatus append_entity(XrDbBlockTableRecord& owner, XrDbEntity& entity, XrDbObjectId& id) override;
    std::wstring add_failure_message() const override;
    IVeloObject* velo_object() noexcept override { return static_cast<IXrCameraWrapper*>(this); }

private:
    // Fails the creation: callers are told the camera's text.
    [[noreturn]] void refuse_create() const;

    // The bound camera opened for read and its view record opened in `mode`, then `work` on the
    // record; both closed after it. E_ACCESSDENIED when the camera cannot be opened, E_FAIL
    // when its record cannot. A write first takes the document lock (E_ACCESSDENIED when it is
    // refused); its work answers S_OK for a change to be notified, S_FALSE for a refused value
    // (nothing notified), or a failure.
    template <class F>
    HRESULT read_view(F&& work);
    template <class F>
    HRESULT write_view(DISPID id, F&& work);

    HRESULT read_point(bool location, VARIANT* value);
    HRESULT write_point(DISPID id, const VARIANT& value);
};
