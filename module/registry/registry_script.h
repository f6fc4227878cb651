// Registry scripts: the text form in which the module keeps its registration entries.
//
//     HKCR
//     {
//         NoRemove CLSID
//         {
//             ForceRemove {GUID} = s 'Description'
//             {
//                 InprocServer32 = s '%MODULE%'
//                 {
//                     val ThreadingModel = s 'Apartment'
//                 }
//             }
//         }
//     }
//
// Tokens are separated by blanks; '{', '}' and '=' are tokens only when they stand alone, so a
// bare {GUID} is a key name. Quoted strings use single quotes, with '' for a quote inside.
// %NAME% is replaced from the replacement table in names and values, %% is a literal percent.
// Value types: s (REG_SZ), e (REG_EXPAND_SZ), d (REG_DWORD, decimal or 0x hex).
// Key modifiers: NoRemove (never deleted; its body is still processed), ForceRemove (deleted
// with its whole subtree before it is written, and deleted whole when unregistering), Delete
// (deleted with its subtree when registering, left alone when unregistering).
//
// The whole script is parsed before the registry is touched, so a broken script writes nothing.
#pragma once
#include <windows.h>

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace registry {

// Answer for any script that does not parse, an unknown variable included.
inline constexpr HRESULT script_syntax_error = HRESULT_FROM_WIN32(ERROR_INVALID_DATA);

class replacements {
public:
    // A later value of the same name replaces the earlier one. Names are case-sensitive.
    void add(std::wstring name, std::wstring value);
    const std::wstring* find(std::wstring_view name) const noexcept;

private:
    std::map<std::wstring, std::wstring, std::less<>> values_;
};

// Registering writes keys and values in script order. Unregistering deletes what the script
// names, children before parents: named values go, ForceRemove keys go whole, plain keys go
// when nothing the script did not name is left in them, NoRemove keys stay. Anything already
// missing is skipped. Registry failures answer HRESULT_FROM_WIN32(status); a parse failure
// answers script_syntax_error.
HRESULT run_script_text(std::wstring_view script, bool do_register, const replacements& vars) noexcept;

// Runs resource `id` of type "REGISTRY" (language 0x0409 preferred) of `module`. The text may be
// UTF-8 (with or without BOM), ANSI, or UTF-16 LE with BOM. A missing resource answers what
// FindResource reports, HRESULT_FROM_WIN32(ERROR_RESOURCE_NAME_NOT_FOUND) for an absent id.
HRESULT run_script_resource(HMODULE module, UINT id, bool do_register, const replacements& vars) noexcept;

// Parses without touching the registry. On failure `diagnostic`, when given, receives
// "line N: reason".
HRESULT check_script_text(std::wstring_view script, const replacements& vars,
                          std::wstring* diagnostic = nullptr) noexcept;

}  // namespace registry
