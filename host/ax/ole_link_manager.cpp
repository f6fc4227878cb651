// Links are keyed by object id, not by object pointer: ids stay unique for the whole process
// (their slots are never reused), while an object's memory may be reused after it is deleted.
#include <iterator>
#include <map>

#include "XrAxAutomation.h"
#include "db/database/XrDbDatabase.h"
#include "ole_links.h"

namespace {

std::map<XrDbObjectId, IUnknown*>& objectLinks() {
    static std::map<XrDbObjectId, IUnknown*> links;
    return links;
}

std::map<const XrDbDatabase*, IDispatch*>& documentLinks() {
    static std::map<const XrDbDatabase*, IDispatch*> links;
    return links;
}

template <class Map, class Key, class Value>
bool setLink(Map& links, const Key& key, Value* value) {
    if (!value) {
        links.erase(key);
        return true;
    }
    try {
        links[key] = value;
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace

namespace xrax {

bool linkObject(XrDbObjectId id, IUnknown* unk) {
    if (id.isNull()) return false;
    return setLink(objectLinks(), id, unk);
}

void forgetDatabaseLinks(const XrDbDatabase* db) {
    if (!db) return;
    auto& links = objectLinks();
    for (auto it = links.begin(); it != links.end();)
        it = it->first.database() == db ? links.erase(it) : std::next(it);
    documentLinks().erase(db);
}

}  // namespace xrax

IUnknown* XrAxOleLinkManager::GetIUnknown(const XrDbObject* obj) const {
    return obj ? GetIUnknown(obj->objectId()) : nullptr;
}

IUnknown* XrAxOleLinkManager::GetIUnknown(XrDbObjectId id) const {
    if (id.isNull()) return nullptr;
    auto it = objectLinks().find(id);
    return it == objectLinks().end() ? nullptr : it->second;
}

// An object in no database has no id and so no link.
bool XrAxOleLinkManager::SetIUnknown(const XrDbObject* obj, IUnknown* unk) {
    return obj && xrax::linkObject(obj->objectId(), unk);
}

IDispatch* XrAxOleLinkManager::GetDocIDispatch(const XrDbDatabase* db) const {
    if (!db) return nullptr;
    auto it = documentLinks().find(db);
    return it == documentLinks().end() ? nullptr : it->second;
}

bool XrAxOleLinkManager::SetDocIDispatch(const XrDbDatabase* db, IDispatch* doc) {
    return db && setLink(documentLinks(), db, doc);
}

XrAxOleLinkManager* XrAxGetOleLinkManager() {
    static XrAxOleLinkManager manager;
    return &manager;
}
