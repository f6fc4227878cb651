// Turns registry-script text into the node tree the runner walks. Variables are replaced here,
// token by token after tokenizing, so a replacement text can never change the script's shape.
#pragma once
#include <string_view>

#include "registry/registry_script.h"
#include "registry/script_model.h"

namespace registry::detail {

// Throws parse_error for any syntax fault or unknown variable; bad_alloc passes through.
script parse(std::wstring_view text, const replacements& vars);

}  // namespace registry::detail
