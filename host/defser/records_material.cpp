// The root record, its header records and the two body kinds with their parameter records.
#include "record.h"
#include "record_factories.h"

namespace defser {
namespace {

// Material::initialize creates this record in slot 1 and sets formatVersion there; unitsCode is
// left to others.
class Classification : public Record<IXrDefClassification> {
public:
    XR_LONG(unitsCode, 1)
    XR_FLOAT(formatVersion, 2)
};

// The two sizes are slots of their own, separate from the byte data. Nothing in this class derives
// one from the other, so whoever sets the data sets the size as well.
class DataBlock : public Record<IXrDefDataBlock> {
public:
    XR_LONG(firstSize, 1)
    XR_LONG(secondSize, 2)
    XR_LONG(blockKind, 3)
    XR_TEXT(name, 4)
    XR_BYTES(firstData, 5)
    XR_BYTES(secondData, 6)
};

// Puts a new record made by `make` into slot `id` unless one is there.
template <class R>
HRESULT ensure(R& record, DISPID id, factories::factory make) {
    // slot returns a reference into the record's store, so the writes below change the record
    // directly, without going through its put methods.
    VARIANT& v = record.slot(id);
    if (V_VT(&v) == VT_DISPATCH) return S_OK;
    IDispatch* created = nullptr;
    HRESULT hr = make(&created);
    // The slot has not been touched yet, so a failed factory leaves the record as it was and the
    // next call tries again.
    if (FAILED(hr)) return hr;
    V_VT(&v) = VT_DISPATCH;
    // The reference that make returned passes to the slot. No AddRef is needed, and releasing
    // created here would leave the slot with a dangling pointer.
    V_DISPATCH(&v) = created;
    return S_OK;
}

// The body is a VARIANT because it can be one of several unrelated interfaces, while the two
// header records have fixed ones. initialize fills slots 1 and 7 and leaves the body for the
// caller to choose.
class Material : public Record<IXrDefMaterial> {
public:
    XR_RECORD(classification, 1, IXrDefClassification)
    XR_VARIANT(body, 2)
    XR_TEXT(identifier, 3)
    XR_TEXT(application, 4)
    XR_LONG(optionBit0, 5)
    XR_TEXT(description, 6)
    XR_RECORD(dataBlock, 7, IXrDefDataBlock)
    XR_SHORT(xdataValue2, 8)
    XR_BOOL(optionBit1, 9)
    XR_BOOL(optionBit2, 10)
    XR_BOOL(diffuseEnabled, 11)
    XR_BOOL(opacityEnabled, 12)
    XR_BOOL(reflectionEnabled, 13)
    XR_BOOL(bumpEnabled, 14)

