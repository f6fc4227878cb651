/*
 * Holds the tables that tie generic definition trees to procedural records, and the lookups over
 * them. Export starts from a Shader value, finds the kind and writes its rows in table order.
 * Import starts from a record, finds the kind by interface and class identifiers, and then finds
 * each row by parameter number. Both directions read the same rows, so changing a number or key
 * here changes what is written and what is understood. The tables are constant and live as long as
 * the program, so the pointers and spans handed out stay valid.
 */
#include "procedural_kinds.h"

#include <windows.h>

#include <cwchar>

namespace mxml {
namespace {

using T = parameter_type;
// Rows point to these, but users compare the text with wcscmp and not the pointers.
constexpr const wchar_t* kMap1 = L"Map1";
constexpr const wchar_t* kMap2 = L"Map2";

// Columns are record name, number, type, value-kind code, map table and tree key. Both colours use
// the key Color and differ only by map table. Row order is the order of writing and need not
// follow the numbers: soften is number 0 but comes last.
constexpr parameter_row kChecker[] = {
    {L"color1", 1, T::kColour, 2, kMap1, L"Color"},
    {L"color2", 2, T::kColour, 2, kMap2, L"Color"},
    {L"soften", 0, T::kFloat, 0, nullptr, L"soften"},
};

// MortarColor is number 0 yet lives in Map2, while TileColor is number 1 in Map1, so the number
// does not tell the map. Number 14 has no row, and a parameter with it is ignored on import. The
// code is set row by row and does not follow from the type: ChangeRow is a float with code 1,
// HorizontalCount a float with code 0.
constexpr parameter_row kTile[] = {
    {L"TileColor", 1, T::kColour, 2, kMap1, L"Color"},
    {L"MortarColor", 0, T::kColour, 2, kMap2, L"Color"},
    {L"HorizontalCount", 2, T::kFloat, 0, nullptr, L"HorizontalCount"},
    {L"VerticalCount", 3, T::kFloat, 0, nullptr, L"VerticalCount"},
    {L"ColorVariance", 4, T::kFloat, 0, nullptr, L"ColorVariance"},
    {L"VerticalGap", 5, T::kFloat, 0, nullptr, L"VerticalGap"},
    {L"HorizontalGap", 6, T::kFloat, 0, nullptr, L"HorizontalGap"},
    {L"LineShift", 7, T::kFloat, 0, nullptr, L"LineShift"},
    {L"RandomShift", 8, T::kFloat, 0, nullptr, L"RandomShift"},
    {L"Holes", 9, T::kInteger, 1, nullptr, L"Holes"},
    {L"RandomSeed", 10, T::kInteger, 1, nullptr, L"RandomSeed"},
    {L"LockGapSymmetry", 11, T::kInteger, 1, nullptr, L"LockGapSymmetry"},
    {L"FadeVariance", 12, T::kFloat, 0, nullptr, L"FadeVariance"},
    {L"EdgeRoughness", 13, T::kFloat, 0, nullptr, L"EdgeRoughness"},
    {L"UseRowEdit", 15, T::kBoolean, 4, nullptr, L"UseRowEdit"},
    {L"UseColumnEdit", 16, T::kBoolean, 4, nullptr, L"UseColumnEdit"},
    {L"ChangeRow", 17, T::kFloat, 1, nullptr, L"ChangeRow"},
    {L"ChangeColumn", 18, T::kFloat, 1, nullptr, L"ChangeColumn"},
    {L"PerColumn", 19, T::kInteger, 1, nullptr, L"PerColumn"},
    {L"PerRow", 20, T::kInteger, 1, nullptr, L"PerRow"},
    {L"BrickType", 21, T::kInteger, 1, nullptr, L"BrickType"},
};

// Size takes number 0, so the colours start at 1 as in the checker.
constexpr parameter_row kSpeckle[] = {
    {L"color1", 1, T::kColour, 2, kMap1, L"Color"},
    {L"color2", 2, T::kColour, 2, kMap2, L"Color"},
    {L"Size", 0, T::kFloat, 0, nullptr, L"Size"},
};

// The ramp's numbers and codes are this program's own.
constexpr parameter_row kGradientRamp[] = {
    {L"color1", 0, T::kColour, 2, kMap1, L"Color"},
    {L"Type", 1, T::kInteger, 1, nullptr, L"Type"},
    {L"InterpType", 2, T::kInteger, 1, nullptr, L"InterpType"},
    {L"NoiseType", 3, T::kInteger, 1, nullptr, L"NoiseType"},
    {L"Amount", 4, T::kFloat, 0, nullptr, L"Amount"},
    {L"Size", 5, T::kFloat, 0, nullptr, L"Size"},
    {L"Phase", 6, T::kFloat, 0, nullptr, L"Phase"},
    {L"NoiseLevels", 7, T::kFloat, 0, nullptr, L"NoiseLevels"},
    {L"NoiseThresholdLow", 8, T::kFloat, 0, nullptr, L"NoiseThresholdLow"},
    {L"NoiseThresholdHigh", 9, T::kFloat, 0, nullptr, L"NoiseThresholdHigh"},
    {L"NoiseThresholdSmooth", 10, T::kFloat, 0, nullptr, L"NoiseThresholdSmooth"},
};

// Numbers 2 to 5 have no row and are skipped when read.
constexpr parameter_row kNoise[] = {
    {L"NoiseType", 11, T::kInteger, 1, nullptr, L"NoiseType"},
    {L"Size", 6, T::kFloat, 0, nullptr, L"Size"},
    {L"color1", 0, T::kColour, 2, kMap1, L"Color"},
    {L"color2", 1, T::kColour, 2, kMap2, L"Color"},
    {L"ThresholdLow", 9, T::kFloat, 0, nullptr, L"ThresholdLow"},
    {L"ThresholdHigh", 10, T::kFloat, 0, nullptr, L"ThresholdHigh"},
    {L"Levels", 8, T::kFloat, 0, nullptr, L"Levels"},
    {L"Phase", 7, T::kFloat, 0, nullptr, L"Phase"},
};

// The integers here carry code 0, where those of the tile carry 1.
constexpr parameter_row kWave[] = {
    {L"NumWaveSets", 0, T::kInteger, 0, nullptr, L"NumWaveSets"},
    {L"WaveRadius", 1, T::kFloat, 0, nullptr, L"WaveRadius"},
    {L"WaveLenMin", 2, T::kFloat, 0, nullptr, L"WaveLenMin"},
    {L"WaveLenMax", 3, T::kFloat, 0, nullptr, L"WaveLenMax"},
    {L"Amplitude", 4, T::kFloat, 0, nullptr, L"Amplitude"},
    {L"Phase", 5, T::kFloat, 0, nullptr, L"Phase"},
    {L"Distribution", 6, T::kInteger, 0, nullptr, L"Distribution"},
    {L"RandomSeed", 7, T::kInteger, 0, nullptr, L"RandomSeed"},
    {L"color1", 8, T::kColour, 2, kMap1, L"Color"},
    {L"color2", 9, T::kColour, 2, kMap2, L"Color"},
};

// Numbers start at 2. The enabled switches sit in the map tables beside the colours, so a switch
// missing from the record reads as false there. The record's thickness is the tree's
// grainthickness, one of the rows where name and key differ.
constexpr parameter_row kWood[] = {
    {L"color1", 2, T::kColour, 2, kMap1, L"Color"},
    {L"color2", 3, T::kColour, 2, kMap2, L"Color"},
    {L"map1Enabled", 4, T::kBoolean, 4, kMap1, L"enabled"},
    {L"map2Enabled", 5, T::kBoolean, 4, kMap2, L"enabled"},
    {L"axialNoise", 6, T::kFloat, 0, nullptr, L"axialNoise"},
    {L"radialNoise", 7, T::kFloat, 0, nullptr, L"radialNoise"},
    {L"thickness", 8, T::kFloat, 0, nullptr, L"grainthickness"},
};

// Numbers 2 to 5 match the wood's, but 6 and 7 mean other things, so a row must be looked up
// within its own kind. The record's size and width are VeinSize and VeinWidth in the tree.
constexpr parameter_row kMarble[] = {
    {L"color1", 2, T::kColour, 2, kMap1, L"Color"},
    {L"color2", 3, T::kColour, 2, kMap2, L"Color"},
    {L"map1Enabled", 4, T::kBoolean, 4, kMap1, L"enabled"},
    {L"map2Enabled", 5, T::kBoolean, 4, kMap2, L"enabled"},
    {L"size", 6, T::kFloat, 0, nullptr, L"VeinSize"},
    {L"width", 7, T::kFloat, 0, nullptr, L"VeinWidth"},
};

// Searched from the top, first match wins. Wood and Marble have the same element and interface, so
// their class identifiers must stay distinct. Image has an empty row list: its content is handled
// by separate image code in the export and import.
const procedural_kind kKinds[] = {
    {L"Checker", L"Checker", &IID_IXrDefChecker, 0, 0, false, false, kChecker},
    {L"Tile", L"Tile", &IID_IXrDefTile, 0, 0, false, false, kTile},
    {L"Speckle", L"Speckle", &IID_IXrDefSpeckle, 0, 0, false, false, kSpeckle},
    {L"GradientRamp", L"GradientRamp", &IID_IXrDefGradientRamp, 0, 0, false, false, kGradientRamp},
    {L"Noise", L"Noise", &IID_IXrDefNoise, 0, 0, false, false, kNoise},
    {L"Wave", L"Wave", &IID_IXrDefWave, 0, 0, false, false, kWave},
    {L"Wood", L"NativeTexture", &IID_IXrDefNativeTexture, 532, 0, true, false, kWood},
    {L"Marble", L"NativeTexture", &IID_IXrDefNativeTexture, 528, 0, true, false, kMarble},
    {L"Image", L"ImageFile", &IID_IXrDefImageFile, 0, 0, false, true, {}},
};

}  // namespace

// The lengths are passed along, so the views need not end in a null character. The ordinal
// comparison does not depend on the user's locale, and a failed call returns a value other than
// CSTR_EQUAL, which counts as different.
bool same_text_no_case(std::wstring_view a, std::wstring_view b) {
    return CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(), static_cast<int>(b.size()), TRUE) ==
           CSTR_EQUAL;
}

