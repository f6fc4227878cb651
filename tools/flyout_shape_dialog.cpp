/*
 * Lets the user edit a tool's shape selection, with the tool site as both source and destination.
 * The site's ID texts are resolved to items of its shape package, the dialog turns those into a
 * chosen list, and the IDs of that list go back as a new string array. Nothing is written to the
 * site before the last step, so a cancel or an earlier failure leaves its selection alone.
 */
#include "flyout_shape_dialog.h"

#include <oleauto.h>

#include <string>
#include <vector>

#include "com/com_ptr.h"
#include "com/hresult.h"
#include "com/owners.h"
#include "shape_ids.h"
#include "tc/XrTcManager.h"
#include "tc/XrTcToolInterfaces.h"
#include "tcui/XrTcUiFilterShapesDialog.h"

namespace {

// The type must match exactly, so an array passed by reference (VT_BYREF) is refused as well. The
// pointer is tested before its dimensions are read.
bool is_string_vector(const VARIANT& v) {
    return V_VT(&v) == (VT_ARRAY | VT_BSTR) && V_ARRAY(&v) && SafeArrayGetDim(V_ARRAY(&v)) == 1;
}

// The package's tool items named by the selection's texts; texts that are no ID are skipped.
std::vector<XrTcCatalogItem*> selected_shapes(XrTcCatalogItem& package, SAFEARRAY* texts) {
    // The bounds come from the array, which need not start at 0. An empty one has its upper bound
    // one below its lower, so the loop does not run.
    LONG lower = 0, upper = -1;
    com::throw_if_failed(SafeArrayGetLBound(texts, 1, &lower));
    com::throw_if_failed(SafeArrayGetUBound(texts, 1, &upper));
    std::vector<XrTcCatalogItem*> items;
    for (LONG i = lower; i <= upper; ++i) {
        com::unique_bstr text;
        com::throw_if_failed(SafeArrayGetElement(texts, &i, text.put()));
        GUID id;
        if (!shape_id_from_text(text.get(), id)) continue;
        XrTcCatalogItem* item = package.FindChild(id, 1);
        // An ID the package lacks, or one of an item that is no tool, drops out silently.
        if (item && item->GetItemType() == XrTcCatalogItem::kTool) items.push_back(item);
    }
    return items;
}

// The registry text of an ID without its braces.
std::wstring bare_id_text(const GUID& id) {
    wchar_t text[40] = {};
    // A GUID text has 38 characters with its braces, which fits in 40 with the terminator; 36
    // remain after the cut.
    if (!StringFromGUID2(id, text, 40)) throw com::hr_error(E_UNEXPECTED);
    std::wstring braced(text);
    return braced.substr(1, braced.size() - 2);
}

HRESULT run(IUnknown* site_unknown) {
    com::com_ptr<IVeloToolSite> site = com::com_ptr<IUnknown>(site_unknown).try_query<IVeloToolSite>();
    if (!site) return E_FAIL;
    XrTcManager* manager = XrTcGetManager();
    if (!manager) return E_FAIL;

    GUID packageId = GUID_NULL, currentShape = GUID_NULL;
    if (FAILED(site->GetShapePackageID(&packageId))) return E_FAIL;
    com::unique_variant selection;
    if (FAILED(site->GetSelectedShapes(selection.get()))) return E_FAIL;
    if (!is_string_vector(*selection.get())) return E_INVALIDARG;
    // A missing current shape is no error: the dialog then gets the null ID.
    if (FAILED(site->GetCurrentShapeID(&currentShape))) currentShape = GUID_NULL;

    XrTcCatalog* shapes = manager->GetShapeCatalog();
    XrTcCatalogItem* package = shapes ? shapes->FindChild(packageId, 1) : nullptr;
    if (!package) return E_FAIL;
    std::vector<XrTcCatalogItem*> selected = selected_shapes(*package, V_ARRAY(selection.get()));

    std::vector<XrTcCatalogItem*> chosen;
    if (XrTcUiFilterShapesDialog(package, selected, currentShape, nullptr, chosen) != IDOK) return E_FAIL;

    // Choosing nothing gives an array of no elements, which is still written back and empties the
    // selection.
    com::unique_safearray ids(SafeArrayCreateVector(VT_BSTR, 0, static_cast<ULONG>(chosen.size())));
    if (!ids) return E_OUTOFMEMORY;
    for (size_t i = 0; i < chosen.size(); ++i) {
        com::unique_bstr text = com::make_bstr(bare_id_text(chosen[i]->GetID()));
        LONG at = static_cast<LONG>(i);
        com::throw_if_failed(SafeArrayPutElement(ids.get(), &at, text.get()));  // copies the text
    }
    com::unique_variant written;
    V_VT(written.get()) = VT_ARRAY | VT_BSTR;
    // The variant takes the array over; without the release both owners would destroy it.
    V_ARRAY(written.get()) = ids.release();
    return site->SetSelectedShapes(written.get());
}

}  // namespace

HRESULT run_flyout_shape_dialog(IUnknown* site) noexcept {
    return com::guard([&] { return run(site); });
}
