// What a material definition is, decided in one place for every road a definition comes in by:
// a material tool's data (its load, its click, its image) and text handed to the importer. A
// definition is one "Material" element with plain (unprefixed, namespace-free) names throughout,
// within the limits of common/markup_limits.h (those the serializer holds for definition text), that the serializer then reads as a record graph.
#pragma once
#include <windows.h>
#include <msxml2.h>

#include <cstddef>

#include "com/com_ptr.h"

namespace mxml {

// The tool data's definition: its only "Material" element child, checked as below. Null when the
// data holds none; throws (E_INVALIDARG, the reason in the failure trace) when it holds two or the
// one it holds is refused.
com::com_ptr<IXMLDOMNode> definition_element(IXMLDOMNode* tool_data);
// Throws unless `element` is a definition's document element: named "Material", no prefixed or
// namespaced names below it, within the limits. Looks at nodes only; builds nothing.
void check_definition_element(IXMLDOMNode* element);

}  // namespace mxml
