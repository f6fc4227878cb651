/*
 * Shows the children of one catalog palette as rows and answers for their place, order and images.
 * The view keeps only ids in order_, a snapshot taken by ReadItems, and looks the live items up
 * through the manager when it needs them, so it holds no item pointers between calls. Indexes
 * count in that snapshot, which can lag behind the palette until ReadItems runs again.
 */
#include "XrTcUiCatalogView.h"

#include <algorithm>

#include "rx/xr_guarded.h"
#include "tc/XrTcImageData.h"
#include "tc/XrTcManager.h"

namespace {

bool same(const GUID& a, const GUID& b) { return IsEqualGUID(a, b) != FALSE; }

XrTcCatalogItem* child_with_id(XrTcCatalogItem* palette, const GUID& id) {
    for (int i = 0; i < palette->ChildCount(); ++i)
        if (same(palette->ChildAt(i)->GetID(), id)) return palette->ChildAt(i);
    return nullptr;
}

}  // namespace

CXrTcUiCatalogView::CXrTcUiCatalogView(const GUID& paletteId) : paletteId_(paletteId) { ReadItems(); }

// Looked up afresh on each call; null when there is no manager or it does not find the palette.
XrTcCatalogItem* CXrTcUiCatalogView::GetPalette() const {
    XrTcManager* manager = XrTcGetManager();
    return manager ? manager->FindItem(paletteId_) : nullptr;
}

void CXrTcUiCatalogView::ReadItems() {
    // Cleared before the lookup, so a missing palette leaves an empty list instead of the old
    // rows.
    order_.clear();
    xrrx::guarded(0, [&] {
        if (XrTcCatalogItem* palette = GetPalette())
            for (int i = 0; i < palette->ChildCount(); ++i) order_.push_back(palette->ChildAt(i)->GetID());
        return 0;
    });
}

int CXrTcUiCatalogView::GetItemCount() const { return static_cast<int>(order_.size()); }

bool CXrTcUiCatalogView::GetItemRect(int index, RECT* rect, int kind) const {
    if (!rect || index < 0 || index >= GetItemCount()) return false;
    const LONG top = static_cast<LONG>(index) * kItemHeight;
    if (kind == kRowRect) {
        *rect = RECT{0, top, kViewWidth, top + kItemHeight};
        return true;
    }
    if (kind == kImageRect) {
        // Centres the image in its row: a 40 high row with a 32 high image leaves 4 above it.
        const LONG imageTop = top + (kItemHeight - image_.cy) / 2;
        *rect = RECT{0, imageTop, image_.cx, imageTop + image_.cy};
        return true;
    }
    return false;
}

void CXrTcUiCatalogView::GetItemOrder(std::vector<GUID>& order) const { order = order_; }

Xr::ErrorStatus CXrTcUiCatalogView::SetItemOrder(const std::vector<GUID>& order) {
    return xrrx::guarded(Xr::eOutOfMemory, [&] {
        XrTcCatalogItem* palette = GetPalette();
        if (!palette) return Xr::eNullObjectId;
        std::vector<XrTcCatalogItem*> listed;
        // The whole list is checked before anything moves, so an unknown or repeated id is refused
        // with the palette unchanged.
        for (const GUID& id : order) {
            XrTcCatalogItem* child = child_with_id(palette, id);
            if (!child || std::find(listed.begin(), listed.end(), child) != listed.end()) return Xr::eInvalidInput;
            listed.push_back(child);
        }
        // Each listed child moves to its place in turn; the others end up after them.
        for (size_t place = 0; place < listed.size(); ++place) {
            // Places before this one are already final, so taking out a later child never shifts
            // them. With children A B C D and the order D, B, the first step gives D A B C and the
            // second D B A C.
            XrTcCatalogItem* child = palette->RemoveChild(listed[place]);
            palette->InsertChild(child, static_cast<int>(place));
        }
        // Read back from the palette because the given order may leave children out.
        ReadItems();
        return Xr::eOk;
    });
}

Xr::ErrorStatus CXrTcUiCatalogView::GetItemImageData(int index, int kind, std::vector<unsigned char>& bytes,
                                                     XrTcImage* shown) const {
    bytes.clear();
    if (index < 0 || index >= GetItemCount()) return Xr::eInvalidIndex;
    return xrrx::guarded(Xr::eOutOfMemory, [&] {
        XrTcManager* manager = XrTcGetManager();
        // The id may outlive its item: one that is no longer found answers eNullObjectId.
        XrTcCatalogItem* item = manager ? manager->FindItem(order_[static_cast<size_t>(index)]) : nullptr;
        if (!item) return Xr::eNullObjectId;
        XrTcImage image;
        if (kind == kItemImage) {
            const XrTcImage* chosen = item->GetImageList()->ForSize(image_.cx, image_.cy);
            if (!chosen) return Xr::eKeyNotFound;
            image = *chosen;
        } else if (kind == kOverlayImage) {
            if (!item->GetOverlayImageInfo(image)) return Xr::eKeyNotFound;
        } else {
            return Xr::eInvalidInput;
        }
        // Set before the bytes are loaded, so the caller learns which image was chosen even when
        // loading fails.
        if (shown) *shown = image;
        return xrtcLoadImageData(image, bytes);
    });
}

void CXrTcUiCatalogView::Update(int flag) {
    ++updates_;
    lastUpdateFlag_ = flag;
    // Other flags are only recorded; the rows stay as they were.
    if (flag == 1) ReadItems();
}
