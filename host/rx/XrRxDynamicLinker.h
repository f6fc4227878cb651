// The host's dynamic linker: loaded modules, services by name and symbols of a service.
#pragma once
#include <windows.h>
#include "XrRxObject.h"

using XrRxAppPacket = void*;

class XRRX_API XrRxDynamicLinker : public XrRxObject {
public:
    XrRxDynamicLinker();
    ~XrRxDynamicLinker() override;
    const XrRxClass* isA() const override;
    static const XrRxClass* desc();

    // Slots are kept in this order: the twentieth (counting the run-time class slot and the
    // two destructor slots) takes a module's application packet at its initialisation.
    virtual bool loadModule(const wchar_t* name, bool printIt, bool asCmd);
    virtual bool unloadModule(const wchar_t* name, bool printIt);
    virtual bool isModuleLoaded(const wchar_t* name) const;
    virtual int moduleLoadCount(const wchar_t* name) const;
    virtual bool registerService(const wchar_t* service, HMODULE provider);
    virtual bool unregisterService(const wchar_t* service);
    virtual bool isServiceRegistered(const wchar_t* service) const;
    virtual void* getSymbolAddress(const wchar_t* service, const char* symbol) const;
    virtual HMODULE serviceModule(const wchar_t* service) const;
    virtual bool registerAppMDIAware(XrRxAppPacket packet);
    virtual bool isAppMDIAware(XrRxAppPacket packet) const;
    virtual bool registerAppNotMDIAware(XrRxAppPacket packet);
    virtual LCID productLocale() const;
    virtual void setProductLocale(LCID lcid);
    virtual unsigned hostApiVersion() const;
    virtual int moduleCount() const;
    virtual void initModuleApp(XrRxAppPacket packet);   // slot 20
    virtual int initialisedAppCount() const;

private:
    struct State;
    State* state_;
};
