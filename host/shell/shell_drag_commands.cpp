// Shell commands for data dragged from the drawing onto a palette, and for the images palette
// items show.
#include <cwchar>
#include <memory>
#include <vector>

#include "db/database/XrDbDatabase.h"
#include "ed/XrApDocument.h"
#include "ed/xred_drag_data.h"
#include "answer_text.h"
#include "point_text.h"
#include "shell_session.h"
#include "tc/XrTcImageData.h"
#include "tc/XrTcManager.h"
#include "tcui/XrTcUiPaletteSet.h"
#include "tool_items.h"

namespace shell {
namespace {

// The module whose resources tpimage and toolimage read; their RESOURCE word is a name within it.
constexpr wchar_t kImageModule[] = L"XrTpCatalogRes.dll";

// "32x32 PNG, 124 bytes", or why there is no image.
std::wstring image_text(Xr::ErrorStatus status, const std::vector<unsigned char>& bytes) {
    // On an error the bytes are not looked at, only the status is told.
    if (status != Xr::eOk) return L"not loaded (status " + std::to_wstring(status) + L")";
    SIZE size{};
    // Data that loaded but has no readable PNG header is reported as "no PNG" with its length,
    // which sets it apart from a failed load.
    std::wstring text = xrtcPngSize(bytes.data(), bytes.size(), size)
                            ? std::to_wstring(size.cx) + L"x" + std::to_wstring(size.cy) + L" PNG"
                            : std::wstring(L"no PNG");
    return text + L", " + std::to_wstring(bytes.size()) + L" bytes";
}

// Plays data from the drawing dropped on the palette through the tool of `player`.
bool drop_on_palette(std::wostream& out, xrtcplayer::tool_player& player, XrTcCatalogItem& palette,
                     const std::wstring& paletteName, POINT point, IDataObject* data, std::wstring& why, HRESULT& hr) {
    // The count before the drop is subtracted from the count after it: 3 items before and 4 after
    // are reported as 1 new item.
    const int before = palette.ChildCount();
    DWORD effect = 0;
    hr = player.drag_drop(data, palette.GetID(), point, &effect, nullptr);
    // S_FALSE is a success code, so FAILED alone would miss a drop the tool declined. Both cases
    // fill why and return false; the caller tells them apart by testing hr.
    if (FAILED(hr) || hr == S_FALSE) return why = player.failure(), false;
    out << L"  dropped on \"" << paletteName << L"\" at " << point.x << L"," << point.y << L": effect " << effect << L", "
        << palette.ChildCount() - before << L" new item(s)\n";
    return true;
}

// The selected objects in a drawing of their own, as the host writes what it drags: a copy of
// each selected entity in its model space, with the drawing's layers. The drawing itself is left
// as it is, its name too.
Xr::ErrorStatus write_selection(XrDbDatabase& source, const std::vector<XrDbObjectId>& selected,
                                const std::wstring& path) {
    // A temporary drawing that lives only for this call; what remains of it is the saved file.
    XrDbDatabase dragged;
    // The layers come before the entities, so the layers that the copies refer to by name exist
    // when they are appended. Those the new drawing already has are skipped.
    for (const std::wstring& layer : source.layerNames())
        if (!dragged.hasLayer(layer.c_str()))
            if (Xr::ErrorStatus es = dragged.addLayer(layer.c_str()); es != Xr::eOk) return es;
    {
        // The block closes the model space before the drawing is saved.
        XrDbObjectPointer<XrDbBlockTableRecord> space(dragged.modelSpaceId(), XrDb::kForWrite);
        if (!space) return space.openStatus();
        for (const XrDbObjectId& id : selected) {
            XrDbObjectPointer<XrDbEntity> entity(id, XrDb::kForRead);
            if (!entity) return entity.openStatus();
            // An entity belongs to one drawing, so a copy is appended and the selected one is only
            // read. The pointer deletes the copy if the append fails.
            std::unique_ptr<XrDbEntity> copy(entity->clone());
            if (!copy) return Xr::eOutOfMemory;
            XrDbObjectId added;
            if (Xr::ErrorStatus es = space->appendXrDbEntity(added, copy.get()); es != Xr::eOk) return es;
            // After the append the drawing owns the copy; release keeps the pointer from deleting
            // it, and close ends its open state.
            copy.release()->close();
        }
    }
    return dragged.saveAs(path.c_str());
}

}  // namespace

// Removes the file that dragselection made. The path is empty when no such file was created, and
// then nothing is deleted.
session::~session() {
    if (!dragFile_.empty()) DeleteFileW(dragFile_.c_str());
}

bool session::cmd_dragdrop(const std::vector<std::wstring>& args) {
    xrtcplayer::tool_player* player = tool(args[1]);
    if (!player) return false;
    const std::wstring paletteName = unquoted(args[2]);
    XrTcCatalogItem* palette = xrtcplayer::find_palette(paletteName);
    if (!palette) return out_ << L"  no palette named \"" << paletteName << L"\"\n", false;
    POINT point{};
    if (!parse_pixel(args[3], point)) return out_ << L"  not a pixel point X,Y: " << args[3] << L"\n", false;
    const std::wstring path = unquoted(args[4]);
    hostcom::ref<IDataObject> data;
    HRESULT hr = xredCreateDragData(path.c_str(), data.put());
    if (FAILED(hr)) return tool_failed(hr, L"no drag data for \"" + path + L"\"");
    std::wstring why;
    if (drop_on_palette(out_, *player, *palette, paletteName, point, data.get(), why, hr)) return true;
    if (FAILED(hr)) return tool_failed(hr, why);
    return out_ << L"  refused: " << why << L"\n", false;
}

// As the host drags selected objects: their drawing is written to a file of its own (one for the
// session), whose path the drag data carries.
bool session::cmd_dragselection(const std::vector<std::wstring>& args) {
    xrtcplayer::tool_player* player = tool(args[1]);
    if (!player) return false;
    const std::wstring paletteName = unquoted(args[2]);
    XrTcCatalogItem* palette = xrtcplayer::find_palette(paletteName);
    if (!palette) return out_ << L"  no palette named \"" << paletteName << L"\"\n", false;
    POINT point{};
    if (!parse_pixel(args[3], point)) return out_ << L"  not a pixel point X,Y: " << args[3] << L"\n", false;
    XrApDocument* doc = xrCurDoc();
    if (!doc) return out_ << L"  no drawing (use: drawing)\n", false;
    std::vector<XrDbObjectId> selected;
    if (xredGetCurrentSelectionSet(selected) != Xr::eOk || selected.empty())
        return out_ << L"  nothing is selected (use: select)\n", false;
    if (dragFile_.empty()) {
        wchar_t folder[MAX_PATH] = {}, file[MAX_PATH] = {};
        if (!GetTempPathW(MAX_PATH, folder) || !GetTempFileNameW(folder, L"xrd", 0, file))
            return out_ << L"  no file for the dragged objects\n", false;
        dragFile_ = file;
    }
    const Xr::ErrorStatus es = write_selection(*doc->database(), selected, dragFile_);
    if (es != Xr::eOk) return out_ << L"  the dragged objects were not written: status " << es << L"\n", false;
    hostcom::ref<IDataObject> data;
    HRESULT hr = xredCreateDragData(dragFile_.c_str(), data.put());
    if (FAILED(hr)) return tool_failed(hr, L"no drag data");
    out_ << L"  " << selected.size() << L" selected object(s) dragged\n";
    std::vector<GUID> before;
    for (int i = 0; i < palette->ChildCount(); ++i) before.push_back(palette->ChildAt(i)->GetID());
    std::wstring why;
    if (!drop_on_palette(out_, *player, *palette, paletteName, point, data.get(), why, hr)) {
        if (FAILED(hr)) return tool_failed(hr, why);
        return out_ << L"  refused: " << why << L"\n", false;
    }
    if (args.size() < 5) return true;
    // The new item's tool, held as NEW the way addtool holds one.
    for (int i = 0; i < palette->ChildCount(); ++i) {
        XrTcCatalogItem* item = palette->ChildAt(i);
        const GUID id = item->GetID();
        bool old = false;
        for (const GUID& b : before) old = old || IsEqualGUID(b, id);
        if (old) continue;
        auto made = std::make_unique<xrtcplayer::tool_player>();
        hr = made->open(id);
        if (FAILED(hr)) return tool_failed(hr, made->failure());
        if (made->automation()) objects_[args[4]] = hostcom::ref<IDispatch>(made->automation());
        out_ << L"  new tool \"" << item->GetName() << L"\" at " << i << L" is " << args[4] << L"\n";
        tools_[args[4]] = std::move(made);
        return true;
    }
    return out_ << L"  the drop made no item\n", false;
}

bool session::cmd_paletteimages(const std::vector<std::wstring>& args) {
    const std::wstring paletteName = unquoted(args[1]);
    XrTcCatalogItem* palette = xrtcplayer::find_palette(paletteName);
    if (!palette) return out_ << L"  no palette named \"" << paletteName << L"\"\n", false;
    CKvUiPaletteSet* window = XrTcUiGetToolPaletteWindow();
    // Each step gives null when the one before it did, so the single test of view covers a missing
    // window, palette and view.
    CXrTcUiToolPalette* shown = window ? window->ActivatePalette(palette->GetID()) : nullptr;
    CXrTcUiCatalogView* view = shown ? shown->GetView() : nullptr;
    if (!view) return out_ << L"  the palette window cannot show \"" << paletteName << L"\"\n", false;
    const SIZE size = view->GetImageSize(), badges = view->GetOverlayImageSize();
    out_ << L"  images of " << size.cx << L"x" << size.cy << L", badges of " << badges.cx << L"x" << badges.cy
         << L", " << view->GetItemCount() << L" item(s)\n";
    // The item ids in the order of the view's rows, used below to find the catalog item behind a
    // row.
    std::vector<GUID> order;
    view->GetItemOrder(order);
    for (int i = 0; i < view->GetItemCount(); ++i) {
        RECT row{};
        view->GetItemRect(i, &row, CXrTcUiCatalogView::kRowRect);
        out_ << L"  row " << i << L" (y " << row.top << L")";
        // A row beyond the end of the order list, or an id the manager does not find, is printed
        // without a name.
        XrTcCatalogItem* item = static_cast<size_t>(i) < order.size() ? XrTcGetManager()->FindItem(order[i]) : nullptr;
        if (item) out_ << L" \"" << item->GetName() << L"\": " << item->GetDescription();
        out_ << L"\n";
        for (int kind : {static_cast<int>(CXrTcUiCatalogView::kItemImage), static_cast<int>(CXrTcUiCatalogView::kOverlayImage)}) {
            std::vector<unsigned char> bytes;
            XrTcImage image;
            const Xr::ErrorStatus status = view->GetItemImageData(i, kind, bytes, &image);
            const wchar_t* what = kind == CXrTcUiCatalogView::kItemImage ? L"image" : L"badge";
            // No key and no resource name means the row has no such image, which is normal. If a
            // name was given but not found, the line below shows it with the status.
            if (status == Xr::eKeyNotFound && image.resourceName.empty()) {
                out_ << L"    " << what << L": none\n";
                continue;
            }
            out_ << L"    " << what << L" \"" << image.resourceName << L"\" of " << image.moduleName << L": "
                 << image_text(status, bytes) << L"\n";
        }
    }
    return true;
}

// Loads one image straight from the module, without a tool or palette. The line is printed in
// either case, and the status decides whether the command succeeded.
bool session::cmd_tpimage(const std::vector<std::wstring>& args) {
    XrTcImage image;
    image.resourceName = unquoted(args[1]);
    image.moduleName = kImageModule;
    std::vector<unsigned char> bytes;
    const Xr::ErrorStatus status = xrtcLoadImageData(image, bytes);
    out_ << L"  \"" << image.resourceName << L"\": " << image_text(status, bytes) << L"\n";
    return status == Xr::eOk;
}

bool session::cmd_toolimage(const std::vector<std::wstring>& args) {
    xrtcplayer::tool_player* player = tool(args[1]);
    if (!player) return false;
    // The player can outlast its catalog item, for example after the catalogs are loaded again, so
    // the item is fetched each time and tested.
    XrTcTool* item = player->item();
    if (!item) return out_ << L"  the tool's item is no longer loaded\n", false;
    const bool badge = args.size() > 3 && args[3] == L"badge";
    if (args.size() > 3 && !badge) return out_ << L"  usage: toolimage VAR RESOURCE [badge]\n", false;
    // The image's size is the one its PNG header gives.
    XrTcImage image{unquoted(args[2]), kImageModule, 0, 0};
    std::vector<unsigned char> bytes;
    const Xr::ErrorStatus status = xrtcLoadImageData(image, bytes);
    SIZE size{};
    // Both checks come before the item is changed, so a resource that is missing or not a PNG
    // leaves the tool as it was.
    if (status != Xr::eOk || !xrtcPngSize(bytes.data(), bytes.size(), size))
        return out_ << L"  \"" << image.resourceName << L"\": " << image_text(status, bytes) << L"\n", false;
    image.width = size.cx;
    image.height = size.cy;
    // A badge is set as the item's overlay image, while an ordinary image is added to the item's
    // image list.
    if (badge) item->SetOverlayImageInfo(image);
    else item->GetImageList()->Add(image);
    // The item has already been changed in memory here, so a failed save loses nothing in this
    // session but fails the command.
    if (XrTcGetManager()->SaveCatalogs(XrTcManager::kToolCatalogs, 1) != Xr::eOk)
        return out_ << L"  the tool catalogs were not saved\n", false;
    out_ << L"  " << (badge ? L"badge" : L"image") << L" \"" << image.resourceName << L"\" (" << size.cx << L"x"
         << size.cy << L") on \"" << item->GetName() << L"\", saved with the tool catalogs\n";
    return true;
}

}  // namespace shell
