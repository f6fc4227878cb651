// The catalog manager: every loaded catalog, by kind, and their files.
//
// Kinds, as SaveCatalogs and LoadCatalogs take them:
//   2  stock-tool catalogs (the kinds of tools the palettes can make)
//   3  tool catalogs: their palettes and the palettes' tools
//   4  shape catalogs (the packages of flyout shapes)
// Each catalog is one XML file "<catalog id>.xml" in the kind's folder below the catalog folder
// ("StockTools", "Tools", "Shapes"); the catalogs of a kind load back in the order they were saved.
//
// Flags: SaveCatalogs(kind, 1) writes every catalog of the kind and removes the kind's files of
// catalogs no longer loaded; flag 0 only writes. LoadCatalogs(kind, 1) replaces the loaded
// catalogs of the kind by the folder's (items handed out before are deleted); flag 0 adds the
// folder's catalogs whose IDs are not loaded yet.
//
// A refused load (a file that is not a catalog, unreadable XML, a document type declaration)
// changes nothing that is loaded; it answers eInvalidInput and LastMessage() names the file and
// the reason. Other failures leave their text there too; a success clears it.
//
// The manager is used from the host's main thread, with COM initialised there.
#pragma once
#include <windows.h>

#include <memory>
#include <string>

#include "XrTcCatalogItem.h"
#include "xrtc_api.h"

class XRTC_API XrTcManager {
public:
    enum Kind : int { kStockToolCatalogs = 2, kToolCatalogs = 3, kShapeCatalogs = 4 };

    XrTcManager();
    ~XrTcManager();
    XrTcManager(const XrTcManager&) = delete;
    XrTcManager& operator=(const XrTcManager&) = delete;

    // The item with this ID in any loaded catalog (a catalog itself included); null when none.
    XrTcCatalogItem* FindItem(const GUID& id) const;
    // The stock tool with this ID in the stock-tool catalogs; null when none.
    XrTcCatalogItem* FindStockTool(const GUID& id) const;

    // Take the catalog over on eOk. A catalog without an ID gets a new one; an ID already
    // loaded is eDuplicateRecordName. A stock-tool catalog replaces the loaded ones that hold a
    // stock tool of the same ID: a module registers its tools anew each time.
    Xr::ErrorStatus AddCatalog(XrTcCatalog* catalog);
    Xr::ErrorStatus AddStockToolCatalog(XrTcCatalog* catalog);
    // The first shape catalog; an empty one is made when none is loaded. Null only out of memory.
    XrTcCatalog* GetShapeCatalog();

    Xr::ErrorStatus SaveCatalogs(int kind, int flag);
    Xr::ErrorStatus LoadCatalogs(int kind, int flag);
    const wchar_t* LastMessage() const;
    // The saves asked since the log was last taken (failed ones too), oldest first, as
    // "kind,flag" entries separated by spaces; taking it empties it. Only the latest 64 are kept.
    std::wstring TakeSaveLog();

    int CatalogCount(int kind) const;
    XrTcCatalog* CatalogAt(int kind, int index) const;

    // The folder of the catalog files. Default: XRTC_CATALOG_FOLDER when that variable is set,
    // else %APPDATA%\VodozEZIHost\Catalogs.
    void SetCatalogFolder(const wchar_t* folder);
    std::wstring GetCatalogFolder() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

// The host's one catalog manager.
XRTC_API XrTcManager* XrTcGetManager();
