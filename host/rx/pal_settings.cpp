/*
 * Answers settings by name from a table held in this process and, when the table lacks the name,
 * from the process environment. Writes touch the table alone, so the environment stays as it was.
 * Table keys are upper-cased on both store and lookup, which makes names case-blind. One mutex
 * guards the table.
 */
#include <windows.h>

#include <cwctype>
#include <map>
#include <mutex>

#include "XrPalSettings.h"
#include "xr_guarded.h"

namespace Korvane::Draftel::PAL::Settings {
namespace {

std::wstring upper(const wchar_t* name) {
    std::wstring key(name);
    for (wchar_t& c : key) c = static_cast<wchar_t>(std::towupper(c));
    return key;
}

struct Values {
    std::mutex lock;
    std::map<std::wstring, std::wstring> set;
};
Values& values() {
    static Values v;
    return v;
}

}  // namespace

std::wstring EnvVars::getString(const wchar_t* name, const wchar_t* defaultValue) const {
    const std::wstring fallback = defaultValue ? defaultValue : L"";
    if (!name || !*name) return fallback;
    return xrrx::guarded(fallback, [&] {
        // An empty string stored in the table still counts as set and hides the environment.
        if (std::wstring set; findSet(name, set)) return set;
        const DWORD n = GetEnvironmentVariableW(name, nullptr, 0);
        if (n == 0) return fallback;
        // The first call counts the closing null: for "abc" n is 4, then got is 3.
        std::wstring text(n, L'\0');
        const DWORD got = GetEnvironmentVariableW(name, text.data(), n);
        // A variable that is set but empty gives got = 0 and so the fallback; got >= n means the
        // value grew between the calls.
        if (got == 0 || got >= n) return fallback;
        text.resize(got);
        return text;
    });
}

bool EnvVars::findSet(const wchar_t* name, std::wstring& value) const {
    if (!name || !*name) return false;
    return xrrx::guarded(false, [&] {
        std::lock_guard<std::mutex> hold(values().lock);
        auto it = values().set.find(upper(name));
        if (it == values().set.end()) return false;
        value = it->second;
        return true;
    });
}

bool EnvVars::setString(const wchar_t* name, const wchar_t* value) {
    if (!name || !*name) return false;
    return xrrx::guarded(false, [&] {
        std::lock_guard<std::mutex> hold(values().lock);
        // Null removes the override, so lookups reach the environment again; true even if nothing
        // was stored.
        if (value)
            values().set[upper(name)] = value;
        else
            values().set.erase(upper(name));
        return true;
    });
}

EnvVars& envVars() {
    static EnvVars container;
    return container;
}

}  // namespace Korvane::Draftel::PAL::Settings
