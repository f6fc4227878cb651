// Parameter entries of procedural records, the "Mapper" table of a generic definition tree, and
// new texture entry identifiers.
#pragma once
#include <optional>
#include <string>

#include "db/materials/XrGiMaterial.h"
#include "procedural_kinds.h"

namespace mxml {

// The parameter's value as a tree value of the row's type (a missing value record reads as 0,
// false or white).
XrGiVariant parameter_value(IXrDefParameter* parameter, const parameter_row& row);
// Appends a parameter of the row with a tree value (colours as overriding colours).
void add_parameter(IXrDefProcedural* record, IXrDefinitionSerializer* serializer, const parameter_row& row,
                  const XrGiVariant& value);
// Appends a colour parameter of the row with the host colour and its use-object-colour flag.
void add_colour_parameter(IXrDefProcedural* record, IXrDefinitionSerializer* serializer, const parameter_row& row,
                        const XrGiMaterialColor& colour);

// The "Mapper" table of a mapper.
XrGiVariant mapper_table(const XrGiMapper& mapper);
// The mapper of a "Mapper" table holding all of its keys; none otherwise.
std::optional<XrGiMapper> mapper_of_table(const XrGiVariant* table);

// "Flag1", "Key2": a name and its number.
std::wstring numbered(const wchar_t* name, int number);

}  // namespace mxml
