/*
 * Implements the palette tool's COM side: loading, properties, context menu, drag and drop,
 * clipboard and image. Methods that need the material go through the catalog item to its tool
 * data, while drop_data and Paste hand incoming data to material_tool_data::make_tools. Some
 * members carry state between calls: BuildContextMenu stores the command ids that
 * RunContextMenuCommand compares, and accept_drop stores the answer that DragOver repeats until
 * DragLeave clears it. Both menu commands end in ExecuteAsCommand, which tells them apart by
 * add_only_.
 */
#include "material_tool.h"

#include "common/scene_resources.h"
#include "common/string_ids.h"
#include "db/database/XrDbDatabase.h"
#include "db/dictionaries/XrDbDictionary.h"
#include "ed/XrApDocument.h"
#include "ed/XrEdUser.h"
#include "ed/xred_doc_window.h"
#include "materials/material_definitions.h"
#include "tools/working_database_scope.h"
#include "materials/material_scene_ui.h"
#include "material_tool_data.h"
#include "tc/XrTcManager.h"
#include "tools/tool_execute.h"

namespace {

// A command this code does not insert itself; BuildContextMenu greys it by its id in the menu it
// is given.
constexpr UINT kPaletteCommandGreyed = 37301;
constexpr UINT kMarkerAlloc = 0x2002;  // GMEM_MOVEABLE | GMEM_DDESHARE

// The wait cursor for as long as the scope lives.
class wait_cursor {
public:
    // SetCursor returns the cursor it replaces, which the destructor puts back. Copying is deleted
    // because each copy would restore it again.
    wait_cursor() : previous_(SetCursor(LoadCursorW(nullptr, IDC_WAIT))) {}
    ~wait_cursor() { SetCursor(previous_); }
    wait_cursor(const wait_cursor&) = delete;
    wait_cursor& operator=(const wait_cursor&) = delete;

private:
    HCURSOR previous_;
};

void focus_command_line_then_view() {
    if (HWND view = kvsw_veloDocWnd()) SetFocus(view);
}

}  // namespace

const com::qi_entry CMaterialTool::interface_map[] = {
    com::entry<CMaterialTool, IVeloTool2>(),
    com::chain<CMaterialTool, CMaterialTool>(tool_entries()),
};

// The format is registered by name, so other code that registers the same text gets the same id
// and can recognise the marker.
CMaterialTool::CMaterialTool() : marker_format_(RegisterClipboardFormatW(kMarkerFormat)) {}
CMaterialTool::~CMaterialTool() = default;

STDMETHODIMP CMaterialTool::GetToolFlags(int* flags) noexcept {
    return com::guard([&]() -> HRESULT {
        if (!flags) return E_POINTER;
        *flags = 1;
        return S_OK;
    });
}

STDMETHODIMP CMaterialTool::Load(IUnknown* toolData) noexcept {
    return com::guard([&]() -> HRESULT {
        com::com_ptr<IXMLDOMNode> node;
        if (!toolData || FAILED(toolData->QueryInterface(IID_IXMLDOMNode, node.put_void())) || !node)
            return E_INVALIDARG;
        // Tested before the base class is called, so the base never sees data with a refused
        // definition.
        if (!material_defs::definition_accepted(node.get())) return E_INVALIDARG;
        return CMaterialToolBase::Load(toolData);
    });
}

// The material lives in the definition: nothing of the property list is written.
STDMETHODIMP CMaterialTool::Save(IUnknown*) noexcept { return com::guard([&] { return S_OK; }); }

// Gets the item's id from the site and looks it up in the catalog manager. The type test has to
// come before the static_cast, which checks nothing itself. The pointer is borrowed: no caller
// here frees it. On failure `item` is null.
HRESULT CMaterialTool::catalog_tool(XrTcTool*& item) {
    item = nullptr;
    if (!site_) return E_FAIL;
    GUID id = GUID_NULL;
    if (HRESULT hr = site_->GetItemID(&id); FAILED(hr)) return hr;
    XrTcManager* manager = XrTcGetManager();
    XrTcCatalogItem* found = manager ? manager->FindItem(id) : nullptr;
    if (!found || found->GetItemType() != XrTcCatalogItem::kTool) return E_FAIL;
    item = static_cast<XrTcTool*>(found);
    return S_OK;
}

