// The automation wrapper of a light entity (class LightWrapper): the entity frame, the host's
// common members, and the light's own properties through ILightWrapper3.
#pragma once
#include "VodozEZI.h"
#include "com/object.h"
#include "common/palette_support.h"
#include "db/lights/XrDbLight.h"
#include "entity_frame.h"
#include "entity_members.h"

// Being inline, this is one object for all sources that include the header; it is a template
// argument of the wrapper's base class.
inline constexpr com::dispatch_options kLightDispatch{com::typelib_source::module_file, true};

// The class passes itself to its bases as a template argument and declares no data members of its
// own. Values are read from and written to the bound light, so a new property needs an accessor
// pair here and not a cached field.
class CLightWrapper final
    : public com::object<CLightWrapper, entity_members<CLightWrapper, ILightWrapper3, &IID_ILightWrapper3, kLightDispatch>,
                         entity_frame_base, palette_support<CLightWrapper>> {
public:
    static const com::qi_entry interface_map[];

    CLightWrapper();
    ~CLightWrapper() override;

    using entity_frame_base::application;
    using entity_frame_base::object_ref;

    // General and geometric properties.
    STDMETHOD(get_Name)(BSTR* value) noexcept override;
    // Each accessor must match the ILightWrapper3 signature exactly, or override fails to compile.
    // The order here is free, since the interface fixes the vtable order.
    STDMETHOD(put_Name)(BSTR value) noexcept override;
    STDMETHOD(get_LightType)(BSTR* value) noexcept override;
    STDMETHOD(put_LightType)(BSTR value) noexcept override;
    // VARIANT_BOOL true is -1, not 1, so a value must be tested against VARIANT_FALSE or
    // VARIANT_TRUE and not compared with TRUE.
    STDMETHOD(get_Status)(VARIANT_BOOL* value) noexcept override;
    STDMETHOD(put_Status)(VARIANT_BOOL value) noexcept override;
    STDMETHOD(get_HotSpot)(VELOANGLE* value) noexcept override;
    STDMETHOD(put_HotSpot)(VELOANGLE value) noexcept override;
    STDMETHOD(get_FallOff)(VELOANGLE* value) noexcept override;
    STDMETHOD(put_FallOff)(VELOANGLE value) noexcept override;
    STDMETHOD(get_Intensity)(VELOUNITLESS* value) noexcept override;
    STDMETHOD(put_Intensity)(VELOUNITLESS value) noexcept override;
    // By COM rules the returned object carries a reference that the caller releases.
    STDMETHOD(get_Color)(IVeloXrCmColor** ppColor) noexcept override;
    // The pointer is borrowed for the call; code that keeps it longer must add its own reference.
    STDMETHOD(put_Color)(IVeloXrCmColor* value) noexcept override;
    STDMETHOD(get_PlotGlyph)(VARIANT_BOOL* value) noexcept override;
    STDMETHOD(put_PlotGlyph)(VARIANT_BOOL value) noexcept override;
    STDMETHOD(get_Position)(VARIANT* value) noexcept override;
    // A VARIANT passed in still belongs to the caller, so the setter must not clear it.
    STDMETHOD(put_Position)(VARIANT value) noexcept override;
    STDMETHOD(get_Target)(VARIANT* value) noexcept override;
    STDMETHOD(put_Target)(VARIANT value) noexcept override;
    // The caller frees the returned string with SysFreeString.
    STDMETHOD(get_AttenuationType)(BSTR* value) noexcept override;
    // A null BSTR is legal in automation and means an empty string, so it must not be read through
    // unchecked.
    STDMETHOD(put_AttenuationType)(BSTR value) noexcept override;
    STDMETHOD(get_UseLimits)(VARIANT_BOOL* value) noexcept override;
    STDMETHOD(put_UseLimits)(VARIANT_BOOL value) noexcept override;
    STDMETHOD(get_StartLimit)(double* value) noexcept override;
    STDMETHOD(put_StartLimit)(double value) noexcept override;
    STDMETHOD(get_EndLimit)(double* value) noexcept override;
    STDMETHOD(put_EndLimit)(double value) noexcept override;
    STDMETHOD(get_FromVector)(VARIANT* value) noexcept override;
    STDMETHOD(put_FromVector)(VARIANT value) noexcept override;
    STDMETHOD(get_ToVector)(VARIANT* value) noexcept override;
    STDMETHOD(put_ToVector)(VARIANT value) noexcept override;
    STDMETHOD(get_SourceVectorX)(double* value) noexcept override;
    STDMETHOD(put_SourceVectorX)(double value) noexcept override;
    STDMETHOD(get_SourceVectorY)(double* value) noexcept override;
    STDMETHOD(put_SourceVectorY)(double value) noexcept override;
    STDMETHOD(get_SourceVectorZ)(double* value) noexcept override;
    STDMETHOD(put_SourceVectorZ)(double value) noexcept override;
    STDMETHOD(get_HasTarget)(VARIANT_BOOL* value) noexcept override;
    STDMETHOD(put_HasTarget)(VARIANT_BOOL value) noexcept override;
    STDMETHOD(get_GlyphDisplay)(BSTR* value) noexcept override;
    STDMETHOD(put_GlyphDisplay)(BSTR value) noexcept override;

    // Photometric and shadow properties.
    STDMETHOD(get_Shadows)(VARIANT_BOOL* value) noexcept override;
    STDMETHOD(put_Shadows)(VARIANT_BOOL value) noexcept override;
    // Turns the stored types 0, 1 and 2 into resource texts. Another number answers E_FAIL and
    // leaves *value unwritten.
    STDMETHOD(get_ShadowType)(BSTR* value) noexcept override;
    // The text must equal one of the resource texts exactly, case included. If none matches, the
    // answer is S_FALSE and nothing is written; as that is a success code, FAILED() does not catch
    // it.
    STDMETHOD(put_ShadowType)(BSTR value) noexcept override;
    STDMETHOD(get_MapSize)(BSTR* value) noexcept override;
    STDMETHOD(put_MapSize)(BSTR value) noexcept override;
    // Softness is an int while ShadowSamples is a long, though both go through get_count and
    // put_count. The types named in their XR_LIGHT_ROW lines must follow these declarations.
    STDMETHOD(get_Softness)(int* value) noexcept override;
    STDMETHOD(put_Softness)(int value) noexcept override;
    STDMETHOD(get_LampIntensity)(VARIANT* value) noexcept override;
    STDMETHOD(put_LampIntensity)(VARIANT value) noexcept override;
    STDMETHOD(get_ResultIntensity)(BSTR* value) noexcept override;
    // Does not use the value; the same holds for the setters of ResultColor and WebPreview.
    STDMETHOD(put_ResultIntensity)(BSTR value) noexcept override;
    STDMETHOD(get_LampColor)(VARIANT* value) noexcept override;
    STDMETHOD(put_LampColor)(VARIANT value) noexcept override;
    // Combines the light's own colour with its lamp's colour on each call and returns a new colour
    // object, so changing that object does not change the light.
    STDMETHOD(get_ResultColor)(IVeloXrCmColor** ppColor) noexcept override;
    STDMETHOD(put_ResultColor)(IVeloXrCmColor* value) noexcept override;
    STDMETHOD(get_WebFile)(BSTR* value) noexcept override;
    STDMETHOD(put_WebFile)(BSTR value) noexcept override;
    STDMETHOD(get_WebPreview)(VARIANT* value) noexcept override;
    STDMETHOD(put_WebPreview)(VARIANT value) noexcept override;
    STDMETHOD(get_WebRotateX)(VELOANGLE* value) noexcept override;
    STDMETHOD(put_WebRotateX)(VELOANGLE value) noexcept override;
    STDMETHOD(get_WebRotateY)(VELOANGLE* value) noexcept override;
    STDMETHOD(put_WebRotateY)(VELOANGLE value) noexcept override;
    STDMETHOD(get_WebRotateZ)(VELOANGLE* value) noexcept override;
    STDMETHOD(put_WebRotateZ)(VELOANGLE value) noexcept override;
    STDMETHOD(get_ShadowSamples)(long* value) noexcept override;
    STDMETHOD(put_ShadowSamples)(long value) noexcept override;
    STDMETHOD(get_ShadowVisible)(VARIANT_BOOL* value) noexcept override;
    STDMETHOD(put_ShadowVisible)(VARIANT_BOOL value) noexcept override;
    STDMETHOD(get_ShadowShape)(BSTR* value) noexcept override;
    STDMETHOD(put_ShadowShape)(BSTR value) noexcept override;
    STDMETHOD(get_ShadowRadius)(double* value) noexcept override;
    STDMETHOD(put_ShadowRadius)(double value) noexcept override;
    STDMETHOD(get_IlluminanceDistance)(double* value) noexcept override;
    STDMETHOD(put_IlluminanceDistance)(double value) noexcept override;
    STDMETHOD(get_ShadowLength)(double* value) noexcept override;
    STDMETHOD(put_ShadowLength)(double value) noexcept override;
    STDMETHOD(get_ShadowWidth)(double* value) noexcept override;
    STDMETHOD(put_ShadowWidth)(double value) noexcept override;

    // Properties palette: the tables, and the rules of light_palette.cpp.
    static const palette_tables& palette();
    // These three answer through a BOOL, whose true is 1, unlike the VARIANT_BOOL of the
    // properties above.
    HRESULT visibility_steps(DISPID dispId, BOOL* show);
    HRESULT editable_steps(DISPID dispId, BOOL* editable);
    HRESULT filtering_steps(DISPID dispId, BOOL* allow);
    struct choice_state {
        int type;  // the light's type, read once for a list
    };
    // Fills the state that choice_applies() then tests, so it has to succeed before the first
    // choice is judged.
    HRESULT read_choice_state(choice_state& state);
    // Takes the light's type from the state and not from the light, so all choices of a list are
    // judged by the same type.
    bool choice_applies(const choice_state& state, int condition) const noexcept;

    // Sub-row values of the point properties (X, Y, Z in the current user coordinate system).
    HRESULT element_value(DISPID dispId, DWORD cookie, VARIANT* value) noexcept;
    // The value is borrowed by reference and stays the caller's. As the member is noexcept, an
    // exception must not get out of its body.
    HRESULT set_element_value(DISPID dispId, DWORD cookie, const VARIANT& value) noexcept;

protected:
    // Returns a reference to a constant with static storage, so it stays valid after the wrapper
    // is gone.
    const hooks& frame_hooks() const noexcept override;
    // Allocates the light from the host's heap, applies the defaults of the owner's database if it
    // has one, and passes the light to hold().
    HRESULT create_entity(XrDbObjectId ownerId) override;
    // The cast goes through ILightWrapper3, the same base the interface map uses. No reference is
    // added, so a caller that keeps the pointer must add one.
    IVeloObject* velo_object() noexcept override { return static_cast<ILightWrapper3*>(this); }

private:
    // The frame's read and write access: the current document's lock, the bound light opened
    // for read or write, the work, then the light closed and the lock released. A failing lock
    // or open answers E_FAIL. Write work answers a host status (failure: E_FAIL) or an HRESULT.
    template <class F>
    HRESULT read_light(F&& work);
    // As with the other templates here, the body must be visible in each source that calls it with
    // a new callable.
    template <class F>
    HRESULT write_light(F&& work);
    template <class F>
    HRESULT open_light(XrDb::OpenMode mode, F&& work);

    HRESULT read_point(bool target, VARIANT* value);
    HRESULT write_point(bool target, const VARIANT& value, bool checked);
    HRESULT read_source_vector(int index, double* value);
    HRESULT write_source_vector(int index, double value);

    // The callable gets the parameters as const and returns the HRESULT of the read, as
    // get_ShadowType does for a type out of range.
    template <class F>
    HRESULT read_shadow(F&& use);
    // The callable changes the parameters it is given and answers an HRESULT. put_ShadowType
    // settles its text before calling this, so an unknown text never gets as far as a write.
    template <class F>
    HRESULT write_shadow(F&& change);
};
