/*
 * Creates the COM object behind a tool item and makes the calls on it that a palette would make.
 * open() must succeed first: it sets the item ID, the site and the tool pointer that the other
 * calls rely on. The item itself is looked up by ID for each use, so no pointer to it is kept
 * between calls. Steps that fail go through fail(), which stores the text for failure(), and
 * completed calls end in ok(), which clears it.
 */
#include "tool_player.h"

#include <msxml2.h>
#include <oleidl.h>

#include <cwchar>

#include "tcui/XrTcUiPaletteSet.h"
#include "tool_site.h"

namespace xrtcplayer {

std::wstring hresult_text(HRESULT hr) {
    // Holds the 10 characters of the code and the terminator.
    wchar_t code[16];
    swprintf(code, 16, L"0x%08lX", static_cast<unsigned long>(hr));
    std::wstring text = code;
    wchar_t* message = nullptr;
    // With ALLOCATE_BUFFER the system allocates the text and writes its address through the cast
    // argument, so it must be freed with LocalFree. IGNORE_INSERTS is needed because no arguments
    // are passed for placeholders in a message.
    const DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                   nullptr, static_cast<DWORD>(hr), 0, reinterpret_cast<wchar_t*>(&message), 0, nullptr);
    if (n && message) {
        std::wstring m(message, n);
        while (!m.empty() && (m.back() == L'\n' || m.back() == L'\r' || m.back() == L' ' || m.back() == L'.')) m.pop_back();
        if (!m.empty()) text += L" (" + m + L")";
    }
    if (message) LocalFree(message);
    return text;
}

std::wstring guid_text(const GUID& id) {
    // The braced text of a GUID takes 38 characters and a terminator.
    wchar_t text[40] = {};
    StringFromGUID2(id, text, 40);
    return text;
}

// Hands `hr` back so that a caller can record and return in one statement. E_UNEXPECTED with "no
// tool is open" starts "no tool is open: 0x8000FFFF".
HRESULT tool_player::fail(HRESULT hr, const std::wstring& what) {
    failure_ = what + L": " + hresult_text(hr);
    return hr;
}

// The type check makes the cast valid: the ID could also belong to a catalog, a palette or a stock
// tool.
XrTcTool* tool_player::item() const {
    XrTcManager* manager = XrTcGetManager();
    XrTcCatalogItem* found = manager ? manager->FindItem(itemId_) : nullptr;
    return found && found->GetItemType() == XrTcCatalogItem::kTool ? static_cast<XrTcTool*>(found) : nullptr;
}

// The tool references go first, while the site is still attached. The detach afterwards covers a
// tool object that others keep alive. Without an open tool, detach_tool_site gets null.
void tool_player::close() {
    dispatch_.reset();
    tool_.reset();
    detach_tool_site(site_.get());
    site_.reset();
}

HRESULT tool_player::open(const GUID& itemId) {
    close();
    // Set before item() and load(), which both find the item through it.
    itemId_ = itemId;
    XrTcTool* tool = item();
    if (!tool) return fail(E_INVALIDARG, L"no tool item " + guid_text(itemId) + L" is loaded");
    XrTcManager* manager = XrTcGetManager();
    XrTcCatalogItem* stock = manager->FindStockTool(tool->GetStockToolID());
    if (!stock || stock->GetItemType() != XrTcCatalogItem::kStockTool)
        return fail(E_FAIL, L"the item's stock tool " + guid_text(tool->GetStockToolID()) + L" is not loaded");
    const CLSID clsid = static_cast<XrTcStockTool*>(stock)->GetComClassID();

    hostcom::ref<IUnknown> object;
    HRESULT hr = CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, object.put_void());
    if (FAILED(hr)) return fail(hr, L"the tool class " + guid_text(clsid) + L" could not be created");
    auto first = object.query<IVeloTool>();
    if (!first) return fail(E_NOINTERFACE, L"the tool class " + guid_text(clsid) + L" answers no IVeloTool");
    hostcom::ref<IVeloToolSite> site = make_tool_site(itemId);
    if (!site) return fail(E_OUTOFMEMORY, L"no tool site");
    // Whatever fails from here leaves the site detached: the object may already hold it.
    struct detach_on_failure {
        hostcom::ref<IVeloToolSite>& site;
        // `guard` is declared after `site`, so it runs while the site reference still exists. It
        // holds a reference to the variable, not a copy, and therefore sees that the move at the
        // end of open() emptied it.
        ~detach_on_failure() { detach_tool_site(site.get()); }
    } guard{site};

    // The stock object gets its site before CreateTool is called on it.
    hr = first->SetToolSite(site.get());
    if (FAILED(hr)) return fail(hr, L"the tool refused its site");
    auto stockTool = object.query<IVeloStockTool>();
    if (!stockTool) return fail(E_NOINTERFACE, L"the tool class " + guid_text(clsid) + L" answers no IVeloStockTool");
    hostcom::ref<IUnknown> made;
    hr = stockTool->CreateTool(made.put());
    if (FAILED(hr)) return fail(hr, L"the stock tool made no tool");
    auto tool_object = made.query<IVeloTool>();
    if (!tool_object) return fail(E_NOINTERFACE, L"the stock tool made no IVeloTool");
    // CreateTool may answer the same object, which already has the site; only a different one
    // needs it set.
    if (tool_object.get() != first.get()) {
        hr = tool_object->SetToolSite(site.get());
        if (FAILED(hr)) return fail(hr, L"the tool refused its site");
    }
    // load() works on tool_, so the member is set before it is known whether the data loads, and
    // reset if it does not.
    tool_ = std::move(tool_object);
    dispatch_ = tool_.query<IDispatch>();
    hr = load();
    if (FAILED(hr)) {
        dispatch_.reset();
        tool_.reset();
        return hr;
    }
    site_ = std::move(site);  // kept attached: the guard now holds nothing
    return ok();
}

