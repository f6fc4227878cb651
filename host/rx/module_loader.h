// The default module loader: real DLLs, one load count per module (keyed by module handle).
#pragma once
#include <map>
#include <mutex>

#include "xrrx_modules.h"

class DefaultModuleLoader : public XrRxModuleLoader {
public:
    bool load(const wchar_t* name, bool printIt, bool asCmd) override;
    bool unload(const wchar_t* name, bool printIt) override;
    int loadCount(const wchar_t* name) const;
    int moduleCount() const;

private:
    struct Entry {
        XrRxEntryPointFn entry;
        int count;
    };
    HMODULE find(const wchar_t* name) const;

    // Recursive: a module's entry point may load further modules (or itself) while it runs.
    mutable std::recursive_mutex mutex_;
    std::map<HMODULE, Entry> modules_;
};

DefaultModuleLoader& defaultModuleLoader();
