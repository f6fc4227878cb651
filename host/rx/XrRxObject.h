// Run-time classes of the host and the system registry (a dictionary of named host objects).
#pragma once
#include <map>
#include <memory>
#include <string>
#include "xrrx_api.h"

class XrRxClass {
public:
    XrRxClass(const wchar_t* name, const XrRxClass* parent) : name_(name), parent_(parent) {}
    const wchar_t* name() const { return name_; }
    const XrRxClass* parent() const { return parent_; }
    bool isDerivedFrom(const XrRxClass* other) const {
        for (const XrRxClass* c = this; c; c = c->parent_)
            if (c == other) return true;
        return false;
    }

private:
    const wchar_t* name_;
    const XrRxClass* parent_;
};

class XRRX_API XrRxObject {
public:
    virtual ~XrRxObject();
    virtual const XrRxClass* isA() const;
    static const XrRxClass* desc();
    bool isKindOf(const XrRxClass* cls) const { return isA()->isDerivedFrom(cls); }
};

// Down-cast checked against the run-time class; null when the object is of another class.
template <class T>
T* xrrxCast(XrRxObject* obj) {
    return obj && obj->isKindOf(T::desc()) ? static_cast<T*>(obj) : nullptr;
}

// Named host objects. The dictionary owns what is put in it.
class XRRX_API XrRxDictionary : public XrRxObject {
public:
    const XrRxClass* isA() const override;
    static const XrRxClass* desc();

    XrRxObject* at(const wchar_t* key) const;
    // Stores `obj` under `key`, answering the object it replaces (now owned by the caller).
    XrRxObject* atPut(const wchar_t* key, XrRxObject* obj);
    XrRxObject* remove(const wchar_t* key);
    size_t numEntries() const { return entries_.size(); }

private:
    std::map<std::wstring, std::unique_ptr<XrRxObject>> entries_;
};

// The system registry; it holds the "DynamicLinker" entry from the moment the runtime loads.
XRRX_API XrRxDictionary* xrrxSysRegistry();
