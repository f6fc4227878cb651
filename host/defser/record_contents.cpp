/*
 * Decides by element name whether one record may sit inside another. mayHold looks for the table
 * row that fits the holder and the property, then searches that row's word list for the held
 * record's element. What no row allows is refused.
 */
#include "record_contents.h"

#include <string_view>

namespace defser {
namespace {

struct Contents {
    const wchar_t* holder;  // an element name; empty: any record with the property
    const wchar_t* property;
    std::wstring_view kinds;  // element names, separated by spaces
};

// Element names here must match those in the kind table exactly, or the nesting is refused.
const Contents kContents[] = {
    {L"Material", L"body", L"ArchitecturalMaterial StandardMtl OtherBody1 OtherBody2 OtherBody3"},
    {L"StandardMtl", L"shader", L"Shader1 Shader2 Shader3 Shader4 Shader5 Shader6 Shader7"},
    {L"Appearance", L"diffuseColour", L"ColourValue IntegerColour FractionalColour"},
    {L"ColourValue", L"value", L"IntegerColour FractionalColour"},
    {L"Parameter", L"value", L"FloatValue IntegerValue BooleanValue ColourValue"},
    {L"MapList", L"textures", L"TextureEntry"},
    {L"MapList", L"slots", L"MapSlot"},
    {L"TextureEntry", L"texture", L"ImageFile Checker Tile Speckle GradientRamp Noise Wave NativeTexture"},
    {L"", L"coordinates", L"Coordinates"},
    {L"Coordinates", L"entries", L"UTransform VTransform Rotation RealWorldUnits"},
    {L"", L"parameters", L"Parameter"},
    {L"", L"subTextures", L"SubTexture"},
    {L"GradientRamp", L"keys", L"GradientKey"},
    {L"GradientKey", L"colour", L"ColourValue IntegerColour FractionalColour"},
    {L"GradientKey", L"flags", L"BooleanValue IntegerValue"},
};

bool listed(std::wstring_view kinds, std::wstring_view kind) {
    size_t start = 0;
    while (start < kinds.size()) {
        size_t end = kinds.find(L' ', start);
        if (end == std::wstring_view::npos) end = kinds.size();
        // Compares whole words, so "Shader" doesn't match "Shader1".
        if (kinds.substr(start, end - start) == kind) return true;
        start = end + 1;
    }
    return false;
}

}  // namespace

bool mayHold(const RecordKind& holder, const std::wstring& property, const RecordKind& held) {
    for (const Contents& c : kContents) {
        // A row with an empty holder fits any record that has the property, such as "coordinates".
        if (property != c.property || (*c.holder && std::wstring_view(holder.element) != c.holder)) continue;
        // The first fitting row decides. A second row for the same holder and property would never
        // be reached, so further kinds belong in the existing row's list.
        return listed(c.kinds, held.element);
    }
    return false;
}

}  // namespace defser
