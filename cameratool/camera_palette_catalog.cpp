#include "camera_palette_catalog.h"

#include <objbase.h>

#include <memory>

#include "com/hresult.h"
#include "common/module_state.h"
#include "tc/XrTcCatalogItem.h"
#include "tc/XrTcManager.h"

namespace {

// The camera tool's class: the stock tool's ID as well as the class the palettes create.
constexpr CLSID kCameraToolClsid = {0xF25B823F, 0xE476, 0x4C4F, {0x9E, 0xDF, 0xA7, 0x26, 0xE5, 0x2B, 0xA9, 0x9E}};
constexpr const wchar_t* kModuleFile = L"XrVodozEZI.dll";
constexpr const wchar_t* kCatalogName = L"CameraToolCatalog ";
constexpr const wchar_t* kPaletteName = L"CAMERAS";

bool new_id(XrTcCatalogItem& item) {
    GUID id;
    if (FAILED(CoCreateGuid(&id))) return false;
    item.SetID(id);
    return true;
}

// Registers the camera tool's stock tool catalog and adds an empty tool catalog, saved with the
// stock tools. The manager owns the tool catalog it answers; null when any step failed. A tool
// catalog the manager took but could not save is dropped by the reload that follows.
XrTcCatalog* register_stock_tool_catalog(XrTcManager& manager) {
    module_state_scope own_resources;

    auto tool = std::make_unique<XrTcStockTool>();
    tool->SetID(kCameraToolClsid);
    tool->SetComClassID(kCameraToolClsid);
    tool->SetModuleFileName(kModuleFile);
    auto stock = std::make_unique<XrTcCatalog>();
    if (stock->AddChild(tool.get()) != Xr::eOk) return nullptr;
    (void)tool.release();
    if (manager.AddStockToolCatalog(stock.get()) != Xr::eOk) return nullptr;
    (void)stock.release();

    auto catalog = std::make_unique<XrTcCatalog>();
    if (!new_id(*catalog)) return nullptr;
    catalog->SetName(kCatalogName);
    if (manager.AddCatalog(catalog.get()) != Xr::eOk) return nullptr;
    XrTcCatalog* added = catalog.release();
    if (manager.SaveCatalogs(XrTcManager::kToolCatalogs, 1) != Xr::eOk) return nullptr;
    if (manager.SaveCatalogs(XrTcManager::kStockToolCatalogs, 1) != Xr::eOk) return nullptr;
    return added;
}

// The "CAMERAS" palette in the new catalog, saved; false when any step failed.
bool add_camera_palette(XrTcManager& manager, XrTcCatalog& catalog) {
    auto palette = std::make_unique<XrTcPalette>();
    if (!new_id(*palette)) return false;
    palette->SetName(kPaletteName);
    if (catalog.AddChild(palette.get()) != Xr::eOk) return false;
    (void)palette.release();
    catalog.SetDescription(kPaletteName);
    return manager.SaveCatalogs(XrTcManager::kToolCatalogs, 1) == Xr::eOk;
}

}  // namespace

HRESULT create_camera_tool_palette() noexcept {
    return com::guard([]() -> HRESULT {
        XrTcManager* manager = XrTcGetManager();
        if (!manager) return E_FAIL;
        // Whatever happened, what is loaded afterwards is what the folder holds.
        struct reload {
            XrTcManager& manager;
            ~reload() { manager.LoadCatalogs(XrTcManager::kToolCatalogs, 1); }
        } always{*manager};
        XrTcCatalog* catalog = register_stock_tool_catalog(*manager);
        return catalog && add_camera_palette(*manager, *catalog) ? S_OK : E_FAIL;
    });
}
