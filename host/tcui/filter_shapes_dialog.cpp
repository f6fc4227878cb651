/*
 * Asks the user which tools of a package to show and returns the ticked ones in package order.
 * shapes_of gathers the tool children with their starting ticks, describe turns them into the text
 * shown, and the answers are matched to the shapes by position, so the vector must keep its order
 * from question to result.
 */
#include "XrTcUiFilterShapesDialog.h"

#include <algorithm>
#include <string>

#include "ed/XrEdUser.h"
#include "rx/xr_guarded.h"
#include "tc/XrTcCatalogItem.h"

namespace {

struct Shape {
    XrTcCatalogItem* item;
    bool checked;
};

// Compares ids, not pointers, so another item object with the same id counts as selected; null
// entries are skipped.
bool picked(const std::vector<XrTcCatalogItem*>& selected, const XrTcCatalogItem* shape) {
    return std::any_of(selected.begin(), selected.end(),
                       [&](const XrTcCatalogItem* s) { return s && IsEqualGUID(s->GetID(), shape->GetID()); });
}

std::vector<Shape> shapes_of(XrTcCatalogItem* package, const std::vector<XrTcCatalogItem*>& selected) {
    std::vector<Shape> shapes;
    for (int i = 0; i < package->ChildCount(); ++i) {
        XrTcCatalogItem* child = package->ChildAt(i);
        if (child->GetItemType() == XrTcCatalogItem::kTool) shapes.push_back({child, picked(selected, child)});
    }
    return shapes;
}

// Shapes A (ticked) and B (not ticked), with B current, give "A=1 B=0 current=B". A current id
// that matches no shape leaves the last name empty.
std::wstring describe(const std::vector<Shape>& shapes, const GUID& current) {
    std::wstring text, currentName;
    for (const Shape& s : shapes) {
        text += s.item->GetName() + (s.checked ? L"=1 " : L"=0 ");
        if (IsEqualGUID(s.item->GetID(), current)) currentName = s.item->GetName();
    }
    return text + L"current=" + currentName;
}

}  // namespace

int XrTcUiFilterShapesDialog(XrTcCatalogItem* package, const std::vector<XrTcCatalogItem*>& selected,
                             const GUID& currentShape, HWND parent, std::vector<XrTcCatalogItem*>& chosen) {
    // Emptied before any early return, so a cancelled dialog never leaves an earlier choice
    // behind.
    chosen.clear();
    if (!package) return IDCANCEL;
    return xrrx::guarded(int(IDCANCEL), [&] {
        std::vector<Shape> shapes = shapes_of(package, selected);
        XrEdShown shown;
        shown.kind = L"dialog";
        shown.name = L"XrTcUiFilterShapesDialog";
        shown.title = L"Filter Shapes";
        shown.text = describe(shapes, currentShape);
        shown.hasOwner = parent != nullptr;
        std::vector<std::wstring> entered;
        if (xruser::askValues(std::move(shown), entered) != IDOK) return int(IDCANCEL);
        // Surplus answers are ignored, and a missing answer or one other than "1" or "0" keeps the
        // starting tick.
        for (size_t i = 0; i < shapes.size() && i < entered.size(); ++i) {
            if (entered[i] == L"1") shapes[i].checked = true;
            if (entered[i] == L"0") shapes[i].checked = false;
        }
        for (const Shape& s : shapes)
            if (s.checked) chosen.push_back(s.item);
        return int(IDOK);
    });
}
