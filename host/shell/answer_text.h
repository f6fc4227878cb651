// The typed answers of the shell's `answer` command, read from its words.
#pragma once
#include <string>
#include <vector>

#include "ed/XrEdUser.h"

namespace shell {

// `words` follow "answer": "N", "button N", "values TEXT...", "point (x,y,z)", "enter", "cancel",
// "key ctrl[+shift]|none", "drop X,Y". A refused form leaves `why` saying what was expected.
bool parse_answer(const std::vector<std::wstring>& words, XrEdAnswer& out, std::wstring& why);
// A quoted word loses its quotes; any other word is taken as it is.
std::wstring unquoted(const std::wstring& word);

}  // namespace shell
