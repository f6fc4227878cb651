/*
 * Keeps catalog items as a tree in which a parent owns its children through raw pointers and the
 * child points back through parent_. InsertChild sets both links and RemoveChild clears both, so
 * an item has at most one owner. Searches and index access hand out pointers that the tree still
 * owns.
 */
#include "XrTcCatalogItem.h"

#include <algorithm>

XrTcCatalogItem::~XrTcCatalogItem() {
    for (XrTcCatalogItem* child : children_) delete child;
}

int XrTcCatalogItem::GetItemType() const { return type_; }

Xr::ErrorStatus XrTcCatalogItem::AddChild(XrTcCatalogItem* child) { return InsertChild(child, ChildCount()); }

Xr::ErrorStatus XrTcCatalogItem::InsertChild(XrTcCatalogItem* child, int index) {
    if (!child || child->parent_) return Xr::eInvalidInput;
    // An item placed below itself would own itself.
    for (const XrTcCatalogItem* up = this; up; up = up->parent_)
        if (up == child) return Xr::eInvalidInput;
    // An index equal to ChildCount() is valid and appends, which is how AddChild works.
    if (index < 0 || index > ChildCount()) return Xr::eInvalidIndex;
    children_.insert(children_.begin() + index, child);
    child->parent_ = this;
    return Xr::eOk;
}

// The caller owns the returned item and must delete it or insert it elsewhere.
XrTcCatalogItem* XrTcCatalogItem::RemoveChild(XrTcCatalogItem* child) {
    auto at = std::find(children_.begin(), children_.end(), child);
    if (at == children_.end()) return nullptr;
    children_.erase(at);
    child->parent_ = nullptr;
    return child;
}

// Direct children are compared before deeper levels, so a direct match wins over one inside an
// earlier sibling.
XrTcCatalogItem* XrTcCatalogItem::FindChild(const GUID& id, int recursive) const {
    for (XrTcCatalogItem* child : children_)
        if (IsEqualGUID(child->id_, id)) return child;
    if (recursive)
        for (XrTcCatalogItem* child : children_)
            if (XrTcCatalogItem* found = child->FindChild(id, recursive)) return found;
    return nullptr;
}

Xr::ErrorStatus XrTcCatalogItem::GetName(wchar_t* buffer, int capacity) const {
    if (!buffer || capacity <= 0) return Xr::eInvalidInput;
    // One place is kept for the terminator: capacity 4 turns "Brush" into "Bru".
    size_t n = std::min(name_.size(), static_cast<size_t>(capacity - 1));
    std::copy_n(name_.data(), n, buffer);
    buffer[n] = L'\0';
    return Xr::eOk;
}

XrTcCatalogItem* XrTcCatalogItem::ChildAt(int index) const {
    return index >= 0 && index < ChildCount() ? children_[static_cast<size_t>(index)] : nullptr;
}

bool XrTcCatalogItem::GetOverlayImageInfo(XrTcImage& image) const {
    if (hasOverlay_) image = overlay_;
    return hasOverlay_;
}
