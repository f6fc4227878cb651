// Numbers of the string resources the module loads from the host's two resource
// libraries. The numbers belong to those libraries and never change; the texts
// are loaded afresh where they are compared.
#pragma once

namespace strings {

// Scene resource library ("XrSceneRes.dll"): texts of the material code.
namespace scene {

// material tool context menu
constexpr unsigned kMaterialMenuApply = 1293;
constexpr unsigned kMaterialMenuAddToDrawing = 1294;

// material tool messages
constexpr unsigned kMaterialOverwriteMissing = 1299;
constexpr unsigned kMaterialToolNoName = 1311;
constexpr unsigned kMaterialToolCannotCreate = 1312;
constexpr unsigned kMaterialNotAFace = 1320;  // printed on the command line

// object kind shown by the duplicate-name dialog
constexpr unsigned kMaterialObjectName = 1908;

}  // namespace scene

// Camera resource library: texts of the wrappers, the palette answers, the tools
// and the dialogs.
namespace camera {

// light types
constexpr unsigned kLightTypeDistant = 2569;
constexpr unsigned kLightTypePoint = 2573;
constexpr unsigned kLightTypeSpot = 2575;
constexpr unsigned kLightTypeWeb = 2577;

// attenuation types 0, 1, 2
constexpr unsigned kAttenuationNone = 2280;
constexpr unsigned kAttenuationInverseLinear = 2279;
constexpr unsigned kAttenuationInverseSquare = 2281;

// glyph display 0, 1, 2
constexpr unsigned kGlyphDisplayAuto = 2498;
constexpr unsigned kGlyphDisplayOn = 2500;
constexpr unsigned kGlyphDisplayOff = 2499;

// shadow types 0, 1, 2
constexpr unsigned kShadowTypeSharp = 2700;
constexpr unsigned kShadowTypeSoftMapped = 2701;
constexpr unsigned kShadowTypeSoftSampled = 2702;

// shadow shapes 0 to 4 (display texts)
constexpr unsigned kShadowShapeLinear = 2649;
constexpr unsigned kShadowShapeRectangle = 2650;
constexpr unsigned kShadowShapeDisk = 2648;
constexpr unsigned kShadowShapeCylinder = 2647;
constexpr unsigned kShadowShapeSphere = 2651;

// on/off choices of the status and shadows rows (cookies 0 and 1)
constexpr unsigned kChoiceOff = 2644;
constexpr unsigned kChoiceOn = 2645;

// light palette categories 1 to 5
constexpr unsigned kCategoryAttenuation = 2277;
constexpr unsigned kCategoryShadowDetails = 2679;
constexpr unsigned kCategoryPhotometric = 2654;
constexpr unsigned kCategoryWeb = 2655;
constexpr unsigned kCategoryWebRotation = 2656;

// light property names
constexpr unsigned kLightObjectType = 2449;  // the host's object row
constexpr unsigned kLightName = 2646;
constexpr unsigned kLightTypeRow = 2942;  // light, attenuation and shadow type rows
constexpr unsigned kLightStatus = 2834;
constexpr unsigned kLightShadows = 2693;
constexpr unsigned kLightHotspot = 2504;
constexpr unsigned kLightFalloff = 2460;
constexpr unsigned kLightIntensity = 2519;
constexpr unsigned kLightColor = 2461;
constexpr unsigned kLightPlotGlyph = 2657;
constexpr unsigned kLightGlyphDisplay = 2497;
constexpr unsigned kLightUseLimits = 2943;
constexpr unsigned kLightStartLimit = 2833;
constexpr unsigned kLightEndLimit = 2369;
constexpr unsigned kLightMapSize = 2629;
constexpr unsigned kLightSoftness = 2716;
constexpr unsigned kLightSourceVectorX = 2666;
constexpr unsigned kLightSourceVectorY = 2667;
constexpr unsigned kLightSourceVectorZ = 2668;
constexpr unsigned kLightLampIntensity = 2524;
constexpr unsigned kLightResultIntensity = 2681;
constexpr unsigned kLightLampColor = 2523;
constexpr unsigned kLightResultColor = 2680;
constexpr unsigned kLightWebFile = 2949;
constexpr unsigned kLightWebRotateX = 2950;
constexpr unsigned kLightWebRotateY = 2951;
constexpr unsigned kLightWebRotateZ = 2952;
constexpr unsigned kLightHasTarget = 2501;
constexpr unsigned kLightShadowSamples = 2696;
constexpr unsigned kLightShadowVisible = 2698;
constexpr unsigned kLightShadowShape = 2697;
constexpr unsigned kLightShadowRadius = 2695;
constexpr unsigned kLightShadowLength = 2694;
constexpr unsigned kLightShadowWidth = 2699;

// light point sub-rows X, Y, Z
constexpr unsigned kLightPositionX = 2663;
constexpr unsigned kLightPositionY = 2664;
constexpr unsigned kLightPositionZ = 2665;
constexpr unsigned kLightTargetX = 2669;
constexpr unsigned kLightTargetY = 2670;
constexpr unsigned kLightTargetZ = 2671;
constexpr unsigned kLightFromX = 2659;
constexpr unsigned kLightFromY = 2661;
constexpr unsigned kLightFromZ = 2662;
constexpr unsigned kLightToX = 2672;
constexpr unsigned kLightToY = 2674;
constexpr unsigned kLightToZ = 2675;

// light wrapper messages
constexpr unsigned kLightTargetAtPosition = 2522;
constexpr unsigned kLightNameDialogTitle = 2932;
constexpr unsigned kLightNameInvalid = 2836;

// undo group of the light dialogs' writes
constexpr unsigned kLightDialogUndoGroup = 2287;

// photometric web file that cannot be read
constexpr unsigned kWebFileUnreadable = 2953;

// creating a light from a lights tool
constexpr unsigned kLightInPaperSpace = 2634;
constexpr unsigned kLightSwitchToPhotometric = 2948;  // yes / no / cancel
constexpr unsigned kLightPromptPosition = 2722;
constexpr unsigned kLightPromptTarget = 2724;
constexpr unsigned kLightAppendFailed = 2285;  // printed on the command line

// light name bases; distant is also the base of any other type
constexpr unsigned kLightNameBaseDistant = 2837;
constexpr unsigned kLightNameBasePoint = 2838;
constexpr unsigned kLightNameBaseSpot = 2839;
constexpr unsigned kLightNameBaseWeb = 2840;

// lights tool descriptions by light type
constexpr unsigned kLightToolDistant = 2934;
constexpr unsigned kLightToolPoint = 2936;
constexpr unsigned kLightToolSpot = 2938;
constexpr unsigned kLightToolWeb = 2940;

// camera palette categories 1 and 2
constexpr unsigned kCameraCategoryCamera = 5198;
constexpr unsigned kCameraCategoryClipping = 5036;

// camera property names
constexpr unsigned kCameraObjectRow = kCameraCategoryCamera;  // the host's object row
constexpr unsigned kCameraName = 5016;
constexpr unsigned kCameraLensLength = 5037;
constexpr unsigned kCameraFieldOfView = 5038;
constexpr unsigned kCameraFrameHeight = 5031;
constexpr unsigned kCameraFrameWidth = 5032;
constexpr unsigned kCameraRollAngle = 5030;
constexpr unsigned kCameraPlottable = 5180;
constexpr unsigned kCameraFrontPlane = 5034;
constexpr unsigned kCameraBackPlane = 5035;
constexpr unsigned kCameraClipping = kCameraCategoryClipping;

// camera point sub-rows X, Y, Z
constexpr unsigned kCameraLocationX = 5024;
constexpr unsigned kCameraLocationY = 5025;
constexpr unsigned kCameraLocationZ = 5026;
constexpr unsigned kCameraTargetX = 5027;
constexpr unsigned kCameraTargetY = 5028;
constexpr unsigned kCameraTargetZ = 5029;

// clipping states
constexpr unsigned kClippingOff = 5052;
constexpr unsigned kClippingFrontOn = 5053;
constexpr unsigned kClippingBackOn = 5054;
constexpr unsigned kClippingFrontAndBackOn = 5055;

// palette row 13, which no camera property carries, and its choices (cookies 0, 1)
constexpr unsigned kCameraRow13Name = 5197;
constexpr unsigned kCameraRow13ChoiceNo = 5174;
constexpr unsigned kCameraRow13ChoiceYes = 5033;

// camera wrapper error messages
constexpr unsigned kCameraCreateFailed = 5226;
constexpr unsigned kCameraAddFailed = 5227;

// camera tool item made from a dropped camera
constexpr unsigned kCameraToolItemName = 5228;

}  // namespace camera
}  // namespace strings
