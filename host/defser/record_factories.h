// The factories of the record classes: a new empty record as IDispatch.
#pragma once
#include <windows.h>
#include <oaidl.h>

namespace defser::factories {

using factory = HRESULT (*)(IDispatch**);

HRESULT material(IDispatch**);
HRESULT classification(IDispatch**);
HRESULT dataBlock(IDispatch**);
HRESULT physicalBody(IDispatch**);
HRESULT shaderBody(IDispatch**);
HRESULT appearance(IDispatch**);
HRESULT physicalParameters(IDispatch**);
HRESULT basicParameters(IDispatch**);
HRESULT extendedParameters(IDispatch**);
HRESULT shaderKind(int kind, IDispatch**);
// The body kinds 1 to 3 that carry only a name.
HRESULT otherBody(int kind, IDispatch**);

HRESULT floatValue(IDispatch**);
HRESULT integerValue(IDispatch**);
HRESULT booleanValue(IDispatch**);
HRESULT colourHolder(IDispatch**);
HRESULT integerColour(IDispatch**);
HRESULT fractionalColour(IDispatch**);
HRESULT mapList(IDispatch**);
HRESULT textureEntry(IDispatch**);
HRESULT mapSlot(IDispatch**);
HRESULT imageFile(IDispatch**);
HRESULT bitmap(IDispatch**);
HRESULT file(IDispatch**);
HRESULT output(IDispatch**);
HRESULT coordinates(IDispatch**);
HRESULT uTransform(IDispatch**);
HRESULT vTransform(IDispatch**);
HRESULT rotation(IDispatch**);
HRESULT realWorldUnits(IDispatch**);

HRESULT parameter(IDispatch**);
HRESULT subTextureSlot(IDispatch**);
HRESULT gradientKey(IDispatch**);
// Kinds 0 to 6: checker, tile, speckle, gradient ramp, noise, wave, native (wood and marble).
HRESULT procedural(int kind, IDispatch**);

}  // namespace defser::factories
