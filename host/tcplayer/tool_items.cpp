/*
 * Makes palettes and tool items in the manager's catalogs and saves the catalogs after a change.
 * add_tool is the main path: the ProgID becomes a class ID, the class a stock tool (found or
 * registered), and the new item goes on the palette before the player opens it by ID. New objects
 * sit in a unique_ptr until a parent or the manager has accepted them, and release() follows that
 * acceptance. A failed save reports its reason but undoes nothing.
 */
#include "tool_items.h"

#include <objbase.h>

#include <memory>

#include "hostcom/bstr.h"
#include "tool_data_text.h"

namespace xrtcplayer {
namespace {

XrTcManager* manager_or(std::wstring& why) {
    XrTcManager* manager = XrTcGetManager();
    if (!manager) why = L"no tool-catalog manager";
    return manager;
}

// Tests the item itself, then its children depth first; the first stock tool with the class wins.
XrTcStockTool* find_class(const XrTcCatalogItem& item, const CLSID& clsid) {
    if (item.GetItemType() == XrTcCatalogItem::kStockTool) {
        auto* stock = static_cast<const XrTcStockTool*>(&item);
        if (IsEqualGUID(stock->GetComClassID(), clsid)) return const_cast<XrTcStockTool*>(stock);
    }
    for (int i = 0; i < item.ChildCount(); ++i)
        if (XrTcStockTool* found = find_class(*item.ChildAt(i), clsid)) return found;
    return nullptr;
}

std::wstring save_failure(XrTcManager* manager) {
    return std::wstring(L"saving the catalogs failed: ") + manager->LastMessage();
}

}  // namespace

XrTcPalette* add_palette(const std::wstring& name, std::wstring& why) {
    XrTcManager* manager = manager_or(why);
    if (!manager) return nullptr;
    auto catalog = std::make_unique<XrTcCatalog>();
    auto palette = std::make_unique<XrTcPalette>();
    GUID id{};
    if (FAILED(CoCreateGuid(&id))) return why = L"no new ID", nullptr;
    palette->SetID(id);
    palette->SetName(name);
    catalog->SetName(name);
    if (catalog->AddChild(palette.get()) != Xr::eOk) return why = L"the palette could not be made", nullptr;
    XrTcPalette* made = palette.release();
    // From here the catalog owns the palette, so a refused catalog takes it along when it is
    // destroyed.
    if (manager->AddCatalog(catalog.get()) != Xr::eOk) return why = L"the catalog could not be added", nullptr;
    (void)catalog.release();
    // A failed save still returns the palette, so a non-null result can come with a text in `why`.
    if (manager->SaveCatalogs(XrTcManager::kToolCatalogs, 1) != Xr::eOk) why = save_failure(manager);
    return made;
}

std::vector<XrTcCatalogItem*> palettes() {
    std::vector<XrTcCatalogItem*> out;
    XrTcManager* manager = XrTcGetManager();
    if (!manager) return out;
    for (int c = 0; c < manager->CatalogCount(XrTcManager::kToolCatalogs); ++c) {
        XrTcCatalog* catalog = manager->CatalogAt(XrTcManager::kToolCatalogs, c);
        for (int i = 0; i < catalog->ChildCount(); ++i)
            if (catalog->ChildAt(i)->GetItemType() == XrTcCatalogItem::kPalette) out.push_back(catalog->ChildAt(i));
    }
    return out;
}

XrTcCatalogItem* find_palette(const std::wstring& name) {
    for (XrTcCatalogItem* palette : palettes())
        if (palette->GetName() == name) return palette;
    return nullptr;
}

HRESULT class_of(const std::wstring& progId, CLSID& clsid, std::wstring& why) {
    clsid = GUID_NULL;
    if (progId.empty()) return why = L"no ProgID given", E_INVALIDARG;
    // A leading brace picks the CLSID form; other text is looked up as a ProgID in the registry.
    HRESULT hr = progId.front() == L'{' ? CLSIDFromString(progId.c_str(), &clsid) : CLSIDFromProgID(progId.c_str(), &clsid);
    if (FAILED(hr)) why = L"no COM class is registered under \"" + progId + L"\": " + hresult_text(hr);
    return hr;
}

HRESULT stock_tool_for_class(const CLSID& clsid, const std::wstring& name, XrTcStockTool** stock, std::wstring& why) {
    *stock = nullptr;
    XrTcManager* manager = manager_or(why);
    if (!manager) return E_FAIL;
    // A match keeps its own name and needs no save. Without one, *stock is null again after the
    // loop.
    for (int c = 0; c < manager->CatalogCount(XrTcManager::kStockToolCatalogs); ++c)
        if ((*stock = find_class(*manager->CatalogAt(XrTcManager::kStockToolCatalogs, c), clsid))) return S_OK;

    auto tool = std::make_unique<XrTcStockTool>();
    // The class ID doubles as the stock tool's ID, so registering the class again gives the same
    // ID and items made from it still find it.
    tool->SetID(clsid);
    tool->SetName(name);
    tool->SetComClassID(clsid);
    XrTcCatalogItem* host = manager->FindItem(kHostStockToolCatalogId);
    // FindItem can answer an item of another type with this ID, so the type decides whether the
    // host catalog exists.
    if (host && host->GetItemType() == XrTcCatalogItem::kCatalog) {
        if (host->AddChild(tool.get()) != Xr::eOk) return why = L"the stock tool could not be registered", E_FAIL;
        *stock = tool.release();
    } else {
        auto catalog = std::make_unique<XrTcCatalog>();
        catalog->SetID(kHostStockToolCatalogId);
        catalog->SetName(L"Host stock tools");
        if (catalog->AddChild(tool.get()) != Xr::eOk) return why = L"the stock tool could not be registered", E_FAIL;
        // *stock waits until the manager has the catalog; on refusal the tool is destroyed with
        // it.
        XrTcStockTool* made = tool.release();
        if (manager->AddStockToolCatalog(catalog.get()) != Xr::eOk)
            return why = L"the host's stock-tool catalog could not be added", E_FAIL;
        (void)catalog.release();
        *stock = made;
    }
    if (manager->SaveCatalogs(XrTcManager::kStockToolCatalogs, 1) != Xr::eOk) return why = save_failure(manager), E_FAIL;
    return S_OK;
}

HRESULT add_tool(XrTcCatalogItem* palette, const std::wstring& progId, tool_player& player, std::wstring& why,
                 const std::wstring& toolData) {
    // Closed first, so even a refused call leaves the player without the earlier tool.
    player.close();
    if (!palette || palette->GetItemType() != XrTcCatalogItem::kPalette) return why = L"no palette", E_INVALIDARG;
    CLSID clsid;
    HRESULT hr = class_of(progId, clsid, why);
    if (FAILED(hr)) return hr;
    XrTcStockTool* stock = nullptr;
    hr = stock_tool_for_class(clsid, progId, &stock, why);
    if (FAILED(hr)) return hr;

    auto tool = std::make_unique<XrTcTool>();
    GUID id{};
    if (FAILED(CoCreateGuid(&id))) return why = L"no new ID", E_FAIL;
    tool->SetID(id);
    tool->SetName(stock->GetName());
    tool->SetStockToolID(stock->GetID());
    tool->SetToolType(1);
    // The data must be in place before player.open, which makes the tool load it.
    if (!toolData.empty()) {
        hr = set_tool_data_xml(*tool, toolData, why);
        if (FAILED(hr)) return hr;
    }
    // The item must hang in a loaded catalog before open(), because the player finds it by ID
    // through the manager.
    if (palette->AddChild(tool.get()) != Xr::eOk) return why = L"the tool could not be put on the palette", E_FAIL;
    XrTcTool* item = tool.release();

    hr = player.open(id);
    if (SUCCEEDED(hr)) {
        hostcom::bstr name;
        // An empty or missing tool name leaves the stock tool's name on the item.
        if (SUCCEEDED(player.tool()->GetToolName(name.put())) && !name.empty()) item->SetName(name.str());
    }
    if (FAILED(hr)) {
        why = player.failure();
        // RemoveChild gives ownership back, so the delete frees the item; after a failed open the
        // player holds no tool.
        delete palette->RemoveChild(item);
        return hr;
    }
    XrTcManager* manager = XrTcGetManager();
    if (manager->SaveCatalogs(XrTcManager::kToolCatalogs, 1) != Xr::eOk) {
        why = save_failure(manager);
        return E_FAIL;
    }
    return S_OK;
}

}  // namespace xrtcplayer
