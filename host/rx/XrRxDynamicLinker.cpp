/*
 * Keeps the services that modules offer, by upper-cased name, and the application packets handed
 * in, all in one State block that the linker owns. Loading and unloading go on to the loader in
 * force, whereas load counts and the module count are asked of the default loader directly. The
 * free functions at the end find the linker through the system registry and answer a fallback when
 * it is not there.
 */
#include "XrRxDynamicLinker.h"

#include <map>
#include <set>
#include <string>

#include "module_loader.h"

namespace {
// Null becomes the empty string. Since registerService refuses empty names, looking up or removing
// a null service simply finds nothing.
std::wstring upper(const wchar_t* s) {
    std::wstring out = s ? s : L"";
    for (auto& c : out) c = static_cast<wchar_t>(towupper(c));
    return out;
}
}  // namespace

struct XrRxDynamicLinker::State {
    std::map<std::wstring, HMODULE> services;  // service names compare without case
    std::set<XrRxAppPacket> mdiAware;
    std::set<XrRxAppPacket> initialised;
    LCID locale = 0x0409;
};

XrRxDynamicLinker::XrRxDynamicLinker() : state_(new State) {}
XrRxDynamicLinker::~XrRxDynamicLinker() { delete state_; }

const XrRxClass* XrRxDynamicLinker::desc() {
    static const XrRxClass cls(L"XrRxDynamicLinker", XrRxObject::desc());
    return &cls;
}
const XrRxClass* XrRxDynamicLinker::isA() const { return desc(); }

bool XrRxDynamicLinker::loadModule(const wchar_t* name, bool printIt, bool asCmd) {
    return xrrxLoadModule(name, printIt, asCmd);
}
bool XrRxDynamicLinker::unloadModule(const wchar_t* name, bool printIt) { return xrrxUnloadModule(name, printIt); }
bool XrRxDynamicLinker::isModuleLoaded(const wchar_t* name) const { return moduleLoadCount(name) > 0; }
int XrRxDynamicLinker::moduleLoadCount(const wchar_t* name) const { return defaultModuleLoader().loadCount(name); }

bool XrRxDynamicLinker::registerService(const wchar_t* service, HMODULE provider) {
    if (!service || !*service) return false;
    // emplace leaves an existing entry alone, so the first provider stays: after "Web",
    // registering "WEB" answers false, even for the same module. xrrxServiceModuleEntry relies on
    // this and then compares serviceModule to tell its own entry from another's.
    return state_->services.emplace(upper(service), provider).second;
}
bool XrRxDynamicLinker::unregisterService(const wchar_t* service) { return state_->services.erase(upper(service)) > 0; }
bool XrRxDynamicLinker::isServiceRegistered(const wchar_t* service) const {
    return state_->services.count(upper(service)) > 0;
}
HMODULE XrRxDynamicLinker::serviceModule(const wchar_t* service) const {
    auto it = state_->services.find(upper(service));
    return it == state_->services.end() ? nullptr : it->second;
}
void* XrRxDynamicLinker::getSymbolAddress(const wchar_t* service, const char* symbol) const {
    HMODULE module = serviceModule(service);
    if (!module || !symbol) return nullptr;
    return reinterpret_cast<void*>(GetProcAddress(module, symbol));
}

bool XrRxDynamicLinker::registerAppMDIAware(XrRxAppPacket packet) {
    if (!packet) return false;
    state_->mdiAware.insert(packet);
    return true;
}
bool XrRxDynamicLinker::isAppMDIAware(XrRxAppPacket packet) const { return state_->mdiAware.count(packet) > 0; }
bool XrRxDynamicLinker::registerAppNotMDIAware(XrRxAppPacket packet) { return state_->mdiAware.erase(packet) > 0; }
LCID XrRxDynamicLinker::productLocale() const { return state_->locale; }
void XrRxDynamicLinker::setProductLocale(LCID lcid) { state_->locale = lcid; }
// Same value as XrRx::kHostApiVersion, which the module handshake compares against; the two have
// to change together.
unsigned XrRxDynamicLinker::hostApiVersion() const { return 0x00170000; }
int XrRxDynamicLinker::moduleCount() const { return defaultModuleLoader().moduleCount(); }
void XrRxDynamicLinker::initModuleApp(XrRxAppPacket packet) {
    // The set keeps a packet once, so passing it again does not raise initialisedAppCount.
    if (packet) state_->initialised.insert(packet);
}
int XrRxDynamicLinker::initialisedAppCount() const { return static_cast<int>(state_->initialised.size()); }

XrRxDynamicLinker* xrrxDynamicLinker() {
    // The first call also builds the registry, and with it the linker. A missing entry or one of
    // another class gives null, which callers have to test.
    return xrrxCast<XrRxDynamicLinker>(xrrxSysRegistry()->at(L"DynamicLinker"));
}

bool xrrxServiceIsRegistered(const wchar_t* service) {
    XrRxDynamicLinker* linker = xrrxDynamicLinker();
    // Upper-casing the name allocates and may throw; that failure is answered as not registered.
    try {
        return linker && service && linker->isServiceRegistered(service);
    } catch (...) {
        return false;
    }
}

bool xrrxRegisterAppMDIAware(XrRxAppPacket packet) {
    XrRxDynamicLinker* linker = xrrxDynamicLinker();
    return linker && linker->registerAppMDIAware(packet);
}

LCID xrrxProductLocale() {
    XrRxDynamicLinker* linker = xrrxDynamicLinker();
    // The fallback equals the initial State::locale, so callers see the same locale as from a
    // linker nobody has changed.
    return linker ? linker->productLocale() : 0x0409;
}
