// A definition record graph as indented text for the shell: each record with its kind and
// scalar properties on one line, then the records its properties hold, walked through the
// records' own type information.
#pragma once
#include <windows.h>
#include <oaidl.h>

#include <functional>
#include <string>

namespace shell {

// `kind_of` names a record's kind (empty: the name of its interface is shown).
std::wstring definition_tree(IDispatch* root, const std::function<std::wstring(IDispatch*)>& kind_of);

}  // namespace shell
