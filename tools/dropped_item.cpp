#include "dropped_item.h"

#include <objbase.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "com/com_ptr.h"
#include "com/hresult.h"
#include "tc/XrTcCatalogItem.h"
#include "tc/XrTcManager.h"
#include "tcui/XrTcUiPaletteSet.h"

namespace {

const wchar_t kImageModule[] = L"XrTpCatalogRes.dll";

CXrTcUiCatalogView* active_view() {
    CKvUiPaletteSet* window = XrTcUiGetToolPaletteWindow();
    CXrTcUiToolPalette* palette = window ? window->GetActivePalette() : nullptr;
    return palette ? palette->GetView() : nullptr;
}

// Steps 1-4: the item with its ID, image, texts and the tool's saved properties; null on failure.
std::unique_ptr<XrTcTool> make_item(const dropped_item_request& request, const save_tool_properties& save) {
    auto tool = std::make_unique<XrTcTool>();
    GUID id;
    if (FAILED(CoCreateGuid(&id))) return nullptr;
    tool->SetID(id);
    tool->SetStockToolID(request.tool_clsid);

    XrTcImage image;
    image.resourceName = request.image ? request.image : L"";
    image.moduleName = kImageModule;
    tool->GetImageList()->Add(image);

    const wchar_t* toolName = request.tool_name ? request.tool_name : L"";
    tool->SetName(request.name ? request.name : toolName);
    tool->SetDescription(request.description ? request.description : toolName);
    tool->SetToolType(1);
    tool->SetStockToolID(request.tool_clsid);

    com::com_ptr<IXMLDOMNode> data;
    if (tool->GetToolData(data.put()) != Xr::eOk || !data) return nullptr;
    if (!save || FAILED(save(data.get()))) return nullptr;
    return tool;
}

// Appends and saves the tool and shape catalogs. On a failing save the item is taken out again
// and the tool catalogs are written once more, so that no file keeps the half-added item.
bool append(XrTcCatalogItem& palette, std::unique_ptr<XrTcTool>& tool, XrTcManager& manager) {
    if (palette.AddChild(tool.get()) != Xr::eOk) return false;
    XrTcTool* added = tool.release();
    if (manager.SaveCatalogs(XrTcManager::kToolCatalogs, 1) == Xr::eOk &&
        manager.SaveCatalogs(XrTcManager::kShapeCatalogs, 1) == Xr::eOk)
        return true;
    tool.reset(static_cast<XrTcTool*>(palette.RemoveChild(added)));
    manager.SaveCatalogs(XrTcManager::kToolCatalogs, 1);
    return false;
}

// Inserts before `index` and writes the view's order with the item in its place.
bool insert(XrTcCatalogItem& palette, std::unique_ptr<XrTcTool>& tool, int index, CXrTcUiCatalogView& view) {
    if (index < 0) return false;
    // The order is made first: nothing that can throw runs while the item is half-added.
    std::vector<GUID> order;
    view.GetItemOrder(order);
    const size_t at = std::min(static_cast<size_t>(index), order.size());
    order.insert(order.begin() + static_cast<std::ptrdiff_t>(at), tool->GetID());
    if (palette.InsertChild(tool.get(), index) != Xr::eOk) return false;
    XrTcTool* inserted = tool.release();
    if (view.SetItemOrder(order) == Xr::eOk) return true;
    tool.reset(static_cast<XrTcTool*>(palette.RemoveChild(inserted)));
    return false;
}

XrTcTool* create(const dropped_item_request& request, int& drop_index, const save_tool_properties& save) {
    XrTcManager* manager = XrTcGetManager();
    if (!request.palette || !manager) return nullptr;
    std::unique_ptr<XrTcTool> tool = make_item(request, save);
    if (!tool) return nullptr;
    CXrTcUiCatalogView* view = active_view();
    if (!view) return nullptr;
    XrTcTool* item = tool.get();
    if (drop_index == -1) {
        if (!append(*request.palette, tool, *manager)) return nullptr;
    } else {
        if (!insert(*request.palette, tool, drop_index, *view)) return nullptr;
        drop_index = -1;
    }
    view->Update(1);
    return item;
}

}  // namespace

XrTcTool* create_dropped_item(const dropped_item_request& request, int& drop_index,
                              const save_tool_properties& save) noexcept {
    return com::guard_or<XrTcTool*>(nullptr, [&] { return create(request, drop_index, save); });
}
