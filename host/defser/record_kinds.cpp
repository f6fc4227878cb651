/*
 * Ties each record's XML element name to its interface and to the function that creates it.
 * Lookups go through one constant table: by element name, by asking a live record for its
 * interfaces, or by interface id when a failure needs a source name. A new record kind needs a row
 * here before any of these can find it, and the order of the rows matters to rootKind and kindOf.
 */
#include "record_kinds.h"

#include "XrDefinition.h"
#include "hostcom/ref.h"
#include "record_factories.h"

namespace defser {
namespace {

using namespace factories;

// These templates fix the kind number at compile time, because RecordKind::create takes only the
// output pointer. other<2>, for example, is a plain function that calls otherBody(2, out), so its
// address fits in the table.
template <int K>
HRESULT shader(IDispatch** out) { return shaderKind(K, out); }
template <int K>
HRESULT other(IDispatch** out) { return otherBody(K, out); }
template <int K>
HRESULT texture(IDispatch** out) { return procedural(K, out); }

// The element names of the records. "Material", "ArchitecturalMaterial", "StandardMtl" (and the
// attribute "name" of the two bodies) are read by other programs; the rest are ours.
const RecordKind kKinds[] = {
    {L"Material", &IID_IXrDefMaterial, material},
    {L"Classification", &IID_IXrDefClassification, classification},
    {L"DataBlock", &IID_IXrDefDataBlock, dataBlock},
    {L"ArchitecturalMaterial", &IID_IXrDefPhysicalBody, physicalBody},
    {L"StandardMtl", &IID_IXrDefShaderBody, shaderBody},
    {L"OtherBody1", &IID_IXrDefOtherBody1, other<1>},
    {L"OtherBody2", &IID_IXrDefOtherBody2, other<2>},
    {L"OtherBody3", &IID_IXrDefOtherBody3, other<3>},
    {L"Appearance", &IID_IXrDefAppearance, appearance},
    {L"PhysicalParameters", &IID_IXrDefPhysicalParameters, physicalParameters},
    {L"BasicParameters", &IID_IXrDefBasicParameters, basicParameters},
    {L"ExtendedParameters", &IID_IXrDefExtendedParameters, extendedParameters},
    {L"Shader1", &IID_IXrDefShaderKind1, shader<1>},
    {L"Shader2", &IID_IXrDefShaderKind2, shader<2>},
    {L"Shader3", &IID_IXrDefShaderKind3, shader<3>},
    {L"Shader4", &IID_IXrDefShaderKind4, shader<4>},
    {L"Shader5", &IID_IXrDefShaderKind5, shader<5>},
    {L"Shader6", &IID_IXrDefShaderKind6, shader<6>},
    {L"Shader7", &IID_IXrDefShaderKind7, shader<7>},
    {L"FloatValue", &IID_IXrDefFloatValue, floatValue},
    {L"IntegerValue", &IID_IXrDefIntegerValue, integerValue},
    {L"BooleanValue", &IID_IXrDefBooleanValue, booleanValue},
    {L"ColourValue", &IID_IXrDefColourHolder, colourHolder},
    {L"IntegerColour", &IID_IXrDefIntegerColour, integerColour},
    {L"FractionalColour", &IID_IXrDefFractionalColour, fractionalColour},
    {L"MapList", &IID_IXrDefMapList, mapList},
    {L"TextureEntry", &IID_IXrDefTextureEntry, textureEntry},
    {L"MapSlot", &IID_IXrDefMapSlot, mapSlot},
    {L"ImageFile", &IID_IXrDefImageFile, imageFile},
    {L"Bitmap", &IID_IXrDefBitmap, bitmap},
    {L"File", &IID_IXrDefFile, file},
    {L"Output", &IID_IXrDefOutput, output},
    {L"Coordinates", &IID_IXrDefCoordinates, coordinates},
    {L"UTransform", &IID_IXrDefUTransform, uTransform},
    {L"VTransform", &IID_IXrDefVTransform, vTransform},
    {L"Rotation", &IID_IXrDefRotation, rotation},
    {L"RealWorldUnits", &IID_IXrDefRealWorldUnits, realWorldUnits},
    {L"Parameter", &IID_IXrDefParameter, parameter},
    {L"SubTexture", &IID_IXrDefSubTextureSlot, subTextureSlot},
    {L"GradientKey", &IID_IXrDefGradientKey, gradientKey},
    {L"Checker", &IID_IXrDefChecker, texture<0>},
    {L"Tile", &IID_IXrDefTile, texture<1>},
    {L"Speckle", &IID_IXrDefSpeckle, texture<2>},
    {L"GradientRamp", &IID_IXrDefGradientRamp, texture<3>},
    {L"Noise", &IID_IXrDefNoise, texture<4>},
    {L"Wave", &IID_IXrDefWave, texture<5>},
    {L"NativeTexture", &IID_IXrDefNativeTexture, texture<6>},
};

}  // namespace

// The match is exact and case-sensitive: "material" finds nothing, while "Material" gives the
// first row.
const RecordKind* kindByElement(std::wstring_view element) {
    for (const RecordKind& kind : kKinds)
        if (element == kind.element) return &kind;
    return nullptr;
}

const RecordKind* kindOf(IDispatch* record) {
    if (!record) return nullptr;
    // The first row whose interface the record answers to wins, so for a record that supports
    // several of them the table order decides. Each call can cost one QueryInterface per row, so
    // keep the result instead of asking again.
    for (const RecordKind& kind : kKinds) {
        // Declared inside the loop so that the reference from a successful query is released
        // before the function returns.
        hostcom::ref<IUnknown> answer;
        if (SUCCEEDED(record->QueryInterface(*kind.iid, answer.put_void())) && answer) return &kind;
    }
    return nullptr;
}

// Relies on "Material" being the first row; sorting the table or inserting a row above it would
// change the root element.
const RecordKind* rootKind() { return &kKinds[0]; }

// Unlike the other lookups this one never returns null, so raise can append the result directly. A
// failure in the Material interface gets the source "XrDefSer.Material", and an interface that
// isn't known here is reported as the serializer.
const wchar_t* sourceName(REFIID iid) {
    for (const RecordKind& kind : kKinds)
        if (*kind.iid == iid) return kind.element;
    if (iid == IID_IXrDefRecordList) return L"RecordList";
    return L"DefinitionSerializer";
}

}  // namespace defser
