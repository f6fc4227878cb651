// Splits registry-script text into tokens. A token is either a quoted string ('' stands for one
// quote) or a run of non-blank characters; punctuation is not split off, so "{", "}" and "="
// must stand alone and "{GUID}" stays one token. The quoted flag keeps '{' or 'val' a name.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace registry::detail {

struct token {
    std::wstring text;
    bool quoted = false;
    std::size_t line = 1;
};

// Throws parse_error on an unterminated quote or a quote inside a bare token.
std::vector<token> tokenize(std::wstring_view text);

}  // namespace registry::detail
