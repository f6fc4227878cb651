// The procedural texture kinds as data: each kind's name in the generic definition tree, its
// record, and its numbered parameters with the tree key each one corresponds to.
#pragma once
#include <span>
#include <string_view>

#include "definition_records.h"

namespace mxml {

enum class parameter_type { kFloat, kInteger, kBoolean, kColour };

struct parameter_row {
    const wchar_t* name;
    long number;
    parameter_type type;
    short code;            // the value-kind code written
    const wchar_t* map;    // "Map1" or "Map2" when the key lives in that table, else null
    const wchar_t* key;    // the tree key
};

struct procedural_kind {
    const wchar_t* shader;   // the tree's "Shader" value
    const wchar_t* element;  // the record's element name
    const IID* iid;          // the record's interface
    long class_id1, class_id2; // checked for native kinds only
    bool native;
    bool image;              // an image-file record, no parameters
    std::span<const parameter_row> rows;
};

// In the order "Shader" values are matched.
std::span<const procedural_kind> procedural_kinds();
// The kind of that "Shader" value, compared without case; null for none.
const procedural_kind* kind_by_shader(std::wstring_view shader);
// The kind of a texture record (native kinds by their class identifier); null for none.
const procedural_kind* kind_of_record(IDispatch* record);
// The row with that number, or that name; null for none.
const parameter_row* row_by_number(const procedural_kind& kind, long number);
const parameter_row* row_by_name(const procedural_kind& kind, std::wstring_view name);
// Whether any row of the kind lives in that map table.
bool uses_map(const procedural_kind& kind, const wchar_t* map);

// Texts compared without case (ordinal).
bool same_text_no_case(std::wstring_view a, std::wstring_view b);

}  // namespace mxml
