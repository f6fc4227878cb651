// The DISPIDs of the module's dual interfaces, one enumeration per class, so that tables and
// rules name members instead of repeating numbers. The type library is the source of truth:
// the type-library test checks every name and number here against it.
#pragma once
#include <windows.h>
#include <oaidl.h>

namespace dispid {

struct dispid_name {
    const wchar_t* name;
    DISPID id;
};

// The host's members that the wrappers' palette rules name.
namespace host {
enum : DISPID {
    kHandle = 0x400,
    kObjectName = 0x401,
    kTrueColor = 0x500,
    kLayer = 0x501,
};
inline constexpr dispid_name kNames[] = {
    {L"Handle", kHandle},
    {L"ObjectName", kObjectName},
    {L"TrueColor", kTrueColor},
    {L"Layer", kLayer},
};
}  // namespace host

// The light wrapper (ILightWrapper3 and the interfaces it extends).
namespace light {
enum : DISPID {
    kName = 1,
    kLightType = 2,
    kStatus = 4,
    kShadows = 5,
    kHotSpot = 6,
    kFallOff = 7,
    kIntensity = 8,
    kColor = 9,
    kPlotGlyph = 10,
    kPosition = 11,
    kTarget = 12,
    kAttenuationType = 13,
    kUseLimits = 14,
    kStartLimit = 15,
    kEndLimit = 16,
    kShadowType = 17,
    kMapSize = 18,
    kSoftness = 19,
    kFromVector = 20,
    kToVector = 21,
    kSourceVectorX = 22,
    kSourceVectorY = 23,
    kSourceVectorZ = 24,
    kLampIntensity = 25,
    kResultIntensity = 26,
    kLampColor = 27,
    kResultColor = 28,
    kWebFile = 29,
    kWebPreview = 30,
    kWebRotateX = 31,
    kWebRotateY = 32,
    kWebRotateZ = 33,
    kHasTarget = 34,
    kShadowSamples = 35,
    kShadowVisible = 36,
    kShadowShape = 37,
    kShadowRadius = 38,
    kIlluminanceDistance = 39,
    kShadowLength = 40,
    kShadowWidth = 41,
    kGlyphDisplay = 42,
};
// Declared by ILightWrapper, ILightWrapper2, ILightWrapper3; the type-library test checks every entry.
inline constexpr dispid_name kNames[] = {
    {L"Name", kName},
    {L"LightType", kLightType},
    {L"Status", kStatus},
    {L"Shadows", kShadows},
    {L"HotSpot", kHotSpot},
    {L"FallOff", kFallOff},
    {L"Intensity", kIntensity},
    {L"Color", kColor},
    {L"PlotGlyph", kPlotGlyph},
    {L"Position", kPosition},
    {L"Target", kTarget},
    {L"AttenuationType", kAttenuationType},
    {L"UseLimits", kUseLimits},
    {L"StartLimit", kStartLimit},
    {L"EndLimit", kEndLimit},
    {L"ShadowType", kShadowType},
    {L"MapSize", kMapSize},
    {L"Softness", kSoftness},
    {L"FromVector", kFromVector},
    {L"ToVector", kToVector},
    {L"SourceVectorX", kSourceVectorX},
    {L"SourceVectorY", kSourceVectorY},
    {L"SourceVectorZ", kSourceVectorZ},
    {L"LampIntensity", kLampIntensity},
    {L"ResultIntensity", kResultIntensity},
    {L"LampColor", kLampColor},
    {L"ResultColor", kResultColor},
    {L"WebFile", kWebFile},
    {L"WebPreview", kWebPreview},
    {L"WebRotateX", kWebRotateX},
    {L"WebRotateY", kWebRotateY},
    {L"WebRotateZ", kWebRotateZ},
    {L"HasTarget", kHasTarget},
    {L"ShadowSamples", kShadowSamples},
    {L"ShadowVisible", kShadowVisible},
    {L"ShadowShape", kShadowShape},
    {L"ShadowRadius", kShadowRadius},
    {L"IlluminanceDistance", kIlluminanceDistance},
    {L"ShadowLength", kShadowLength},
    {L"ShadowWidth", kShadowWidth},
    {L"GlyphDisplay", kGlyphDisplay},
};
}  // namespace light

// The camera wrapper.
namespace camera {
enum : DISPID {
    kName = 1,
    kLocation = 2,
    kTarget = 3,
    kLensLength = 4,
    kFieldOfView = 5,
    kFrameHeight = 6,
    kFrameWidth = 7,
    kRollAngle = 8,
    kIsPlotable = 9,
    kFrontPlane = 10,
    kBackPlane = 11,
    kClipping = 12,
};
// Declared by IXrCameraWrapper; the type-library test checks every entry.
inline constexpr dispid_name kNames[] = {
    {L"Name", kName},
    {L"Location", kLocation},
    {L"Target", kTarget},
    {L"LensLength", kLensLength},
    {L"FieldOfView", kFieldOfView},
    {L"FrameHeight", kFrameHeight},
    {L"FrameWidth", kFrameWidth},
    {L"RollAngle", kRollAngle},
    {L"IsPlotable", kIsPlotable},
    {L"FrontPlane", kFrontPlane},
    {L"BackPlane", kBackPlane},
    {L"Clipping", kClipping},
};
}  // namespace camera

// The camera tool.
namespace camera_tool {
enum : DISPID {
    kLensLength = 1,
    kFieldOfView = 2,
    kRollAngle = 3,
    kIsPlotable = 4,
    kFrontPlane = 5,
    kBackPlane = 6,
    kClipping = 7,
    kDiffProp = 8,
    kCreateToolPalette = 9,
};
// Declared by IXrCameraToolPalette; the type-library test checks every entry.
inline constexpr dispid_name kNames[] = {
    {L"LensLength", kLensLength},
    {L"FieldOfView", kFieldOfView},
    {L"RollAngle", kRollAngle},
    {L"IsPlotable", kIsPlotable},
    {L"FrontPlane", kFrontPlane},
    {L"BackPlane", kBackPlane},
    {L"Clipping", kClipping},
    {L"DiffProp", kDiffProp},
    {L"CreateToolPalette", kCreateToolPalette},
};
}  // namespace camera_tool

// The lights tool.
namespace lights_tool {
enum : DISPID {
    kLightType = 1,
    kStatus = 2,
    kShadows = 3,
    kHotSpot = 4,
    kFallOff = 5,
    kIntensity = 6,
    kColor = 7,
    kPlotGlyph = 8,
    kAttenuationType = 9,
    kUseLimits = 10,
    kStartLimit = 11,
    kEndLimit = 12,
    kShadowType = 13,
    kMapSize = 14,
    kSoftness = 15,
    kLampIntensity = 25,
    kResultIntensity = 26,
    kLampColor = 27,
    kResultColor = 28,
    kWebFile = 29,
    kWebPreview = 30,
    kWebRotateX = 31,
    kWebRotateY = 32,
    kWebRotateZ = 33,
    kHasTarget = 34,
    kShadowSamples = 35,
    kShadowVisible = 36,
    kShadowShape = 37,
    kShadowRadius = 38,
    kIlluminanceDistance = 39,
    kShadowLength = 40,
    kShadowWidth = 41,
};
// Declared by ILightsTool, ILightsTool2; the type-library test checks every entry.
inline constexpr dispid_name kNames[] = {
    {L"LightType", kLightType},
    {L"Status", kStatus},
    {L"Shadows", kShadows},
    {L"HotSpot", kHotSpot},
    {L"FallOff", kFallOff},
    {L"Intensity", kIntensity},
    {L"Color", kColor},
    {L"PlotGlyph", kPlotGlyph},
    {L"AttenuationType", kAttenuationType},
    {L"UseLimits", kUseLimits},
    {L"StartLimit", kStartLimit},
    {L"EndLimit", kEndLimit},
    {L"ShadowType", kShadowType},
    {L"MapSize", kMapSize},
    {L"Softness", kSoftness},
    {L"LampIntensity", kLampIntensity},
    {L"ResultIntensity", kResultIntensity},
    {L"LampColor", kLampColor},
    {L"ResultColor", kResultColor},
    {L"WebFile", kWebFile},
    {L"WebPreview", kWebPreview},
    {L"WebRotateX", kWebRotateX},
    {L"WebRotateY", kWebRotateY},
    {L"WebRotateZ", kWebRotateZ},
    {L"HasTarget", kHasTarget},
    {L"ShadowSamples", kShadowSamples},
    {L"ShadowVisible", kShadowVisible},
    {L"ShadowShape", kShadowShape},
    {L"ShadowRadius", kShadowRadius},
    {L"IlluminanceDistance", kIlluminanceDistance},
    {L"ShadowLength", kShadowLength},
    {L"ShadowWidth", kShadowWidth},
};
}  // namespace lights_tool

// The scene data service.
namespace scene_data {
enum : DISPID {
    kMaterialName = 2,
    kIsApplyMaterial = 3,
    kIsMaterialToolCopied = 5,
    kIsInternalAssign = 6,
    kIsInternalAssignInSession = 7,
};
// Declared by ISceneDataService; the type-library test checks every entry.
inline constexpr dispid_name kNames[] = {
    {L"MaterialName", kMaterialName},
    {L"IsApplyMaterial", kIsApplyMaterial},
    {L"IsMaterialToolCopied", kIsMaterialToolCopied},
    {L"IsInternalAssign", kIsInternalAssign},
    {L"IsInternalAssignInSession", kIsInternalAssignInSession},
};
}  // namespace scene_data

}  // namespace dispid
