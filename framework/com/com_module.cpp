/*
 * Holds the state that the COM framework shares across the module and finds file paths for it. The
 * constructor makes its object the current one; the lock count runs on interlocked operations,
 * while the critical section guards the global interface table, made on demand. The path functions
 * use no module state and answer an empty string on failure.
 */
#include "com_module.h"

#include <vector>

namespace com {
namespace {
com_module* g_current = nullptr;
}

com_module::com_module() noexcept {
    section_ok_ = InitializeCriticalSectionAndSpinCount(&section_, 0) != FALSE;
    g_current = this;
}

com_module::~com_module() {
    if (section_ok_) DeleteCriticalSection(&section_);
    // A module object constructed later may have taken the place; its pointer must stay.
    if (g_current == this) g_current = nullptr;
}

com_module* com_module::current() noexcept { return g_current; }

LONG com_module::Lock() noexcept { return InterlockedIncrement(&lock_count_); }
LONG com_module::Unlock() noexcept { return InterlockedDecrement(&lock_count_); }
LONG com_module::GetLockCount() const { return lock_count_; }

HRESULT com_module::GetGIT(IGlobalInterfaceTable** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (!section_ok_) return E_UNEXPECTED;
    module_section_lock lock(section_);
    // Tested under the section, so two threads cannot both create the table; after a failure the
    // pointer is still empty and the next request tries again.
    if (!git_) {
        HRESULT hr = CoCreateInstance(CLSID_StdGlobalInterfaceTable, nullptr, CLSCTX_INPROC_SERVER,
                                      IID_IGlobalInterfaceTable, git_.put_void());
        if (FAILED(hr)) return hr;
    }
    return git_.copy_to(out);
}

HRESULT com_module::AddCommonRGSReplacements(registry::replacements&) { return S_OK; }

std::wstring module_file_path(HINSTANCE instance, size_t capacity) {
    // A buffer the path filled to its end may have cut it: read again into a larger one.
    for (size_t size = capacity < MAX_PATH + 1 ? capacity : MAX_PATH + 1;; size = size * 2 < capacity ? size * 2 : capacity) {
        if (size < 2) return std::wstring();
        std::vector<wchar_t> buffer(size, L'\0');
        const DWORD n = GetModuleFileNameW(instance, buffer.data(), static_cast<DWORD>(size - 1));
        if (n == 0) return std::wstring();
        // A cut path answers the full size passed in, so only a smaller count proves the path
        // complete.
        if (n < size - 1) return std::wstring(buffer.data(), n);
        if (size == capacity) return std::wstring();
    }
}

std::wstring loadable_path(const std::wstring& path) {
    if (path.size() < MAX_PATH) return path;
    const DWORD needed = GetShortPathNameW(path.c_str(), nullptr, 0);
    // The size asked for counts the terminator: 260 means 259 characters, which still fits.
    if (needed == 0 || needed > MAX_PATH) return std::wstring();
    std::vector<wchar_t> shorter(needed, L'\0');
    const DWORD n = GetShortPathNameW(path.c_str(), shorter.data(), needed);
    if (n == 0 || n >= needed) return std::wstring();
    return std::wstring(shorter.data(), n);
}

}  // namespace com
