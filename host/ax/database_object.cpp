#include "database_object.h"

#include <map>

#include "VeloHost.h"
#include "dispatch_object.h"
#include "db/database/XrDbDatabase.h"
#include "db/XrStatus.h"
#include "ed/XrApDocument.h"
#include "entity_access.h"
#include "model_space.h"

namespace xrax {
namespace {

class DatabaseObject;
// Objects alive now, by database; they hold no reference.
std::map<const XrDbDatabase*, DatabaseObject*>& liveObjects() {
    static std::map<const XrDbDatabase*, DatabaseObject*> objects;
    return objects;
}

class DatabaseObject final : public DispatchObject<IVeloDatabase> {
public:
    explicit DatabaseObject(XrDbDatabase* db) : db_(db) {}
    ~DatabaseObject() override {
        if (db_) liveObjects().erase(db_);
    }
    // From here on the destructor leaves the map alone, so whoever calls this must see to the map
    // entry.
    void forget() { db_ = nullptr; }

    // The drawing's file name, or the title of its document while it has none.
    HRESULT STDMETHODCALLTYPE get_Name(BSTR* name) override {
        if (!name) return E_POINTER;
        *name = nullptr;
        return guarded([&]() -> HRESULT {
            if (!db_) return RaiseXrxException(IID_IVeloDatabase, 0, Xr::eNoDatabase);
            if (!db_->filename().empty()) return textOut(db_->filename(), name);
            XrApDocument* doc = xrDocManager()->document(db_);
            return textOut(doc ? doc->title() : std::wstring(), name);
        });
    }
    HRESULT STDMETHODCALLTYPE get_LightCount(long* count) override {
        if (!count) return E_POINTER;
        *count = 0;
        return guarded([&]() -> HRESULT {
            if (!db_) return RaiseXrxException(IID_IVeloDatabase, 0, Xr::eNoDatabase);
            *count = static_cast<long>(modelSpaceLights(*db_).size());
            return S_OK;
        });
    }

private:
    XrDbDatabase* db_;
};

}  // namespace

HRESULT databaseObject(XrDbDatabase* db, REFIID iid, void** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (!db) return E_INVALIDARG;
    auto& live = liveObjects();
    if (auto it = live.find(db); it != live.end()) return it->second->QueryInterface(iid, out);
    hostcom::ref<DatabaseObject> obj;
    obj.attach(new (std::nothrow) DatabaseObject(db));
    if (!obj) return E_OUTOFMEMORY;
    try {
        live[db] = obj.get();
    } catch (...) {
        // Nothing was recorded, so the destructor has no entry to remove.
        obj->forget();
        return E_OUTOFMEMORY;
    }
    // The caller's reference comes from QueryInterface. When iid is refused, obj holds the last
    // reference, and the destructor takes the new entry out of the map again.
    return obj->QueryInterface(iid, out);
}

void forgetDatabaseObject(const XrDbDatabase* db) {
    auto& live = liveObjects();
    if (auto it = live.find(db); it != live.end()) {
        it->second->forget();
        live.erase(it);
    }
}

}  // namespace xrax
