#include "lamp_color_dialog.h"

#include "common_value.h"
#include "ed/XrEdCommandStack.h"
#include "common/scene_ui_functions.h"
#include "sceneui/XrSceneUI.h"
#include "selection_writes.h"
#include "undo_group.h"
#include "lighting/lamp_values.h"

namespace {

// While a command that hands lamp colours as integer arrays runs, the value is read as the
// light wrapper reads it.
constexpr int kCommandFlagLampColor = 0x8000000;

// Outside the flagged command the value is only copied, so both branches leave an owned VARIANT in
// `normal` for the one parser below.
bool read_current(const VARIANT& value, lamp_values::lamp_color& out) {
    com::unique_variant normal;
    if (xredIsInCommandStack(kCommandFlagLampColor)) {
        if (FAILED(lamp_values::normalise_lamp_color(value, normal.put()))) return false;
    } else if (FAILED(VariantCopy(normal.get(), const_cast<VARIANT*>(&value)))) {
        return false;
    }
    return lamp_values::read_lamp_color(*normal.get(), out);
}

// The value written back: the kind the user chose with its temperature or preset, and no RGB.
bool make_chosen(int kind, double kelvin, int preset, com::unique_variant& out) {
    // Kind 0 carries only the temperature and kind 1 only the preset; a kind of 2 returns false,
    // and DoModal then fails before any write.
    lamp_values::lamp_color chosen;
    chosen.kind = kind;
    chosen.rgb = 0;
    if (kind == 0)
        chosen.kelvin = kelvin;
    else if (kind == 1)
        chosen.preset = preset;
    else
        return false;
    if (FAILED(lamp_values::make_lamp_color(chosen, out.put()))) return false;
    // The new value is read back once, so that one the parser would refuse is never written to the
    // lights.
    lamp_values::lamp_color check;
    return lamp_values::read_lamp_color(*out.get(), check);
}

}  // namespace

STDMETHODIMP CLampColorPropertyDialog::DoModal(BSTR*, VARIANT objects) noexcept {
    return com::guard([&]() -> HRESULT {
        dialog_selection selection;
        if (FAILED(read_dialog_selection(objects, selection))) return E_FAIL;

        lamp_values::lamp_color current;
        // The temporary common_value lives until the end of this full expression, long enough for
        // read_current to use its VARIANT. If no object gave a value, the VARIANT is VT_EMPTY. The
        // mixed flag is not consulted: differing lights start from the first one's value.
        if (!read_current(*common_value_of(selection, light_property::lamp_color).value.get(), current)) return E_FAIL;

        const common_value color_value = common_value_of(selection, light_property::color);
        com::com_ptr<IVeloXrCmColor> color;
        const VARIANT& cv = *color_value.value.get();
        // Both types keep their pointer in the same union slot, and IDispatch derives from
        // IUnknown, so V_UNKNOWN serves for either.
        if ((V_VT(&cv) == VT_DISPATCH || V_VT(&cv) == VT_UNKNOWN) && V_UNKNOWN(&cv))
            V_UNKNOWN(&cv)->QueryInterface(IID_IVeloXrCmColor, color.put_void());
        if (!color) return E_FAIL;

        auto popup = find_scene_ui(scene_ui::kPopupLampColorDlg);
        if (!popup) return E_FAIL;
        int kind = current.kind, preset = current.preset;
        double kelvin = current.kelvin;
        unsigned rgb = current.rgb;
        if (popup(color.get(), &kind, &kelvin, &preset, &rgb) != 1) return E_FAIL;

        com::unique_variant chosen;
        if (!make_chosen(kind, kelvin, preset, chosen)) return E_FAIL;
        com::unique_variant color_arg;
        V_VT(color_arg.get()) = VT_DISPATCH;
        // The reference moves into the VARIANT, which releases it when cleared; `color` is null
        // from here on. It is the same object the pop-up was given, so changes made to it there
        // are what gets written.
        V_DISPATCH(color_arg.get()) = color.detach();

        undo_group group(selection.kind);
        write_to_selection(selection, light_property::lamp_color, *chosen.get());
        write_to_selection(selection, light_property::color, *color_arg.get());
        return S_OK;
    });
}
