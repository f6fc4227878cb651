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
// catalogs no longer loaded, but only files this manager read or wrote: a file it never loaded
// (refused, or never looked at) stays. Flag 0 only writes. A catalog with a fault or beyond the
// limits of a catalog file (catalog_file.h) is not written: the save stops there, answers
// eInvalidInput and names the catalog and the reason. LoadCatalogs(kind, 1) replaces the loaded
// catalogs of the kind by the folder's (items handed out before are deleted); flag 0 adds the
// folder's catalogs whose IDs are not loaded yet.
//
// A file that is refused (not a catalog, unreadable XML, a document type declaration, a fault,
// beyond the limits, a catalog id another file holds) is left on disk as it is and not loaded;
// the other files load. The load then answers eInvalidInput and LastMessage() names each refused
// file and its reason, one a line. Other failures leave their text there too; a success clears
// it.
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
    // loaded is eDuplicateRecordName. A stock-tool catalog replaces the loaded stock tools of
    // the same IDs (a module registers its tools anew each time): they leave their catalogs,
    // and a catalog goes only when none of its items is left; the other stock tools stay.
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
