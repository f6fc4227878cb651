#include "modified_reactor.h"

#include <set>

#include "VeloBaseObject.h"
#include "XrAxAutomation.h"
#include "db/database/XrDbDatabase.h"
#include "hostcom/ref.h"

namespace xrax {
namespace {

class ModifiedReactor final : public XrDbDatabaseReactor {
public:
    void objectModified(const XrDbDatabase*, const XrDbObject* obj) override {
        try {
            const XrDbObjectId id = obj ? obj->objectId() : XrDbObjectId();
            IUnknown* linked = XrAxGetOleLinkManager()->GetIUnknown(id);
            // A wrapper that changes its own object while it is being told of a change is not
            // told again: that would never end.
            if (!linked || !busy_.insert(id).second) return;
            struct Done {
                std::set<XrDbObjectId>& busy;
                XrDbObjectId id;
                ~Done() { busy.erase(id); }
            } done{busy_, id};
            if (auto wrapper = hostcom::query<IVeloBaseObject>(linked)) wrapper->OnModified();
        } catch (...) {
            // Nothing may be thrown back into the database's close.
        }
    }

private:
    std::set<XrDbObjectId> busy_;
};

ModifiedReactor g_reactor;

}  // namespace

void installModifiedReactor() { XrDbDatabase::addGlobalReactor(&g_reactor); }
void removeModifiedReactor() { XrDbDatabase::removeGlobalReactor(&g_reactor); }

}  // namespace xrax
