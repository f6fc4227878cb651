/*
 * Keeps the loaded catalogs of three kinds in one State, finds items in them by ID and moves them
 * between memory and one XML file per catalog. Adding goes through State::add, which refuses an ID
 * already loaded. Saving writes each catalog with its place in the list, and loading sorts the
 * files by that place again. Both record the paths they handled in State::known, which decides
 * what a flagged save may delete. A refusal leaves its reason for LastMessage; the next successful
 * add, save or load clears it.
 */
#include "XrTcManager.h"

#include <algorithm>
#include <set>
#include <vector>

#include "catalog_file.h"
#include "catalog_folder.h"
#include "catalog_text.h"
#include "rx/xr_guarded.h"

namespace {

using Catalogs = std::vector<std::unique_ptr<XrTcCatalog>>;
// Entry i names the kind held in State::byKind[i], so this order is also the order FindItem
// searches in.
constexpr int kKinds[] = {XrTcManager::kStockToolCatalogs, XrTcManager::kToolCatalogs, XrTcManager::kShapeCatalogs};

// Item IDs count as well as the catalog's own: FindItem looks up both by one ID, so a catalog ID
// equal to an item's would be ambiguous.
bool holds(const XrTcCatalogItem& item, const GUID& id) {
    return IsEqualGUID(item.GetID(), id) || item.FindChild(id, 1);
}

// The IDs of the stock tools directly in a stock-tool catalog.
std::vector<GUID> stock_tool_ids(const XrTcCatalog& catalog) {
    std::vector<GUID> ids;
    for (int i = 0; i < catalog.ChildCount(); ++i)
        if (catalog.ChildAt(i)->GetItemType() == XrTcCatalogItem::kStockTool) ids.push_back(catalog.ChildAt(i)->GetID());
    return ids;
}

}  // namespace

struct XrTcManager::State {
    Catalogs byKind[std::size(kKinds)];
    // The files this manager read or wrote, by path: a save removes only these, never a file
    // it did not take (one it refused, or one it never looked at).
    std::set<std::wstring> known;
    std::wstring folder;
    std::wstring message;
    std::vector<std::pair<int, int>> saves;

    // Null for a kind outside kKinds. Methods that take the kind from their caller must test for
    // it; those passing one of the three constants dereference the result directly.
    Catalogs* of(int kind) {
        for (size_t i = 0; i < std::size(kKinds); ++i)
            if (kKinds[i] == kind) return &byKind[i];
        return nullptr;
    }
    bool loaded(const GUID& id) const {
        for (const Catalogs& list : byKind)
            for (const auto& c : list)
                if (holds(*c, id)) return true;
        return false;
    }
    Xr::ErrorStatus fail(Xr::ErrorStatus status, std::wstring text) {
        message = std::move(text);
        return status;
    }
    // Takes ownership only when it answers eOk; after a refusal the catalog is still the caller's.
    // A null ID is replaced first, so the duplicate check sees the ID the catalog will keep.
    Xr::ErrorStatus add(int kind, XrTcCatalog* catalog) {
        if (!catalog) return fail(Xr::eInvalidInput, L"no catalog");
        if (IsEqualGUID(catalog->GetID(), GUID_NULL)) {
            GUID id;
            if (FAILED(CoCreateGuid(&id))) return fail(Xr::eOutOfMemory, L"no new catalog id");
            catalog->SetID(id);
        }
        if (loaded(catalog->GetID()))
            return fail(Xr::eDuplicateRecordName, L"the catalog " + xrtc::guid_text(catalog->GetID()) + L" is loaded");
        of(kind)->emplace_back(catalog);
        message.clear();
        return Xr::eOk;
    }
};

XrTcManager::XrTcManager() : state_(std::make_unique<State>()) { state_->folder = xrtc::default_catalog_folder(); }
XrTcManager::~XrTcManager() = default;

// Tests a catalog's own ID before its children. The result still belongs to its catalog and is
// valid only as long as that holds it.
XrTcCatalogItem* XrTcManager::FindItem(const GUID& id) const {
    return xrrx::guarded<XrTcCatalogItem*>(nullptr, [&]() -> XrTcCatalogItem* {
        for (const Catalogs& list : state_->byKind)
            for (const auto& c : list) {
                if (IsEqualGUID(c->GetID(), id)) return c.get();
                if (XrTcCatalogItem* found = c->FindChild(id, 1)) return found;
            }
        return nullptr;
    });
}

// Searches the stock-tool catalogs only and does not match their own IDs. The type of the found
// item is not checked here, so a caller must do that before casting.
XrTcCatalogItem* XrTcManager::FindStockTool(const GUID& id) const {
    return xrrx::guarded<XrTcCatalogItem*>(nullptr, [&]() -> XrTcCatalogItem* {
        for (const auto& c : *state_->of(kStockToolCatalogs))
            if (XrTcCatalogItem* found = c->FindChild(id, 1)) return found;
        return nullptr;
    });
}

