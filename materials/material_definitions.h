// Materials of a drawing made from a material definition: found by name, created with the
// module's defaults, filled through the importer, given the material library's data, named
// uniquely, and the stored form of a definition's text.
#pragma once
#include <windows.h>
#include <msxml2.h>

#include <memory>
#include <string>

#include "com/com_ptr.h"
#include "db/objects/XrDbObjectId.h"

class XrDbDatabase;
class XrDbMaterial;

namespace material_defs {

// The key of the definition copy in a material's extension dictionary, and its item size.
inline constexpr const wchar_t* kDefinitionKey = L"Zorvic XML Material Definition";
inline constexpr size_t kDefinitionPiece = 80;

// The material of exactly that name in the working database (`db` when given); null otherwise.
XrDbObjectId find_material(const wchar_t* name, XrDbDatabase* db = nullptr);
// The defaults of a material the module makes, and the reset before a definition fills one.
void apply_new_defaults(XrDbMaterial& material);
void apply_reset(XrDbMaterial& material);

bool create_or_reuse_material(XrDbDatabase* db, const wchar_t* name, const wchar_t* description);
// `element` is the tool data's "Material". A definition the importer refuses changes nothing.
bool create_material_from_definition(XrDbDatabase* db, IXMLDOMNode* element, const wchar_t* name,
                                     XrDbObjectId* id);
// In the working database; the library's data copied from the scratch material onto it.
bool create_material_with_library_data(IXMLDOMNode* tool_data, const wchar_t* name, XrDbObjectId* id);
std::wstring unique_name(const wchar_t* name);
void overwrite_material(const wchar_t* name, IXMLDOMNode* tool_data);

// The tool data's definition as the importer takes it; null when there is none or it is refused
// (the reason in the failure trace).
com::com_ptr<IXMLDOMNode> definition_of(IXMLDOMNode* tool_data);

// Whether the tool data holds no definition or one the importer takes (tried on a throwaway
// material): what a material tool's load lets in.
bool definition_accepted(IXMLDOMNode* tool_data);

// A new database with default contents, only unit scales, and the current drawing's measurement,
// limits and insertion units.
std::unique_ptr<XrDbDatabase> make_scratch_database();
// The stored text of a definition: well-formed, single quotes for double quotes.
std::wstring stored_definition_text(const std::wstring& xml);
// A text of the scene resource library, and that text in a message box.
std::wstring scene_text(unsigned id);
void show_scene_message(unsigned id);
// The reserved name 11 by its localized form; any other name unchanged.
std::wstring display_name(const wchar_t* name);

}  // namespace material_defs
