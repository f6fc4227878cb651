/*
 * Loads plug-in DLLs, checks their API version, runs their entry point and counts loads per module
 * handle. A module is in the table from just before its init message until just before its unload
 * message, and the table holds one library reference for it meanwhile. The exported functions go
 * through a replaceable loader.
 */
#include "module_loader.h"

namespace {

// The host's handshake: clear the module's kept value, then ask once; the first answer of a
// module built for this host is the host API version.
bool apiVersionAccepted(HMODULE module) {
    auto getVersion = reinterpret_cast<XrRxGetApiVersionFn>(
        reinterpret_cast<void*>(GetProcAddress(module, "xrrxGetApiVersion")));
    if (!getVersion) return true;  // modules without the handshake are accepted as they are
    getVersion(0);
    const unsigned answer = getVersion(0x5852u);
    // Only the upper 16 bits have to match: 0x00170005 is accepted, 0x00180000 refused.
    return (answer & 0xFFFF0000u) == (XrRx::kHostApiVersion & 0xFFFF0000u);
}

}  // namespace

DefaultModuleLoader& defaultModuleLoader() {
    static DefaultModuleLoader loader;
    return loader;
}

HMODULE DefaultModuleLoader::find(const wchar_t* name) const {
    if (!name || !*name) return nullptr;
    // Takes no library reference. A DLL that is in the process but was not loaded through this
    // table counts as not loaded.
    HMODULE module = GetModuleHandleW(name);
    return module && modules_.count(module) ? module : nullptr;
}

bool DefaultModuleLoader::load(const wchar_t* name, bool, bool) {
    if (!name || !*name) return false;
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    HMODULE module = LoadLibraryW(name);
    if (!module) return false;
    auto it = modules_.find(module);
    if (it != modules_.end()) {
        ++it->second.count;
        FreeLibrary(module);  // the table keeps one library reference per module
        return true;
    }
    auto entry = reinterpret_cast<XrRxEntryPointFn>(
        reinterpret_cast<void*>(GetProcAddress(module, "xrrxEntryPoint")));
    if (!entry || !apiVersionAccepted(module)) {
        FreeLibrary(module);
        return false;
    }
    // Entered before the entry point runs, so that a module loading itself from there only raises
    // its count instead of being initialised a second time.
    modules_[module] = Entry{entry, 1};
    if (entry(XrRx::kInitAppMsg, module) != XrRx::kRetOK) {
        modules_.erase(module);
        FreeLibrary(module);
        return false;
    }
    return true;
}

bool DefaultModuleLoader::unload(const wchar_t* name, bool) {
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    HMODULE module = find(name);
    if (!module) return false;
    Entry& e = modules_[module];
    if (--e.count > 0) return true;
    // Copied because erasing the entry leaves e dangling. The library is freed last, since the
    // unload message still runs code inside it.
    XrRxEntryPointFn entry = e.entry;
    modules_.erase(module);
    entry(XrRx::kUnloadAppMsg, module);
    FreeLibrary(module);
    return true;
}

int DefaultModuleLoader::loadCount(const wchar_t* name) const {
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    HMODULE module = find(name);
    return module ? modules_.at(module).count : 0;
}

int DefaultModuleLoader::moduleCount() const {
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    return static_cast<int>(modules_.size());
}

namespace {
XrRxModuleLoader* g_loader = nullptr;
XrRxModuleLoader& currentLoader() { return g_loader ? *g_loader : defaultModuleLoader(); }
}  // namespace

bool xrrxLoadModule(const wchar_t* name, bool printIt, bool asCmd) { return currentLoader().load(name, printIt, asCmd); }
bool xrrxUnloadModule(const wchar_t* name, bool printIt) { return currentLoader().unload(name, printIt); }

XrRxModuleLoader* xrrxSetModuleLoader(XrRxModuleLoader* loader) {
    // Never null: with nothing installed it is the default loader, so a caller can always pass the
    // answer back to restore the earlier state.
    XrRxModuleLoader* previous = &currentLoader();
    g_loader = loader;
    return previous;
}

XrRxModuleLoader* xrrxDefaultModuleLoader() { return &defaultModuleLoader(); }
