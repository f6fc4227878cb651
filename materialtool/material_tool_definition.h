// A material tool's definition carried into the drawing: the definition's body element, the
// copy of the definition text a material keeps, and a name clash settled with the user.
#pragma once
#include <windows.h>
#include <msxml2.h>

#include <string>

#include "com/com_ptr.h"
#include "materials/material_definitions.h"

namespace material_defs {

void attach_definition(const wchar_t* name, IXMLDOMNode* tool_data);
// The name to use; empty when the user cancelled or the dialog could not be had.
std::wstring resolve_name_clash(const wchar_t* name, IXMLDOMNode* tool_data);

// The definition's body element (".//ArchitecturalMaterial", else ".//StandardMtl") under the
// tool data's "Material"; empty when there is none.
com::com_ptr<IXMLDOMElement> body_element(IXMLDOMNode* tool_data);

}  // namespace material_defs
