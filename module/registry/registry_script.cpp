// The error boundary of the script interpreter: parse faults, registry statuses and allocation
// failures all become HRESULTs here and nowhere else.
#include "registry/registry_script.h"

#include <new>

#include "com/hresult.h"
#include "registry/script_parser.h"
#include "registry/script_runner.h"
#include "registry/script_text.h"

namespace registry {
namespace {

// Runs the body and answers with the HRESULT of the first handler that matches what it throws,
// which the noexcept functions below rely on. Only a parse error writes the diagnostic; other
// failures leave it as it was.
template <class F>
HRESULT boundary(F&& body, std::wstring* diagnostic = nullptr) noexcept {
    try {
        body();
        return S_OK;
    } catch (const detail::parse_error& e) {
        if (diagnostic) {
            // Building the message allocates and may itself throw. Out of a noexcept function that
            // would end the process, so the text is dropped and the syntax error is still
            // answered.
            try {
                *diagnostic = L"line " + std::to_wstring(e.line()) + L": " + e.reason();
            } catch (...) {
                diagnostic->clear();
            }
        }
        return script_syntax_error;
    } catch (const com::hr_error& e) {
        return e.code();
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_UNEXPECTED;
    }
}

// A last error of 0 would turn into S_OK and pass a failure off as success, so the fallback stands
// in for it.
HRESULT last_error_or(DWORD fallback) noexcept {
    const DWORD error = GetLastError();
    return HRESULT_FROM_WIN32(error != ERROR_SUCCESS ? error : fallback);
}

void run(std::wstring_view text, bool do_register, const replacements& vars) {
    const detail::script s = detail::parse(text, vars);
    if (do_register)
        detail::register_script(s);
    else
        detail::unregister_script(s);
}

}  // namespace

void replacements::add(std::wstring name, std::wstring value) { values_.insert_or_assign(std::move(name), std::move(value)); }

// The pointer leads into the map: it serves only while the entry exists, and a later add of the
// same name changes the text behind it.
const std::wstring* replacements::find(std::wstring_view name) const noexcept {
    const auto it = values_.find(name);
    return it == values_.end() ? nullptr : &it->second;
}

HRESULT run_script_text(std::wstring_view script, bool do_register, const replacements& vars) noexcept {
    return boundary([&] { run(script, do_register, vars); });
}

HRESULT run_script_resource(HMODULE module, UINT id, bool do_register, const replacements& vars) noexcept {
    constexpr LPCWSTR type = L"REGISTRY";
    HRSRC found = FindResourceExW(module, type, MAKEINTRESOURCEW(id), MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US));
    // Second try without the fixed language. This call takes the name before the type, the reverse
    // of FindResourceExW.
    if (!found) found = FindResourceW(module, MAKEINTRESOURCEW(id), type);
    if (!found) return last_error_or(ERROR_RESOURCE_NAME_NOT_FOUND);
    const DWORD size = SizeofResource(module, found);
    const HGLOBAL loaded = LoadResource(module, found);
    const void* data = loaded ? LockResource(loaded) : nullptr;
    if (!data) return last_error_or(ERROR_RESOURCE_DATA_NOT_FOUND);
    // Decoding runs inside the boundary, so what it throws becomes an HRESULT as well.
    return boundary([&] { run(detail::decode_script_bytes(data, size), do_register, vars); });
}

HRESULT check_script_text(std::wstring_view script, const replacements& vars, std::wstring* diagnostic) noexcept {
    if (diagnostic) diagnostic->clear();
    return boundary([&] { (void)detail::parse(script, vars); }, diagnostic);
}

}  // namespace registry