// Answers S_OK without clearing failure_; load() and save() do that once the tool's own call has
// succeeded.
HRESULT tool_player::tool_data(hostcom::ref<IUnknown>& data) {
    XrTcTool* tool = item();
    if (!tool) return fail(E_FAIL, L"the tool item " + guid_text(itemId_) + L" is no longer loaded");
    hostcom::ref<IXMLDOMNode> node;
    if (tool->GetToolData(node.put()) != Xr::eOk || !node) return fail(E_FAIL, L"the item has no tool data");
    data = node.query<IUnknown>();
    return S_OK;
}

HRESULT tool_player::load() {
    if (!tool_) return fail(E_UNEXPECTED, L"no tool is open");
    hostcom::ref<IUnknown> data;
    HRESULT hr = tool_data(data);
    if (FAILED(hr)) return hr;
    hr = tool_->Load(data.get());
    return FAILED(hr) ? fail(hr, L"the tool did not load its tool data") : ok();
}

// The tool writes into the node it is handed; nothing is set back on the item afterwards.
HRESULT tool_player::save() {
    if (!tool_) return fail(E_UNEXPECTED, L"no tool is open");
    hostcom::ref<IUnknown> data;
    HRESULT hr = tool_data(data);
    if (FAILED(hr)) return hr;
    hr = tool_->Save(data.get());
    return FAILED(hr) ? fail(hr, L"the tool did not save into its tool data") : ok();
}

HRESULT tool_player::property_objects(std::vector<hostcom::ref<IUnknown>>& objects) {
    objects.clear();
    if (!tool_) return fail(E_UNEXPECTED, L"no tool is open");
    VARIANT first, second;
    VariantInit(&first);
    VariantInit(&second);
    HRESULT hr = tool_->GetPropertyObjects(&first, &second);
    if (SUCCEEDED(hr)) {
        // Only an array of VARIANTs is read; another type leaves `sa` null and ends in
        // E_UNEXPECTED.
        SAFEARRAY* sa = V_VT(&first) == (VT_ARRAY | VT_VARIANT) ? V_ARRAY(&first) : nullptr;
        LONG lower = 0, upper = -1;
        if (sa && SafeArrayGetDim(sa) == 1 && SUCCEEDED(SafeArrayGetLBound(sa, 1, &lower)) &&
            SUCCEEDED(SafeArrayGetUBound(sa, 1, &upper))) {
            // The lower bound comes from the array and need not be 0. An empty array has an upper
            // bound one below it, so the loop does not run and the call succeeds with no objects.
            for (LONG i = lower; i <= upper; ++i) {
                VARIANT element;
                VariantInit(&element);
                // SafeArrayGetElement makes a copy with its own reference, which VariantClear
                // gives up below. Reading a VT_DISPATCH element through V_UNKNOWN works because
                // IDispatch derives from IUnknown and both share one slot of the union.
                if (SUCCEEDED(SafeArrayGetElement(sa, &i, &element)) &&
                    (V_VT(&element) == VT_UNKNOWN || V_VT(&element) == VT_DISPATCH) && V_UNKNOWN(&element))
                    objects.emplace_back(V_UNKNOWN(&element));
                VariantClear(&element);
            }
        } else {
            hr = E_UNEXPECTED;
        }
    }
    VariantClear(&first);
    VariantClear(&second);
    if (FAILED(hr)) return fail(hr, L"the tool gave no property objects");
    return ok();
}

HRESULT tool_player::click() {
    if (!tool_) return fail(E_UNEXPECTED, L"no tool is open");
    HRESULT hr = tool_->Execute(0, 0, 0);
    return FAILED(hr) ? fail(hr, L"the tool's click failed") : ok();
}

