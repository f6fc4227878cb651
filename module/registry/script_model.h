// The parsed form of a registry script. Values and subkeys share one node list so that the
// runner sees them in the order the script wrote them.
#pragma once
#include <windows.h>

#include <cstddef>
#include <exception>
#include <optional>
#include <string>
#include <vector>

namespace registry::detail {

enum class value_kind { string, expand_string, dword };

struct value_data {
    value_kind kind = value_kind::string;
    std::wstring text;  // string kinds
    DWORD number = 0;   // dword
};

enum class key_mode { plain, no_remove, force_remove, remove };

struct node {
    bool is_value = false;
    key_mode mode = key_mode::plain;  // keys only
    std::wstring name;
    std::optional<value_data> data;   // a key's default value, or the named value's data
    std::vector<node> children;       // keys only
};

struct root_block {
    HKEY hive = nullptr;
    std::vector<node> children;
};

using script = std::vector<root_block>;

class parse_error : public std::exception {
public:
    parse_error(std::size_t line, std::wstring reason) : line_(line), reason_(std::move(reason)) {}
    std::size_t line() const noexcept { return line_; }
    const std::wstring& reason() const noexcept { return reason_; }
    const char* what() const noexcept override { return "registry script parse error"; }

private:
    std::size_t line_;
    std::wstring reason_;
};

}  // namespace registry::detail
