/*
 * Gives host objects their run-time class and holds the registry of named objects. Each desc()
 * keeps one static class object whose address is its identity, and asking for the parent's desc()
 * while building it makes sure the parent exists first. The registry is built on the first call,
 * with the linker already in it.
 */
#include "XrRxObject.h"

#include "XrRxDynamicLinker.h"

XrRxObject::~XrRxObject() = default;

const XrRxClass* XrRxObject::desc() {
    static const XrRxClass cls(L"XrRxObject", nullptr);
    return &cls;
}
const XrRxClass* XrRxObject::isA() const { return desc(); }

const XrRxClass* XrRxDictionary::desc() {
    static const XrRxClass cls(L"XrRxDictionary", XrRxObject::desc());
    return &cls;
}
const XrRxClass* XrRxDictionary::isA() const { return desc(); }

XrRxObject* XrRxDictionary::at(const wchar_t* key) const {
    if (!key) return nullptr;
    auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : it->second.get();
}

XrRxObject* XrRxDictionary::atPut(const wchar_t* key, XrRxObject* obj) {
    if (!key) return obj;
    auto& slot = entries_[key];
    // Released before the reset, which would otherwise delete the old object instead of handing it
    // to the caller. A new key starts with an empty slot, so the answer is null.
    XrRxObject* previous = slot.release();
    slot.reset(obj);
    return previous;
}

XrRxObject* XrRxDictionary::remove(const wchar_t* key) {
    if (!key) return nullptr;
    auto it = entries_.find(key);
    if (it == entries_.end()) return nullptr;
    XrRxObject* obj = it->second.release();
    entries_.erase(it);
    return obj;
}

XrRxDictionary* xrrxSysRegistry() {
    static XrRxDictionary* registry = [] {
        auto* dict = new XrRxDictionary;  // lives as long as the process
        dict->atPut(L"DynamicLinker", new XrRxDynamicLinker);
        return dict;
    }();
    return registry;
}