Xr::ErrorStatus XrTcManager::AddCatalog(XrTcCatalog* catalog) {
    return xrrx::guarded(Xr::eOutOfMemory, [&] { return state_->add(kToolCatalogs, catalog); });
}

// The new catalog's stock tools displace loaded ones with the same IDs. With A holding t1 and t2
// and B holding t2 and t3, adding a catalog with t1 and t2 drops A whole and leaves B with t3.
Xr::ErrorStatus XrTcManager::AddStockToolCatalog(XrTcCatalog* catalog) {
    return xrrx::guarded(Xr::eOutOfMemory, [&] {
        if (!catalog) return state_->fail(Xr::eInvalidInput, L"no catalog");
        const std::vector<GUID> added = stock_tool_ids(*catalog);
        Catalogs& stock = *state_->of(kStockToolCatalogs);
        const auto replaced = [&](const XrTcCatalogItem* item) {
            return item->GetItemType() == XrTcCatalogItem::kStockTool &&
                   std::any_of(added.begin(), added.end(), [&](const GUID& id) { return IsEqualGUID(id, item->GetID()); });
        };
        // A catalog goes only when the new one takes every child it has: the others keep the
        // stock tools that the new one does not bring.
        const auto emptied = [&](const XrTcCatalog& old) {
            // One child that stays is enough to keep the catalog, and a child that is no stock
            // tool always stays. A catalog without children passes the loop and counts as emptied.
            for (int i = 0; i < old.ChildCount(); ++i)
                if (!replaced(old.ChildAt(i))) return false;
            return true;
        };
        // Refused before anything changes: the id may be taken only by a catalog that goes.
        if (!IsEqualGUID(catalog->GetID(), GUID_NULL))
            for (const Catalogs& list : state_->byKind)
                for (const auto& c : list) {
                    // Must be the same test as the one that fills `dropped` below; otherwise an ID
                    // could be accepted here whose holder then stays in the list.
                    const bool goes = &list == &stock && c.get() != catalog && emptied(*c);
                    if (!goes && holds(*c, catalog->GetID()))
                        return state_->fail(Xr::eDuplicateRecordName,
                                            L"the catalog " + xrtc::guid_text(catalog->GetID()) + L" is loaded");
                }
        // `dropped` keeps the displaced catalogs alive until the lambda returns, so they are
        // destroyed after the new one has been added.
        Catalogs kept, dropped;
        for (auto& old : stock) {
            if (old.get() != catalog && emptied(*old)) {
                dropped.push_back(std::move(old));
                continue;
            }
            // Runs from the last child down, so a removal does not shift the children still to be
            // looked at. RemoveChild hands the child over, hence the delete.
            if (old.get() != catalog)
                for (int i = old->ChildCount() - 1; i >= 0; --i)
                    if (replaced(old->ChildAt(i))) delete old->RemoveChild(old->ChildAt(i));
            kept.push_back(std::move(old));
        }
        stock = std::move(kept);
        return state_->add(kStockToolCatalogs, catalog);
    });
}

XrTcCatalog* XrTcManager::GetShapeCatalog() {
    return xrrx::guarded<XrTcCatalog*>(nullptr, [&]() -> XrTcCatalog* {
        Catalogs& shapes = *state_->of(kShapeCatalogs);
        if (shapes.empty()) {
            auto made = std::make_unique<XrTcCatalog>();
            made->SetName(L"Shapes");
            // `made` keeps its ownership until add has succeeded, so a refused catalog is freed
            // here. The release afterwards prevents a second delete, as the list owns it by then.
            if (state_->add(kShapeCatalogs, made.get()) != Xr::eOk) return nullptr;
            (void)made.release();
        }
        return shapes.front().get();
    });
}

Xr::ErrorStatus XrTcManager::SaveCatalogs(int kind, int flag) {
    return xrrx::guarded(Xr::eOutOfMemory, [&] {
        // The log holds the latest 64 calls. It is written before the kind is checked, so refused
        // saves appear in it too.
        if (state_->saves.size() >= 64) state_->saves.erase(state_->saves.begin());
        state_->saves.emplace_back(kind, flag);
        Catalogs* list = state_->of(kind);
        if (!list) return state_->fail(Xr::eInvalidInput, L"no catalogs of kind " + xrtc::int_text(kind));
        std::wstring folder = state_->folder + L"\\" + xrtc::kind_folder(kind);
        if (!xrtc::make_folder(folder)) return state_->fail(Xr::eInvalidInput, L"cannot make the folder " + folder);
        std::vector<std::wstring> written;
        for (size_t i = 0; i < list->size(); ++i) {
            XrTcCatalog* c = (*list)[i].get();
            std::wstring path = folder + L"\\" + xrtc::guid_text(c->GetID()) + L".xml";
            std::wstring error;
            // The index i is stored as the catalog's position, which is how the list order
            // survives a save and a load.
            bool ok = xrtc::replace_file(path, [&](const std::wstring& temporary) {
                return xrtc::write_catalog_file(*c, kind, static_cast<int>(i), temporary, error);
            });
            // The first failure ends the save: catalogs before it are already on disk and in
            // `known`, and no file is deleted.
            if (!ok) return state_->fail(Xr::eInvalidInput, error.empty() ? L"cannot replace " + path : error);
            state_->known.insert(path);
            written.push_back(path);
        }
        // If A, B and C were read and B has since left the list, A and C are in `written` and only
        // B's file is removed. A path leaves `known` only when its removal worked, so a later
        // flagged save tries again.
        if (flag)
            for (const std::wstring& name : xrtc::catalog_files(folder)) {
                std::wstring path = folder + L"\\" + name;
                if (state_->known.count(path) && std::find(written.begin(), written.end(), path) == written.end() &&
                    xrtc::remove_file(path))
                    state_->known.erase(path);
            }
        state_->message.clear();
        return Xr::eOk;
    });
}