HRESULT tool_player::release_in_drawing(POINT pixel) {
    if (!tool_) return fail(E_UNEXPECTED, L"no tool is open");
    // Queried before BeginDrag, so a tool that cannot be dragged sees no drag start.
    hostcom::ref<IVeloToolDragSource> source = tool_.query<IVeloToolDragSource>();
    if (!source) return fail(E_NOINTERFACE, L"the tool cannot be dragged");
    tool_->BeginDrag();
    HRESULT hr = source->ReleasedInDrawing(0, DROPEFFECT_COPY, pixel);
    std::wstring why;
    if (hr == E_NOTIMPL) {
        // A release executes as 1 with the pixel packed: x low, y high, each a signed 16-bit value.
        const DWORD packed =
            MAKELONG(static_cast<WORD>(static_cast<short>(pixel.x)), static_cast<WORD>(static_cast<short>(pixel.y)));
        // For the pixel (-5, 300) the low word is 0xFFFB and the high word 0x012C, so `packed` is
        // 0x012CFFFB.
        hr = tool_->Execute(1, 0, static_cast<int>(packed));
        if (FAILED(hr)) why = L"the tool's execution after the release failed";
    } else if (FAILED(hr)) {
        why = L"the tool refused the release in the drawing";
    }
    // Reached after a failed release or execution too, so each BeginDrag gets its EndDrag. The
    // result returned is still that of the release or the execution.
    tool_->EndDrag();
    return FAILED(hr) ? fail(hr, why) : ok();
}

HRESULT tool_player::drop_target(hostcom::ref<IVeloToolDropTarget>& target) {
    if (!tool_) return fail(E_UNEXPECTED, L"no tool is open");
    target = tool_.query<IVeloToolDropTarget>();
    return target ? S_OK : fail(E_NOINTERFACE, L"the tool takes no drops");
}

HRESULT tool_player::drag_over(const GUID& paletteId, POINT point, DWORD* effect) {
    if (!effect) return fail(E_POINTER, L"no effect to write");
    *effect = 0;
    hostcom::ref<IVeloToolDropTarget> target;
    HRESULT hr = drop_target(target);
    if (FAILED(hr)) return hr;
    CKvUiPaletteSet* window = XrTcUiGetToolPaletteWindow();
    // The palette is made active before the tool sees the point; without a window or such a
    // palette the tool is not called.
    if (!window || !window->ActivatePalette(paletteId))
        return fail(E_INVALIDARG, L"no palette " + guid_text(paletteId) + L" to drag over");
    hr = target->DragOver(0, DROPEFFECT_COPY, point, effect);
    return FAILED(hr) ? fail(hr, L"the tool refused the drag") : ok();
}

HRESULT tool_player::drag_leave() {
    hostcom::ref<IVeloToolDropTarget> target;
    HRESULT hr = drop_target(target);
    if (FAILED(hr)) return hr;
    hr = target->DragLeave();
    return FAILED(hr) ? fail(hr, L"the tool refused the leave") : ok();
}

// `effect` is required and is zeroed before the first step that can fail, so a caller never reads
// an old value after a failure.
HRESULT tool_player::drop(IDataObject* data, const GUID& paletteId, POINT point, DWORD* effect, VARIANT* newItems) {
    if (!effect) return fail(E_POINTER, L"no effect to write");
    *effect = 0;
    hostcom::ref<IVeloToolDropTarget> target;
    HRESULT hr = drop_target(target);
    if (FAILED(hr)) return hr;
    XrTcTool* tool = item();
    if (!tool) return fail(E_FAIL, L"the tool item " + guid_text(itemId_) + L" is no longer loaded");
    const GUID stockId = tool->GetStockToolID();
    hr = target->Drop(data, 0, point, effect, stockId, paletteId, newItems);
    return FAILED(hr) ? fail(hr, L"the tool refused the drop") : ok();
}

HRESULT tool_player::drag_drop(IDataObject* data, const GUID& paletteId, POINT point, DWORD* effect,
                               VARIANT* newItems) {
    if (!effect) return fail(E_POINTER, L"no effect to write");
    *effect = 0;
    hostcom::ref<IVeloToolDropTarget> target;
    HRESULT hr = drop_target(target);
    if (FAILED(hr)) return hr;
    DWORD accept = 0;
    // The answer goes into `accept`, not `effect`, so a refused drag leaves `effect` at 0.
    hr = target->DragEnter(data, 0, point, &accept);
    if (FAILED(hr)) return fail(hr, L"the tool's accept check failed");
    if (!accept) {
        target->DragLeave();
        failure_ = L"the tool does not accept the dragged data";
        // S_FALSE passes SUCCEEDED, so a caller must compare with S_OK to know that the drop took
        // place.
        return S_FALSE;
    }
    hr = drag_over(paletteId, point, effect);
    if (FAILED(hr)) return hr;
    // drop() zeroes `effect` again, so the value left at the end comes from the drop and not from
    // the drag over the palette.
    return drop(data, paletteId, point, effect, newItems);
}

}  // namespace xrtcplayer