STDMETHODIMP CMaterialTool::EditProperties(INT_PTR, VARIANT_BOOL, VARIANT_BOOL* changed) noexcept {
    return com::guard([&]() -> HRESULT {
        XrTcTool* item = nullptr;
        if (FAILED(catalog_tool(item)) || !item) return E_FAIL;
        com::com_ptr<IXMLDOMNode> data;
        if (item->GetToolData(data.put()) != Xr::eOk || !data) return E_FAIL;
        // A tool without a name ends with a message instead of the dialog, before the focus moves.
        if (material_tool_data::material_name(data.get()).empty()) {
            material_defs::show_scene_message(strings::scene::kMaterialToolNoName);
            return E_FAIL;
        }
        focus_command_line_then_view();
        auto dialog = material_ui::find(material_ui::kPropertiesDialog);
        if (!dialog) return E_FAIL;
        // Only a result of 1 counts as accepted. *changed is written only after the dialog has
        // run, so the failure returns above leave it as the caller set it.
        const bool accepted = dialog(item, xredGetMainWindow()) == 1;
        if (changed) *changed = accepted ? VARIANT_TRUE : VARIANT_FALSE;
        return S_OK;
    });
}

STDMETHODIMP CMaterialTool::BuildContextMenu(int kind, HMENU menu, UINT firstId, UINT lastId, int,
                                             INT64* defaultId) noexcept {
    return com::guard([&]() -> HRESULT {
        // The menu texts are read from the scene resources, so these must be loaded before
        // anything is inserted.
        if (!scene_resources::handle() && !scene_resources::load()) return E_FAIL;
        add_only_ = false;
        if (!IsMenu(menu) || lastId < firstId) return E_INVALIDARG;
        // Only kind 0 gets the two commands, placed above the existing entries. With firstId 100,
        // apply becomes 100 and add becomes 101, and both are remembered for
        // RunContextMenuCommand.
        if (kind == 0) {
            const XrString apply = scene_resources::strings().loadString(strings::scene::kMaterialMenuApply);
            const XrString add = scene_resources::strings().loadString(strings::scene::kMaterialMenuAddToDrawing);
            InsertMenuW(menu, 0, MF_BYPOSITION | MF_STRING, firstId, apply.kwszPtr());
            InsertMenuW(menu, 1, MF_BYPOSITION | MF_STRING, firstId + 1, add.kwszPtr());
            InsertMenuW(menu, 2, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
            apply_id_ = firstId;
            add_only_id_ = firstId + 1;
            XrApDocManager* docs = xrDocManagerPtr();
            XrApDocument* doc = docs ? docs->curDocument() : nullptr;
            if (doc && !doc->isQuiescent()) EnableMenuItem(menu, kPaletteCommandGreyed, MF_BYCOMMAND | MF_GRAYED);
        }
        if (defaultId) *defaultId = -1;
        return S_OK;
    });
}

STDMETHODIMP CMaterialTool::RunContextMenuCommand(UINT commandId) noexcept {
    return com::guard([&]() -> HRESULT {
        execute_how_ = 0;  // a menu command is no release over the drawing
        if (commandId == apply_id_) {
            ExecuteAsCommand();
        } else if (commandId == add_only_id_) {
            // ExecuteAsCommand reads this flag and stops once the material is in the drawing,
            // before the assignment starts. It is cleared afterwards so that a later click on the
            // tool assigns again.
            add_only_ = true;
            ExecuteAsCommand();
            add_only_ = false;
        }
        return S_OK;
    });
}

// The answer is kept in accept_ because DragOver is given no data object it could ask.
HRESULT CMaterialTool::accept_drop(IDataObject* data, DWORD, POINT, DWORD* accept) {
    accept_ = material_tool_data::carries_library_data(data) ? 1 : 0;
    if (accept) *accept = accept_ != 0;
    return S_OK;
}

STDMETHODIMP CMaterialTool::DragOver(DWORD, DWORD, POINT, DWORD* effect) noexcept {
    return com::guard([&]() -> HRESULT {
        if (effect) *effect = accept_ != 0;
        return S_OK;
    });
}

STDMETHODIMP CMaterialTool::DragLeave() noexcept {
    return com::guard([&]() -> HRESULT {
        // Without this, a later DragOver could repeat the answer of a drag that has already left.
        accept_ = 0;
        return S_OK;
    });
}

// Returns S_OK whatever make_tools answers; *result alone tells whether a tool was made. Paste, by
// contrast, passes the HRESULT on.
HRESULT CMaterialTool::drop_data(IDataObject* data, DWORD, POINT, DWORD* result, REFGUID stockToolId,
                                 REFGUID paletteId, VARIANT* newItems) {
    wait_cursor waiting;
    bool made = false;
    material_tool_data::make_tools(data, stockToolId, paletteId, newItems, made);
    if (result) *result = made ? 1 : 0;
    return S_OK;
}

// Puts a four-byte block holding 1 on the data object under the marker format; Copy and
// BeginDragData both rely on it.
bool CMaterialTool::put_marker(IDataObject* data) noexcept {
    if (!data) return false;
    HGLOBAL block = GlobalAlloc(kMarkerAlloc, sizeof(INT32));
    if (!block) return false;
    // The block is moveable, so the handle is no pointer and must be locked before the value is
    // written. If locking fails the block is freed here, since no later line would do it.
    if (auto* value = static_cast<INT32*>(GlobalLock(block))) {
        *value = 1;
        GlobalUnlock(block);
    } else {
        GlobalFree(block);
        return false;
    }
    FORMATETC format{static_cast<CLIPFORMAT>(marker_format_), nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM medium{};
    medium.tymed = TYMED_HGLOBAL;
    medium.hGlobal = block;
    // Without the release flag the block stays ours, whatever the data object answers.
    const HRESULT hr = data->SetData(&format, &medium, FALSE);
    GlobalFree(block);
    return SUCCEEDED(hr);
}

STDMETHODIMP CMaterialTool::Copy(int, IDataObject* data) noexcept {
    return com::guard([&] { return put_marker(data) ? S_OK : E_FAIL; });
}
STDMETHODIMP CMaterialTool::BeginDragData(int, IDataObject* data) noexcept {
    return com::guard([&] { return put_marker(data) ? S_OK : E_FAIL; });
}

STDMETHODIMP CMaterialTool::Paste(REFGUID stockToolId, REFGUID paletteId, IDataObject* data,
                                  VARIANT* newItems) noexcept {
    return com::guard([&]() -> HRESULT {
        // Other data is answered with E_NOTIMPL before the wait cursor appears.
        if (!material_tool_data::carries_library_data(data)) return E_NOTIMPL;
        wait_cursor waiting;
        bool made = false;
        // `made` is not passed on, and make_tools also returns S_OK when it stops early, so S_OK
        // alone does not prove that a tool was added.
        return material_tool_data::make_tools(data, stockToolId, paletteId, newItems, made);
    });
}

STDMETHODIMP CMaterialTool::CanPaste(IDataObject* data, VARIANT_BOOL* canPaste) noexcept {
    return com::guard([&]() -> HRESULT {
        if (!canPaste) return E_POINTER;
        *canPaste = material_tool_data::carries_library_data(data) ? VARIANT_TRUE : VARIANT_FALSE;
        return S_OK;
    });
}

STDMETHODIMP CMaterialTool::MapPropertyToCategory(DISPID, PROPCAT* category) noexcept {
    return com::guard([&] { return category ? S_OK : E_POINTER; });
}

STDMETHODIMP CMaterialTool::GetCategoryName(PROPCAT, LCID, BSTR* name) noexcept {
    return com::guard([&] { return name ? S_OK : E_POINTER; });
}

// Rebuilds the material in a temporary database and renders the tool's image from there, so the
// material is not added to the user's drawing.
STDMETHODIMP CMaterialTool::RegenerateImage() noexcept {
    return com::guard([&]() -> HRESULT {
        XrTcCatalogItem* item = nullptr;
        if (!site_ || FAILED(site_->GetCatalogItem(&item)) || !item || item->GetItemType() != XrTcCatalogItem::kTool)
            return E_FAIL;
        auto* tool = static_cast<XrTcTool*>(item);
        com::com_ptr<IXMLDOMNode> data;
        if (tool->GetToolData(data.put()) != Xr::eOk || !data) return E_FAIL;
        auto scratch = std::make_unique<XrDbDatabase>();
        // Declared after `scratch`, so it is destroyed first, while the database still exists.
        // Swapping the two lines would reverse that.
        working_database_scope working(scratch.get());
        const std::wstring name = material_tool_data::material_name(data.get());
        // From here on, a missing name or a material that cannot be created ends with S_OK and
        // leaves the image list alone.
        if (name.empty()) return S_OK;
        XrDbObjectId id;
        com::com_ptr<IXMLDOMNode> element = material_defs::definition_of(data.get());
        if (!material_defs::create_material_from_definition(scratch.get(), element.get(), name.c_str(), &id))
            return S_OK;
        std::wstring created = name;
        {
            // The image is asked for by name, so the name under which the dictionary really holds
            // the material is read back; the tool's own name is the starting value. The block
            // closes the dictionary before the image function runs.
            XrDbObjectPointer<XrDbDictionary> dict(scratch->materialDictionaryId(), XrDb::kForRead);
            if (dict) dict->nameAt(id, created);
        }
        if (auto image = material_ui::find(material_ui::kGenerateImage)) image(created.c_str(), 3, tool->GetImageList());
        return S_OK;
    });
}
