// Procedural textures: parameters, sub-texture slots and the procedural kinds, which share their
// properties and differ in identity.
#include "record.h"
#include "record_factories.h"

namespace defser {
namespace {

// value is a VARIANT and valueKind is stored beside it as a separate slot; setting one does not
// update the other here.
class Parameter : public Record<IXrDefParameter> {
public:
    XR_TEXT(name, 1)
    XR_LONG(number, 2)
    XR_SHORT(valueKind, 3)
    XR_VARIANT(value, 4)
};

// Refers to its texture by text, not by holding the record.
class SubTextureSlot : public Record<IXrDefSubTextureSlot> {
public:
    XR_LONG(slot, 1)
    XR_TEXT(textureReference, 2)
};

template <class I>
class Procedural : public Record<I> {
public:
    // Hands Record the id of the interface common to the procedural kinds, next to the specific
    // one in I.
    Procedural() : Record<I>(&__uuidof(IXrDefProcedural)) {}
    // These take slots 1 to 5, so a derived class has to number its own from 6, as GradientRamp
    // does with keys.
    XR_LONG(classId1, 1)
    XR_LONG(classId2, 2)
    XR_LIST(parameters, 3)
    XR_VARIANT(coordinates, 4)
    XR_LIST(subTextures, 5)
};

// The gradient ramp has its keys besides the parameters.
class GradientRamp : public Procedural<IXrDefGradientRamp> {
public:
    XR_LIST(keys, 6)
};

class GradientKey : public Record<IXrDefGradientKey> {
public:
    XR_TEXT(name, 1)
    XR_VARIANT(colour, 2)
    XR_FLOAT(position, 3)
    XR_LONG(interpType, 4)
    XR_TEXT(subTextureReference, 5)
    XR_LIST(flags, 6)
};

}  // namespace

namespace factories {

HRESULT parameter(IDispatch** out) { return makeRecord<Parameter>(out); }
HRESULT subTextureSlot(IDispatch** out) { return makeRecord<SubTextureSlot>(out); }
HRESULT gradientKey(IDispatch** out) { return makeRecord<GradientKey>(out); }

// Kinds run from 0 to 6, and another number gives E_INVALIDARG with out unwritten. Kind 3 must use
// GradientRamp: the bare template over that interface would lack the keys list.
HRESULT procedural(int kind, IDispatch** out) {
    switch (kind) {
    case 0: return makeRecord<Procedural<IXrDefChecker>>(out);
    case 1: return makeRecord<Procedural<IXrDefTile>>(out);
    case 2: return makeRecord<Procedural<IXrDefSpeckle>>(out);
    case 3: return makeRecord<GradientRamp>(out);
    case 4: return makeRecord<Procedural<IXrDefNoise>>(out);
    case 5: return makeRecord<Procedural<IXrDefWave>>(out);
    case 6: return makeRecord<Procedural<IXrDefNativeTexture>>(out);
    default: return E_INVALIDARG;
    }
}

}  // namespace factories
}  // namespace defser
