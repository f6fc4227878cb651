#include "drop_index.h"

#include "tcui/XrTcUiPaletteSet.h"

int drop_index_at(POINT point, int current) noexcept {
    CKvUiPaletteSet* window = XrTcUiGetToolPaletteWindow();
    CXrTcUiToolPalette* palette = window ? window->GetActivePalette() : nullptr;
    CXrTcUiCatalogView* view = palette ? palette->GetView() : nullptr;
    if (!view) return current;
    // Strict on both sides: a point on a middle line belongs to neither neighbour and appends.
    int index = -1;
    LONG previousMiddle = 0;
    for (int i = 0; i < view->GetItemCount(); ++i) {
        RECT row{};
        if (!view->GetItemRect(i, &row, CXrTcUiCatalogView::kRowRect)) break;
        const LONG middle = (row.top + row.bottom) / 2;
        if (point.y < middle && point.y > previousMiddle) index = i;
        previousMiddle = middle;
    }
    return index;
}
