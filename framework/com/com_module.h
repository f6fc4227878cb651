// The module object seen by the framework: the lock count every COM object holds, the module's
// own handle and the critical section under which shared framework state is created.
#pragma once
#include <windows.h>
#include <objidl.h>

#include <string>

#include "com_ptr.h"

namespace registry {
class replacements;
}

namespace com {

class com_module {
public:
    com_module() noexcept;
    virtual ~com_module();
    // Objects lock and unlock from noexcept paths (construction, last release): neither throws.
    virtual LONG Lock() noexcept;
    virtual LONG Unlock() noexcept;
    virtual LONG GetLockCount() const;
    virtual HRESULT GetGIT(IGlobalInterfaceTable** out);
    // Registry-script variables this module adds to every script (see registry::replacements).
    virtual HRESULT AddCommonRGSReplacements(registry::replacements& vars);

    HINSTANCE instance() const noexcept { return instance_; }
    void set_instance(HINSTANCE h) noexcept { instance_ = h; }
    CRITICAL_SECTION& lock_section() noexcept { return section_; }
    bool section_ok() const noexcept { return section_ok_; }

    // The module object of this DLL (or of a test program).
    static com_module* current() noexcept;

protected:
    volatile LONG lock_count_ = 0;

private:
    HINSTANCE instance_ = nullptr;
    CRITICAL_SECTION section_{};
    bool section_ok_ = false;
    com_ptr<IGlobalInterfaceTable> git_;  // made at the first request, under the section
};

// Scoped entry of the module's critical section.
class module_section_lock {
public:
    explicit module_section_lock(CRITICAL_SECTION& cs) noexcept : cs_(cs) { EnterCriticalSection(&cs_); }
    ~module_section_lock() { LeaveCriticalSection(&cs_); }
    module_section_lock(const module_section_lock&) = delete;
    module_section_lock& operator=(const module_section_lock&) = delete;

private:
    CRITICAL_SECTION& cs_;
};

// The longest path Windows has (of the "\\?\" form).
constexpr size_t kLongestPath = 32768;

// Path of the module's own file, however long; empty when it cannot be read into `capacity`
// characters.
std::wstring module_file_path(HINSTANCE instance, size_t capacity = kLongestPath);

// `path` in a form the platform's loaders take (COM's class loading and the type library
// loader read fewer than MAX_PATH characters; a longer path fails or overruns them): the path
// itself when it is short enough, else its short form; empty when neither fits.
std::wstring loadable_path(const std::wstring& path);

}  // namespace com