    VARIANT& slot(DISPID id) { return store_.at(id); }
    // The header records, with the format version and data-block kind every writer puts.
    HRESULT STDMETHODCALLTYPE initialize() override {
        // Creates the classification first and goes on to the data block only if that worked.
        // ensure keeps records already present, yet the two fixed values are written on each call:
        // a classification holding version 2.0 goes back to 1.0, and blockKind goes back to 10.
        HRESULT hr = ensure(*this, 1, factories::classification);
        if (SUCCEEDED(hr)) {
            hostcom::ref<IXrDefClassification> c;
            // The record is fetched through its typed getter because ensure deals in IDispatch,
            // which has no put_formatVersion. The ref releases the extra reference at the end of
            // the block.
            get_classification(c.put());
            if (c) c->put_formatVersion(1.0f);
            hr = ensure(*this, 7, factories::dataBlock);
        }
        if (SUCCEEDED(hr)) {
            hostcom::ref<IXrDefDataBlock> block;
            get_dataBlock(block.put());
            if (block) block->put_blockKind(10);
        }
        return hr;
    }
};

// Values sit directly in the slots as floats, except for shading, which is wrapped in an
// IntegerValue record, and diffuseColour, which is a VARIANT. PhysicalParameters covers similar
// ground with a record for each value.
class Appearance : public Record<IXrDefAppearance> {
public:
    XR_RECORD(shading, 1, IXrDefIntegerValue)
    XR_TEXT(libraryText, 2)
    XR_VARIANT(diffuseColour, 3)
    XR_FLOAT(diffuseExtra1, 4)
    XR_FLOAT(diffuseExtra2, 5)
    XR_FLOAT(gloss, 6)
    XR_FLOAT(glossExtra1, 7)
    XR_FLOAT(glossExtra2, 8)
    XR_FLOAT(transparency, 9)
    XR_FLOAT(transparencyExtra1, 10)
    XR_FLOAT(transparencyExtra2, 11)
    XR_FLOAT(translucence, 12)
    XR_FLOAT(translucenceExtra1, 13)
    XR_FLOAT(translucenceExtra2, 14)
    XR_FLOAT(refraction, 15)
    XR_FLOAT(refractionExtra1, 16)
    XR_FLOAT(refractionExtra2, 17)
};

// Each number is wrapped in a FloatValue record, even twoSided and luminanceMode, whose names
// suggest a flag or a code. To set one, create a FloatValue and put that in the slot; an empty
// slot differs from a value of 0.
class PhysicalParameters : public Record<IXrDefPhysicalParameters> {
public:
    XR_RECORD(diffuseColour, 1, IXrDefColourHolder)
    XR_RECORD(refraction, 2, IXrDefFloatValue)
    XR_RECORD(twoSided, 3, IXrDefFloatValue)
    XR_RECORD(luminanceMode, 4, IXrDefFloatValue)
    XR_RECORD(colourBleed, 5, IXrDefFloatValue)
    XR_RECORD(reflectance, 6, IXrDefFloatValue)
    XR_RECORD(indirectBump, 7, IXrDefFloatValue)
    XR_RECORD(transmittance, 8, IXrDefFloatValue)
    XR_RECORD(gloss, 9, IXrDefFloatValue)
    XR_RECORD(transparency, 10, IXrDefFloatValue)
    XR_RECORD(translucence, 11, IXrDefFloatValue)
    XR_RECORD(luminance, 12, IXrDefFloatValue)
    XR_RECORD(extra1, 13, IXrDefFloatValue)
    XR_RECORD(extra2, 14, IXrDefFloatValue)
};

class PhysicalBody : public Record<IXrDefPhysicalBody> {
public:
    XR_RECORD(appearance, 1, IXrDefAppearance)
    XR_RECORD(physical, 2, IXrDefPhysicalParameters)
    XR_RECORD(maps, 3, IXrDefMapList)
    XR_TEXT(name, 4)