// With a flag the files read replace the whole list; without one they are appended, except those
// whose ID is already loaded.
Xr::ErrorStatus XrTcManager::LoadCatalogs(int kind, int flag) {
    return xrrx::guarded(Xr::eOutOfMemory, [&] {
        Catalogs* list = state_->of(kind);
        if (!list) return state_->fail(Xr::eInvalidInput, L"no catalogs of kind " + xrtc::int_text(kind));
        // A file that is refused stays out, and on disk as it is; the others load.
        std::wstring folder = state_->folder + L"\\" + xrtc::kind_folder(kind);
        std::vector<std::pair<xrtc::ReadCatalog, std::wstring>> files;
        std::wstring refused;
        for (const std::wstring& name : xrtc::catalog_files(folder)) {
            std::wstring path = folder + L"\\" + name, error;
            xrtc::ReadCatalog file = xrtc::read_catalog_file(path, kind, error);
            // The earlier file wins, also when the ID belongs to an item inside its catalog.
            for (const auto& earlier : files)
                if (file.catalog && holds(*earlier.first.catalog, file.catalog->GetID()))
                    file.catalog.reset(), error = path + L": its catalog id is in another file";
            if (!file.catalog) {
                // Forgetting the path keeps a later flagged save from deleting the refused file.
                state_->known.erase(path);
                refused += (refused.empty() ? L"" : L"\n") + error;
                continue;
            }
            files.emplace_back(std::move(file), std::move(path));
        }
        // Files with equal positions keep the order catalog_files gave them.
        std::stable_sort(files.begin(), files.end(),
                         [](const auto& x, const auto& y) { return x.first.position < y.first.position; });
        if (flag) {
            Catalogs read;
            for (auto& [file, path] : files) {
                read.push_back(std::move(file.catalog));
                state_->known.insert(path);
            }
            *list = std::move(read);
        } else {
            for (auto& [file, path] : files)
                if (!state_->loaded(file.catalog->GetID())) {
                    list->push_back(std::move(file.catalog));
                    state_->known.insert(path);
                }
        }
        // This failure can come with catalogs loaded: it only says that some files were refused,
        // one line of the message for each.
        if (!refused.empty()) return state_->fail(Xr::eInvalidInput, refused);
        state_->message.clear();
        return Xr::eOk;
    });
}

// The pointer goes into the stored message and is valid only until a later call changes it.
const wchar_t* XrTcManager::LastMessage() const { return state_->message.c_str(); }

// Gives the calls as "kind,flag" pairs, oldest first, and empties the log: (1,0) then (2,1) reads
// "1,0 2,1".
std::wstring XrTcManager::TakeSaveLog() {
    return xrrx::guarded(std::wstring(), [&] {
        std::wstring log;
        for (const auto& [kind, flag] : state_->saves)
            log += (log.empty() ? L"" : L" ") + xrtc::int_text(kind) + L"," + xrtc::int_text(flag);
        state_->saves.clear();
        return log;
    });
}

int XrTcManager::CatalogCount(int kind) const {
    const Catalogs* list = state_->of(kind);
    return list ? static_cast<int>(list->size()) : 0;
}

XrTcCatalog* XrTcManager::CatalogAt(int kind, int index) const {
    const Catalogs* list = state_->of(kind);
    return list && index >= 0 && index < static_cast<int>(list->size()) ? (*list)[static_cast<size_t>(index)].get()
                                                                       : nullptr;
}

// Null or empty text selects the default folder. Loaded catalogs stay as they are; the new folder
// counts from the next load or save.
void XrTcManager::SetCatalogFolder(const wchar_t* folder) {
    xrrx::guarded(0, [&] {
        state_->folder = folder && *folder ? folder : xrtc::default_catalog_folder();
        return 0;
    });
}

std::wstring XrTcManager::GetCatalogFolder() const { return state_->folder; }

// The static is set once, on the first call, and that result is kept for the whole process.
XrTcManager* XrTcGetManager() {
    // Never deleted: at process exit the tools' XML nodes must not be released after COM and
    // MSXML are gone.
    static XrTcManager* manager = xrrx::guarded<XrTcManager*>(nullptr, [] { return new XrTcManager(); });
    return manager;
}
