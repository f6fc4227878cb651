// A record graph as XML text and back. Every record is an element named by its kind; its
// scalar properties are attributes named as the properties; a property holding a record, or a
// list, is a child element named as the property that holds the record's (or the list's)
// elements. Failures throw a refusal naming the record that refused.
#pragma once
#include <windows.h>
#include <oaidl.h>

#include <string>

#include "hostcom/ref.h"

namespace defser {

// Records nest at most this deep: the root, a shader body, its shader, map list, texture entry,
// procedural texture, parameter, colour value and colour. (The kinds each property takes bound
// the nesting already; this guards the writer against a graph that holds itself.)
constexpr int kMaxDepth = 9;

std::wstring writeDefinition(IDispatch* root);
// The root of a complete new graph; nothing of it is kept when the text is refused.
hostcom::ref<IDispatch> readDefinition(const std::wstring& xml);

}  // namespace defser
