// Shell commands for data dragged from the drawing onto a palette, and for the images palette
// items show.
#include <cwchar>

#include "ed/xred_drag_data.h"
#include "shell_session.h"
#include "tc/XrTcImageData.h"
#include "tc/XrTcManager.h"
#include "tcui/XrTcUiPaletteSet.h"
#include "tool_items.h"

namespace shell {
namespace {

constexpr wchar_t kImageModule[] = L"XrTpCatalogRes.dll";

std::wstring unquoted(const std::wstring& word) {
    if (word.size() >= 2 && (word.front() == L'"' || word.front() == L'\'') && word.back() == word.front())
        return word.substr(1, word.size() - 2);
    return word;
}

bool view_point(const std::wstring& text, POINT& point) {
    long x = 0, y = 0;
    wchar_t tail = 0;
    if (swscanf(text.c_str(), L"%ld,%ld%lc", &x, &y, &tail) != 2) return false;
    point = {x, y};
    return true;
}

// "32x32 PNG, 124 bytes", or why there is no image.
std::wstring image_text(Xr::ErrorStatus status, const std::vector<unsigned char>& bytes) {
    if (status != Xr::eOk) return L"not loaded (status " + std::to_wstring(status) + L")";
    SIZE size{};
    std::wstring text = xrtcPngSize(bytes.data(), bytes.size(), size)
                            ? std::to_wstring(size.cx) + L"x" + std::to_wstring(size.cy) + L" PNG"
                            : std::wstring(L"no PNG");
    return text + L", " + std::to_wstring(bytes.size()) + L" bytes";
}

}  // namespace

bool session::cmd_dragdrop(const std::vector<std::wstring>& args) {
    xrtcplayer::tool_player* player = tool(args[1]);
    if (!player) return false;
    const std::wstring paletteName = unquoted(args[2]);
    XrTcCatalogItem* palette = xrtcplayer::find_palette(paletteName);
    if (!palette) return out_ << L"  no palette named \"" << paletteName << L"\"\n", false;
    POINT point{};
    if (!view_point(args[3], point)) return out_ << L"  not a pixel point X,Y: " << args[3] << L"\n", false;
    const std::wstring path = unquoted(args[4]);
    hostcom::ref<IDataObject> data;
    HRESULT hr = xredCreateDragData(path.c_str(), data.put());
    if (FAILED(hr)) return tool_failed(hr, L"no drag data for \"" + path + L"\"");
    const int before = palette->ChildCount();
    DWORD effect = 0;
    hr = player->drag_drop(data.get(), palette->GetID(), point, &effect, nullptr);
    if (FAILED(hr)) return tool_failed(hr, player->failure());
    if (hr == S_FALSE) return out_ << L"  refused: " << player->failure() << L"\n", false;
    out_ << L"  dropped on \"" << paletteName << L"\" at " << point.x << L"," << point.y << L": effect " << effect
         << L", " << palette->ChildCount() - before << L" new item(s)\n";
    return true;
}

bool session::cmd_paletteimages(const std::vector<std::wstring>& args) {
    const std::wstring paletteName = unquoted(args[1]);
    XrTcCatalogItem* palette = xrtcplayer::find_palette(paletteName);
    if (!palette) return out_ << L"  no palette named \"" << paletteName << L"\"\n", false;
    CKvUiPaletteSet* window = XrTcUiGetToolPaletteWindow();
    CXrTcUiToolPalette* shown = window ? window->ActivatePalette(palette->GetID()) : nullptr;
    CXrTcUiCatalogView* view = shown ? shown->GetView() : nullptr;
    if (!view) return out_ << L"  the palette window cannot show \"" << paletteName << L"\"\n", false;
    const SIZE size = view->GetImageSize();
    out_ << L"  images of " << size.cx << L"x" << size.cy << L", " << view->GetItemCount() << L" item(s)\n";
    for (int i = 0; i < view->GetItemCount(); ++i) {
        RECT row{};
        view->GetItemRect(i, &row, CXrTcUiCatalogView::kRowRect);
        out_ << L"  row " << i << L" (y " << row.top << L"):\n";
        for (int kind : {static_cast<int>(CXrTcUiCatalogView::kItemImage), static_cast<int>(CXrTcUiCatalogView::kOverlayImage)}) {
            std::vector<unsigned char> bytes;
            XrTcImage image;
            const Xr::ErrorStatus status = view->GetItemImageData(i, kind, bytes, &image);
            const wchar_t* what = kind == CXrTcUiCatalogView::kItemImage ? L"image" : L"badge";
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
    XrTcTool* item = player->item();
    if (!item) return out_ << L"  the tool's item is no longer loaded\n", false;
    const bool badge = args.size() > 3 && args[3] == L"badge";
    if (args.size() > 3 && !badge) return out_ << L"  usage: toolimage VAR RESOURCE [badge]\n", false;
    // The image's size is the one its PNG header gives.
    XrTcImage image{unquoted(args[2]), kImageModule, 0, 0};
    std::vector<unsigned char> bytes;
    const Xr::ErrorStatus status = xrtcLoadImageData(image, bytes);
    SIZE size{};
    if (status != Xr::eOk || !xrtcPngSize(bytes.data(), bytes.size(), size))
        return out_ << L"  \"" << image.resourceName << L"\": " << image_text(status, bytes) << L"\n", false;
    image.width = size.cx;
    image.height = size.cy;
    if (badge) item->SetOverlayImageInfo(image);
    else item->GetImageList()->Add(image);
    if (XrTcGetManager()->SaveCatalogs(XrTcManager::kToolCatalogs, 1) != Xr::eOk)
        return out_ << L"  the tool catalogs were not saved\n", false;
    out_ << L"  " << (badge ? L"badge" : L"image") << L" \"" << image.resourceName << L"\" (" << size.cx << L"x"
         << size.cy << L") on \"" << item->GetName() << L"\", saved with the tool catalogs\n";
    return true;
}

}  // namespace shell
