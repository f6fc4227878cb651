// The procedural texture kinds as data: each kind's name in the generic definition tree, its
// record, and its numbered parameters with the tree key each one corresponds to.
#pragma once
#include <span>
#include <string_view>

#include "definition_records.h"

namespace mxml {

enum class ParameterType { kFloat, kInteger, kBoolean, kColour };

struct ParameterRow {
    const wchar_t* name;
    long number;
    ParameterType type;
    short code;            // the value-kind code written
    const wchar_t* map;    // "Map1" or "Map2" when the key lives in that table, else null
    const wchar_t* key;    // the tree key
};

struct ProceduralKind {
    const wchar_t* shader;   // the tree's "Shader" value
    const wchar_t* element;  // the record's element name
    const IID* iid;          // the record's interface
    long classId1, classId2; // checked for native kinds only
    bool native;
    bool image;              // an image-file record, no parameters
    std::span<const ParameterRow> rows;
};

// In the order "Shader" values are matched.
std::span<const ProceduralKind> proceduralKinds();
// The kind of that "Shader" value, compared without case; null for none.
const ProceduralKind* kindByShader(std::wstring_view shader);
// The kind of a texture record (native kinds by their class identifier); null for none.
const ProceduralKind* kindOfRecord(IDispatch* record);
// The row with that number, or that name; null for none.
const ParameterRow* rowByNumber(const ProceduralKind& kind, long number);
const ParameterRow* rowByName(const ProceduralKind& kind, std::wstring_view name);
// Whether any row of the kind lives in that map table.
bool usesMap(const ProceduralKind& kind, const wchar_t* map);

// Texts compared without case (ordinal).
bool sameTextNoCase(std::wstring_view a, std::wstring_view b);

}  // namespace mxml
