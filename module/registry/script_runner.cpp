// Register walks the tree in script order, creating as it goes. Unregister walks the same tree
// but only opens: a key that is not there is skipped with everything below it, so removing
// something never creates anything. A plain key is deleted after its children only when what
// is left in it is what the script itself put there (its default value); anything foreign
// keeps it alive.
#include "registry/script_runner.h"

#include "com/hresult.h"
#include "com/owners.h"

namespace registry::detail {
namespace {

constexpr REGSAM key_access = KEY_READ | KEY_WRITE;

void check(LSTATUS status) {
    if (status != ERROR_SUCCESS) throw com::hr_error(HRESULT_FROM_WIN32(status));
}

bool is_missing(LSTATUS status) noexcept { return status == ERROR_FILE_NOT_FOUND || status == ERROR_PATH_NOT_FOUND; }

void check_unless_missing(LSTATUS status) {
    if (!is_missing(status)) check(status);
}

com::unique_hkey create_key(HKEY parent, const std::wstring& name) {
    com::unique_hkey key;
    check(RegCreateKeyExW(parent, name.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, key_access, nullptr, key.put(),
                          nullptr));
    return key;
}

// Empty when the key does not exist.
com::unique_hkey open_key(HKEY parent, const std::wstring& name) {
    com::unique_hkey key;
    const LSTATUS status = RegOpenKeyExW(parent, name.c_str(), 0, key_access, key.put());
    check_unless_missing(status);
    return key;
}

void delete_tree(HKEY parent, const std::wstring& name) { check_unless_missing(RegDeleteTreeW(parent, name.c_str())); }

void set_value(HKEY key, const wchar_t* name, const value_data& data) {
    switch (data.kind) {
        case value_kind::dword:
            check(RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&data.number),
                                 sizeof data.number));
            return;
        case value_kind::string:
        case value_kind::expand_string: {
            const DWORD type = data.kind == value_kind::string ? REG_SZ : REG_EXPAND_SZ;
            const DWORD bytes = static_cast<DWORD>((data.text.size() + 1) * sizeof(wchar_t));
            check(RegSetValueExW(key, name, 0, type, reinterpret_cast<const BYTE*>(data.text.c_str()), bytes));
            return;
        }
    }
}

bool has_default_value(HKEY key) {
    const LSTATUS status = RegQueryValueExW(key, nullptr, nullptr, nullptr, nullptr, nullptr);
    check_unless_missing(status);
    return status == ERROR_SUCCESS;
}

// The script's own values are already gone when this runs; only the default value, which the
// script wrote when it gave the key one, may remain without keeping the key.
bool only_script_content_left(HKEY key, const node& k) {
    DWORD subkeys = 0;
    DWORD values = 0;
    check(RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, &values, nullptr, nullptr,
                           nullptr, nullptr));
    if (subkeys != 0) return false;
    if (values == 0) return true;
    return values == 1 && k.data && has_default_value(key);
}

void register_children(HKEY parent, const std::vector<node>& children) {
    for (const node& n : children) {
        if (n.is_value) {
            set_value(parent, n.name.c_str(), *n.data);
            continue;
        }
        if (n.mode == key_mode::remove || n.mode == key_mode::force_remove) delete_tree(parent, n.name);
        if (n.mode == key_mode::remove) continue;
        const com::unique_hkey key = create_key(parent, n.name);
        if (n.data) set_value(key.get(), nullptr, *n.data);
        register_children(key.get(), n.children);
    }
}

void unregister_children(HKEY parent, const std::vector<node>& children) {
    for (const node& n : children) {
        if (n.is_value) {
            check_unless_missing(RegDeleteValueW(parent, n.name.c_str()));
            continue;
        }
        switch (n.mode) {
            case key_mode::remove:
                break;
            case key_mode::force_remove:
                delete_tree(parent, n.name);
                break;
            case key_mode::no_remove:
            case key_mode::plain: {
                com::unique_hkey key = open_key(parent, n.name);
                if (!key) break;
                unregister_children(key.get(), n.children);
                if (n.mode == key_mode::plain && only_script_content_left(key.get(), n)) {
                    key.reset();
                    check_unless_missing(RegDeleteKeyW(parent, n.name.c_str()));
                }
                break;
            }
        }
    }
}

}  // namespace

void register_script(const script& s) {
    for (const root_block& root : s) register_children(root.hive, root.children);
}

void unregister_script(const script& s) {
    for (const root_block& root : s) unregister_children(root.hive, root.children);
}

}  // namespace registry::detail