std::span<const procedural_kind> procedural_kinds() { return kKinds; }

// Case is ignored, so "checker" finds Checker.
const procedural_kind* kind_by_shader(std::wstring_view shader) {
    for (const procedural_kind& kind : kKinds)
        if (same_text_no_case(shader, kind.shader)) return &kind;
    return nullptr;
}

// Asks the record for each kind's interface in table order. For most kinds an answer settles it; a
// native kind must match both class identifiers as well. A native record with 528 and 0 answers
// for Wood, fails on 532, goes on and is found as Marble; one with other identifiers gives null.
const procedural_kind* kind_of_record(IDispatch* record) {
    if (!record) return nullptr;
    com::com_ptr<IDispatch> held(record);
    for (const procedural_kind& kind : kKinds) {
        auto answer = held.try_query<IUnknown>(*kind.iid);
        if (!answer) continue;
        if (!kind.native) return &kind;
        auto procedural = held.query<IXrDefProcedural>();
        long id1 = 0, id2 = 0;
        check<IXrDefProcedural>(procedural->get_classId1(&id1));
        check<IXrDefProcedural>(procedural->get_classId2(&id2));
        if (id1 == kind.class_id1 && id2 == kind.class_id2) return &kind;
    }
    return nullptr;
}

// Numbers are unique within each table, so at most one row fits.
const parameter_row* row_by_number(const procedural_kind& kind, long number) {
    for (const parameter_row& row : kind.rows)
        if (row.number == number) return &row;
    return nullptr;
}

// Compares the record's name, not the tree key, and case matters: in the wood table "thickness"
// finds a row and "grainthickness" does not.
const parameter_row* row_by_name(const procedural_kind& kind, std::wstring_view name) {
    for (const parameter_row& row : kind.rows)
        if (name == row.name) return &row;
    return nullptr;
}

// For GradientRamp this is true for Map1 and false for Map2, which decides the map tables an
// imported tree gets.
bool uses_map(const procedural_kind& kind, const wchar_t* map) {
    for (const parameter_row& row : kind.rows)
        if (row.map && std::wcscmp(row.map, map) == 0) return true;
    return false;
}

}  // namespace mxml
