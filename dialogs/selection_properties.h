// The light properties the dialogs read and write, each reached through the interface of the
// selection's kind, with every value exchanged as a VARIANT:
//   LampIntensity, LampColor, WebFile, IlluminanceDistance  ILightWrapper2 / ILightsTool2
//   Intensity, Color                                        ILightWrapper  / ILightsTool
#pragma once
#include <windows.h>
#include <oaidl.h>

#include "dialog_selection.h"

enum class light_property { lamp_intensity, lamp_color, web_file, illuminance_distance, intensity, color };

// S_FALSE when `element` is null or does not answer the interface of `kind` (nothing read);
// otherwise the property's own answer. Doubles come as VT_R8, texts as VT_BSTR, the colour
// as VT_DISPATCH, the array values as they are.
HRESULT read_property(IUnknown* element, selection_kind kind, light_property property, VARIANT* value);
// S_FALSE as above; `value` takes the forms that read_property gives.
HRESULT write_property(IUnknown* element, selection_kind kind, light_property property, const VARIANT& value);
