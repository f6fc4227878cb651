/*
 * Keeps the module-wide state: the current module pointer, the lock count and one Global Interface
 * Table, which the first GetGIT call creates under the module's section and the destructor
 * releases. A newly constructed module replaces the current one.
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
    // The table's own reference; the process may already be tearing COM down.
    if (git_) git_->Release();
    if (section_ok_) DeleteCriticalSection(&section_);
    if (g_current == this) g_current = nullptr;
}

com_module* com_module::current() noexcept { return g_current; }

LONG com_module::Lock() noexcept { return InterlockedIncrement(&lock_count_); }
LONG com_module::Unlock() noexcept { return InterlockedDecrement(&lock_count_); }
LONG com_module::GetLockCount() const { return lock_count_; }

HRESULT com_module::GetGIT(IGlobalInterfaceTable** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (!git_) {
        module_section_lock lock(section_);
        // Another thread may have made the table while this one waited; creating it again would
        // leak the first.
        if (!git_) {
            HRESULT hr = CoCreateInstance(CLSID_StdGlobalInterfaceTable, nullptr, CLSCTX_INPROC_SERVER,
                                          IID_IGlobalInterfaceTable, reinterpret_cast<void**>(&git_));
            if (FAILED(hr)) return hr;
        }
    }
    *out = git_;
    git_->AddRef();
    return S_OK;
}

HRESULT com_module::AddCommonRGSReplacements(registry::replacements&) { return S_OK; }

std::wstring module_file_path(HINSTANCE instance, size_t capacity) {
    std::vector<wchar_t> buffer(capacity, L'\0');
    DWORD n = GetModuleFileNameW(instance, buffer.data(), static_cast<DWORD>(capacity - 1));
    // On truncation the answer equals the size passed in: capacity 1024 passes 1023, so 1023 means
    // cut off and 1022 is the longest path returned.
    if (n == 0 || n >= capacity - 1) return std::wstring();
    return std::wstring(buffer.data(), n);
}

}  // namespace com
