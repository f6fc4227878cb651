// The tool-palette window: a set of palettes of which one is active. Each palette shows one
// palette item of the loaded catalogs through its catalog view. Plain host objects: nothing is
// drawn. Used from the host's main thread.
#pragma once
#include <windows.h>

#include <memory>
#include <vector>

#include "XrTcUiCatalogView.h"
#include "xrtcui_api.h"

class XrTcCatalogItem;

class XRTCUI_API CXrTcUiToolPalette {
public:
    explicit CXrTcUiToolPalette(const GUID& paletteId) : view_(paletteId) {}
    CXrTcUiToolPalette(const CXrTcUiToolPalette&) = delete;
    CXrTcUiToolPalette& operator=(const CXrTcUiToolPalette&) = delete;

    GUID GetPaletteID() const { return view_.GetPaletteID(); }
    // Null once the palette item is no longer loaded.
    CXrTcUiCatalogView* GetView();

private:
    CXrTcUiCatalogView view_;
};

class XRTCUI_API CKvUiPaletteSet {
public:
    CKvUiPaletteSet();
    ~CKvUiPaletteSet();
    CKvUiPaletteSet(const CKvUiPaletteSet&) = delete;
    CKvUiPaletteSet& operator=(const CKvUiPaletteSet&) = delete;

    // Null when no palette is active.
    CXrTcUiToolPalette* GetActivePalette() const { return active_; }
    // Shows the palette item with this ID (a palette of the loaded catalogs) and makes it
    // active; its view reads the items afresh. A palette shown before keeps its view and sizes.
    // Null, and no palette active, when there is no such palette.
    CXrTcUiToolPalette* ActivatePalette(const GUID& paletteId);
    // No palette active; the shown ones stay.
    void Deactivate() { active_ = nullptr; }
    // Forgets every shown palette.
    void Clear();
    int GetPaletteCount() const { return static_cast<int>(palettes_.size()); }

private:
    std::vector<std::unique_ptr<CXrTcUiToolPalette>> palettes_;
    CXrTcUiToolPalette* active_ = nullptr;
};

// The host's one palette window.
XRTCUI_API CKvUiPaletteSet* XrTcUiGetToolPaletteWindow();