    VARIANT& slot(DISPID id) { return store_.at(id); }
    // Stops at the first failure but keeps what was made before it. If the map list fails, slots 1
    // and 2 stay filled, and a second call passes over them and retries slot 3. The name is not
    // touched.
    HRESULT STDMETHODCALLTYPE initialize() override {
        HRESULT hr = ensure(*this, 1, factories::appearance);
        if (SUCCEEDED(hr)) hr = ensure(*this, 2, factories::physicalParameters);
        if (SUCCEEDED(hr)) hr = ensure(*this, 3, factories::mapList);
        return hr;
    }
};

// The three colours go in ColourHolder records and the other three values in FloatValue records,
// so a bare colour or number does not fit these slots.
class BasicParameters : public Record<IXrDefBasicParameters> {
public:
    XR_RECORD(ambient, 1, IXrDefColourHolder)
    XR_RECORD(diffuse, 2, IXrDefColourHolder)
    XR_RECORD(specular, 3, IXrDefColourHolder)
    XR_RECORD(gloss, 4, IXrDefFloatValue)
    XR_RECORD(opacity, 5, IXrDefFloatValue)
    XR_RECORD(selfIllumination, 6, IXrDefFloatValue)
};

class ExtendedParameters : public Record<IXrDefExtendedParameters> {
public:
    XR_FLOAT(refraction, 1)
    XR_FLOAT(colourFactor, 2)
    XR_FLOAT(translucence, 3)
};

// The shader kinds: one class over the seven interfaces.
template <class I>
class ShaderRecord : public Record<I> {
public:
    // The id of the shared shader interface is passed along with the specific one in I. The
    // pointer can be kept because __uuidof refers to a static object.
    ShaderRecord() : Record<I>(&__uuidof(IXrDefShaderRecord)) {}
    XR_RECORD(basic, 1, IXrDefBasicParameters)
    XR_RECORD(extended, 2, IXrDefExtendedParameters)
    XR_RECORD(maps, 3, IXrDefMapList)
};

// The shader slot is a VARIANT since the seven shader kinds have different interfaces. initialize
// creates nothing: the kind is the caller's choice, made through factories::shaderKind.
class ShaderBody : public Record<IXrDefShaderBody> {
public:
    XR_VARIANT(shader, 1)
    XR_TEXT(name, 2)
    HRESULT STDMETHODCALLTYPE initialize() override { return S_OK; }
};

// One class serves the three interfaces picked in factories::otherBody. A name is its sole
// property, so initialize has no child records to make.
template <class I>
class OtherBody : public Record<I> {
public:
    XR_TEXT(name, 1)
    HRESULT STDMETHODCALLTYPE initialize() override { return S_OK; }
};

}  // namespace

namespace factories {

// As ensure takes a plain function pointer or the like, these wrappers share one signature;
// otherBody and shaderKind need a kind as well and cannot be passed to it directly.
HRESULT material(IDispatch** out) { return makeRecord<Material>(out); }
HRESULT classification(IDispatch** out) { return makeRecord<Classification>(out); }
HRESULT dataBlock(IDispatch** out) { return makeRecord<DataBlock>(out); }
HRESULT physicalBody(IDispatch** out) { return makeRecord<PhysicalBody>(out); }
HRESULT shaderBody(IDispatch** out) { return makeRecord<ShaderBody>(out); }
HRESULT appearance(IDispatch** out) { return makeRecord<Appearance>(out); }
HRESULT physicalParameters(IDispatch** out) { return makeRecord<PhysicalParameters>(out); }
HRESULT basicParameters(IDispatch** out) { return makeRecord<BasicParameters>(out); }
HRESULT extendedParameters(IDispatch** out) { return makeRecord<ExtendedParameters>(out); }

// Kinds run from 1 to 3. Any other number, 0 included, gives E_INVALIDARG and leaves out
// unwritten, so the caller should clear it beforehand.
HRESULT otherBody(int kind, IDispatch** out) {
    switch (kind) {
    case 1: return makeRecord<OtherBody<IXrDefOtherBody1>>(out);
    case 2: return makeRecord<OtherBody<IXrDefOtherBody2>>(out);
    case 3: return makeRecord<OtherBody<IXrDefOtherBody3>>(out);
    default: return E_INVALIDARG;
    }
}

// Kinds count from 1 to 7, unlike factories::procedural, which starts at 0. The number picks the
// interface; the slots are the same for each.
HRESULT shaderKind(int kind, IDispatch** out) {
    switch (kind) {
    case 1: return makeRecord<ShaderRecord<IXrDefShaderKind1>>(out);
    case 2: return makeRecord<ShaderRecord<IXrDefShaderKind2>>(out);
    case 3: return makeRecord<ShaderRecord<IXrDefShaderKind3>>(out);
    case 4: return makeRecord<ShaderRecord<IXrDefShaderKind4>>(out);
    case 5: return makeRecord<ShaderRecord<IXrDefShaderKind5>>(out);
    case 6: return makeRecord<ShaderRecord<IXrDefShaderKind6>>(out);
    case 7: return makeRecord<ShaderRecord<IXrDefShaderKind7>>(out);
    default: return E_INVALIDARG;
    }
}

}  // namespace factories
}  // namespace defser
