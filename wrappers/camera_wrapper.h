// The automation wrapper of a camera entity (class XrCameraWrapper): the entity frame, the
// host's common members, and the camera's twelve properties, all kept in its view record.
// Its Properties-palette answers are palette_support's, over camera_palette_tables and with
// the rules of camera_palette.cpp.
#pragma once
#include "VodozEZI.h"
#include "camera_palette_tables.h"
#include "com/object.h"
#include "common/palette_support.h"
#include "db/cameras/XrDbCamera.h"
#include "entity_frame.h"
#include "entity_members.h"
#include "opm/XrOpmInterfaces.h"

class XrDbViewTableRecord;

inline constexpr com::dispatch_options kCameraDispatch{com::typelib_source::module_file, true};

class CXrCameraWrapper final
    : public com::object<CXrCameraWrapper,
                         entity_members<CXrCameraWrapper, IXrCameraWrapper, &IID_IXrCameraWrapper, kCameraDispatch>,
                         entity_frame_base, palette_support<CXrCameraWrapper, camera_palette::kRules>> {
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

    // Properties palette: the tables, and the rules of camera_palette.cpp.
    static const palette_tables& palette();
    HRESULT visibility_steps(DISPID id, BOOL* show);
    HRESULT filtering_steps(DISPID id, BOOL* allow);
    // X, Y, Z in the current user coordinate system; the engine has checked the row and the cookie.
    HRESULT element_value(DISPID id, DWORD cookie, VARIANT* value) noexcept;
    HRESULT set_element_value(DISPID id, DWORD cookie, const VARIANT& value) noexcept;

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
