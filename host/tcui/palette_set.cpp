/*
 * Opens palettes on demand, keeping one CXrTcUiToolPalette for each palette id and remembering the
 * last one activated. palettes_ owns them, so a pointer from ActivatePalette is good only until
 * Clear or the end of the set.
 */
#include "XrTcUiPaletteSet.h"

#include "rx/xr_guarded.h"
#include "tc/XrTcManager.h"

CXrTcUiCatalogView* CXrTcUiToolPalette::GetView() { return view_.GetPalette() ? &view_ : nullptr; }

CKvUiPaletteSet::CKvUiPaletteSet() = default;
CKvUiPaletteSet::~CKvUiPaletteSet() = default;

CXrTcUiToolPalette* CKvUiPaletteSet::ActivatePalette(const GUID& paletteId) {
    // Reset first, so a failed activation leaves no palette active.
    active_ = nullptr;
    return xrrx::guarded<CXrTcUiToolPalette*>(nullptr, [&]() -> CXrTcUiToolPalette* {
        XrTcManager* manager = XrTcGetManager();
        XrTcCatalogItem* item = manager ? manager->FindItem(paletteId) : nullptr;
        if (!item || item->GetItemType() != XrTcCatalogItem::kPalette) return nullptr;
        CXrTcUiToolPalette* shown = nullptr;
        for (const auto& p : palettes_)
            if (IsEqualGUID(p->GetPaletteID(), paletteId)) shown = p.get();
        if (!shown) {
            palettes_.push_back(std::make_unique<CXrTcUiToolPalette>(paletteId));
            shown = palettes_.back().get();
        }
        // The palette was just found under this id, so GetView finds it too. Rereading matters for
        // a reused palette, whose rows may be out of date.
        shown->GetView()->ReadItems();
        active_ = shown;
        return shown;
    });
}

void CKvUiPaletteSet::Clear() {
    // active_ points into palettes_, so it must not outlast them.
    active_ = nullptr;
    palettes_.clear();
}

CKvUiPaletteSet* XrTcUiGetToolPaletteWindow() {
    // Never deleted: nothing is left to do at process exit.
    static CKvUiPaletteSet* window = xrrx::guarded<CKvUiPaletteSet*>(nullptr, [] { return new CKvUiPaletteSet(); });
    return window;
}
