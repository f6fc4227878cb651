// The view of one palette: its items as a vertical list, one row per item, with no window
// behind it (the host has no display). Rows are kItemHeight pixels high and kViewWidth wide,
// the first starting at y = 0; row i spans y from i * kItemHeight to (i + 1) * kItemHeight
// (bottom exclusive), so its middle line is i * kItemHeight + kItemHeight / 2. Pixels are those
// of the view, the coordinates in which the palette passes drag points to tools.
//
// The view shows the items it last read from its palette: Update(1) reads them again (as does
// making the palette active); a child added to the palette since is not shown until then.
#pragma once
#include <windows.h>

#include <vector>

#include "db/XrStatus.h"
#include "xrtcui_api.h"

class XrTcCatalogItem;
struct XrTcImage;

class XRTCUI_API CXrTcUiCatalogView {
public:
    static constexpr int kItemHeight = 40;
    static constexpr int kViewWidth = 240;
    static constexpr int kDefaultImageSize = 32;
    // The rectangle GetItemRect gives: the item's image, or the whole row.
    enum RectKind : int { kImageRect = 0, kRowRect = 1 };

    // The view of the palette item with this ID, found in the catalog manager.
    explicit CXrTcUiCatalogView(const GUID& paletteId);

    int GetItemCount() const;
    // False for an index out of range, a null rectangle or an unknown kind. The image sits at
    // the row's left edge, centred vertically.
    bool GetItemRect(int index, RECT* rect, int kind) const;
    // The IDs of the shown items, top to bottom.
    void GetItemOrder(std::vector<GUID>& order) const;
    // Moves the palette's children into this order, the listed ones first, in the order given,
    // then those not listed, as they were; the view then shows them all so. eInvalidInput
    // for an ID that is not a child of the palette or one given twice, eNullObjectId when the
    // palette is gone; either changes nothing.
    Xr::ErrorStatus SetItemOrder(const std::vector<GUID>& order);
    // 1: read the palette's items again; any other flag only redraws.
    void Update(int flag);

    SIZE GetImageSize() const { return image_; }
    void SetImageSize(SIZE size) { image_ = size; }
    // {0, 0} until set: badges are drawn at the image's own size.
    SIZE GetOverlayImageSize() const { return overlay_; }
    void SetOverlayImageSize(SIZE size) { overlay_ = size; }

    // The bytes of the image shown for the item at `index`: of its images the one of the view's
    // image size, else its first (Item image), or its badge (Overlay image). eInvalidIndex for
    // an index out of range, eNullObjectId when the item is gone, eKeyNotFound when it has no
    // such image, eInvalidInput for another kind; else as xrtcLoadImageData. `shown` (may be
    // null) gets the image chosen.
    enum ImageKind : int { kItemImage = 0, kOverlayImage = 1 };
    Xr::ErrorStatus GetItemImageData(int index, int kind, std::vector<unsigned char>& bytes,
                                     XrTcImage* shown = nullptr) const;

    // How often Update ran and its last flag (0 before the first), for the shell and tests.
    int GetUpdateCount() const { return updates_; }
    int GetLastUpdateFlag() const { return lastUpdateFlag_; }

    // Reads the palette's items again without counting as an Update (making the palette
    // active does this).
    void ReadItems();

    GUID GetPaletteID() const { return paletteId_; }
    // The palette item; null once it is no longer loaded.
    XrTcCatalogItem* GetPalette() const;

private:
    GUID paletteId_;
    std::vector<GUID> order_;
    SIZE image_{kDefaultImageSize, kDefaultImageSize};
    SIZE overlay_{0, 0};
    int updates_ = 0;
    int lastUpdateFlag_ = 0;
};
