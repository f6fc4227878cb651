// Shell commands that play a tool palette over its tools as the host's palette does: tools
// added by ProgID, their tool data, their Properties palette, a click, and a drag over a palette.
#include <cwchar>

#include "XrCameraApp.h"
#include "answer_text.h"
#include "point_text.h"
#include "shell_session.h"
#include "tool_data_text.h"
#include "tool_items.h"
#include "tool_properties.h"

namespace shell {
namespace {

}  // namespace

// A player that exists but is no longer open counts as missing. The refusal is already written
// when this answers null, so callers simply return false. The pointer is borrowed from `tools_`
// and becomes invalid when addtool replaces the tool of that name.
xrtcplayer::tool_player* session::tool(const std::wstring& name) {
    auto it = tools_.find(name);
    if (it != tools_.end() && it->second->is_open()) return it->second.get();
    out_ << L"  no tool named " << name << L"\n";
    return nullptr;
}

// The code's text is added only when `why` does not already contain it, so it is not written
// twice. The answer is false in every case, which lets a command report and fail in one return
// statement.
bool session::tool_failed(HRESULT hr, const std::wstring& why) {
    out_ << L"  failed: " << why;
    if (why.find(xrtcplayer::hresult_text(hr)) == std::wstring::npos) out_ << L" (" << xrtcplayer::hresult_text(hr) << L")";
    out_ << L"\n";
    return false;
}

// The tool also becomes the object VAR, so that get and set reach its properties.
bool session::cmd_addtool(const std::vector<std::wstring>& args) {
    const std::wstring paletteName = unquoted(args[2]);
    // The palette is looked up before a player is made, so a wrong name leaves both maps as they
    // were.
    XrTcCatalogItem* palette = xrtcplayer::find_palette(paletteName);
    if (!palette) return out_ << L"  no palette named \"" << paletteName << L"\"\n", false;
    auto player = std::make_unique<xrtcplayer::tool_player>();
    std::wstring why;
    // The fifth word is optional tool data to start from; without it an empty text is passed on.
    const std::wstring toolData = args.size() > 4 ? unquoted(args[4]) : std::wstring();
    HRESULT hr = xrtcplayer::add_tool(palette, unquoted(args[3]), *player, why, toolData);
    if (FAILED(hr)) return tool_failed(hr, why);
    // Not every player has an automation object. Without one the tool can still be played by name,
    // but nothing is entered in `objects_` for it.
    if (player->automation()) objects_[args[1]] = hostcom::ref<IDispatch>(player->automation());
    out_ << L"  tool \"" << player->item()->GetName() << L"\" on palette \"" << paletteName << L"\"\n";
    // This must come last, since the lines above still read from `player`, which is empty after
    // the move. An earlier tool of the same name is destroyed by the assignment.
    tools_[args[1]] = std::move(player);
    return true;
}

bool session::cmd_tools(const std::vector<std::wstring>&) {
    const auto palettes = xrtcplayer::palettes();
    if (palettes.empty()) out_ << L"  (no tool palettes)\n";
    for (XrTcCatalogItem* palette : palettes) {
        out_ << L"  palette \"" << palette->GetName() << L"\"\n";
        // The number written is the item's position on its palette, counted from 0, so it can
        // change when items are added or removed.
        for (int i = 0; i < palette->ChildCount(); ++i) {
            XrTcCatalogItem* item = palette->ChildAt(i);
            out_ << L"    " << i << L" \"" << item->GetName() << L"\"";
            // Players are matched to items by GUID and not by name, as two items may share a name.
            // An item played under several names lists them all, and closed players are skipped
            // before their id is asked for.
            for (const auto& [name, player] : tools_)
                if (player->is_open() && IsEqualGUID(player->item_id(), item->GetID())) out_ << L" as " << name;
            out_ << L"\n";
        }
    }
    return true;
}

bool session::cmd_tooldata(const std::vector<std::wstring>& args) {
    xrtcplayer::tool_player* player = tool(args[1]);
    if (!player) return false;
    XrTcTool* item = player->item();
    // An open player does not guarantee an item: the item can be gone while the player remains, so
    // it is checked before its data is read.
    if (!item) return out_ << L"  the tool's item is no longer loaded\n", false;
    std::wstring xml, why;
    HRESULT hr = xrtcplayer::tool_data_xml(*item, xml, why);
    if (FAILED(hr)) return tool_failed(hr, why);
    write_indented(xml);
    return true;
}

bool session::cmd_toolsave(const std::vector<std::wstring>& args) {
    xrtcplayer::tool_player* player = tool(args[1]);
    if (!player) return false;
    // There are two stages: the player saves the tool first, then the manager writes the tool
    // catalogs. If the first fails, the catalogs are not written at all. Each stage has its own
    // source for the reason, the player's failure text or the manager's last message.
    HRESULT hr = player->save();
    if (FAILED(hr)) return tool_failed(hr, player->failure());
    XrTcManager* manager = XrTcGetManager();
    if (manager->SaveCatalogs(XrTcManager::kToolCatalogs, 1) != Xr::eOk)
        return out_ << L"  saving failed: " << manager->LastMessage() << L"\n", false;
    out_ << L"  saved into the tool data\n";
    return true;
}

// As a palette item made from another's tool data: the text is what the other item holds.
bool session::cmd_toolload(const std::vector<std::wstring>& args) {
    xrtcplayer::tool_player* player = tool(args[1]);
    // The second name is looked up only when the first was found, so at most one "no tool" line
    // appears. `from` is null in both cases, which is why the single test below also covers
    // `player`.
    xrtcplayer::tool_player* from = player ? tool(args[2]) : nullptr;
    if (!from) return false;
    XrTcTool* source = from->item();
    if (!source) return out_ << L"  the tool's item is no longer loaded\n", false;
    std::wstring xml, why;
    HRESULT hr = xrtcplayer::tool_data_xml(*source, xml, why);
    // Loading happens only if the source could be read, so a failed read leaves the receiving tool
    // untouched. Both steps share `hr` and `why`, and one check reports whichever failed.
    if (SUCCEEDED(hr)) hr = xrtcplayer::load_tool_data_xml(*player, xml, why);
    if (FAILED(hr)) return tool_failed(hr, why);
    out_ << L"  " << args[1] << L" loaded the tool data of " << args[2] << L"\n";
    return true;
}

// As a script sets an item's tool data: the tool loads the text, and when it refuses it the item
// keeps what it held.
bool session::cmd_settooldata(const std::vector<std::wstring>& args) {
    xrtcplayer::tool_player* player = tool(args[1]);
    if (!player) return false;
    std::wstring why;
    const HRESULT hr = xrtcplayer::load_tool_data_xml(*player, unquoted(args[2]), why);
    if (FAILED(hr)) return tool_failed(hr, why);
    out_ << L"  " << args[1] << L" loaded the tool data\n";
    return true;
}

bool session::cmd_toolprops(const std::vector<std::wstring>& args) {
    xrtcplayer::tool_player* player = tool(args[1]);
    if (!player) return false;
    xrpalette::palette rows;
    std::wstring why;
    // The rows are collected anew from the tool on each call, so they show its present values,
    // including changes made through other commands.
    HRESULT hr = xrtcplayer::tool_palette(*player, rows, why);
    if (FAILED(hr)) return tool_failed(hr, why);
    write_indented(xrpalette::format_palette(rows));
    return true;
}

bool session::cmd_toolprop(const std::vector<std::wstring>& args) {
    xrtcplayer::tool_player* player = tool(args[1]);
    if (!player) return false;
    std::wstring why;
    const std::wstring row = unquoted(args[2]);
    HRESULT hr = xrtcplayer::set_tool_row(*player, row, unquoted(args[3]), why);
    if (FAILED(hr)) return tool_failed(hr, why);
    xrpalette::palette rows;
    // The palette is read again after the change, so the value shown is what the tool now reports,
    // which may differ from the text typed. If the row cannot be read back nothing is written, and
    // the command still succeeds because the value was set.
    if (SUCCEEDED(xrtcplayer::tool_palette(*player, rows, why)))
        if (const xrpalette::palette_row* r = xrtcplayer::find_tool_row(rows, row, why))
            out_ << L"  " << row << L" now reads \"" << r->value << L"\"\n";
    return true;
}

bool session::cmd_click(const std::vector<std::wstring>& args) {
    xrtcplayer::tool_player* player = tool(args[1]);
    if (!player) return false;
    // The log is emptied before the click so that the runs written afterwards belong to it. A tool
    // that starts no camera command leaves the log empty, and only "clicked" appears.
    XrCameraApp::app()->clearToolGoLog();
    HRESULT hr = player->click();
    if (FAILED(hr)) return tool_failed(hr, player->failure());
    out_ << L"  clicked\n";
    write_camera_runs();  // a camera tool's click starts the camera command
    return true;
}

bool session::cmd_dragtool(const std::vector<std::wstring>& args) {
    xrtcplayer::tool_player* player = tool(args[1]);
    if (!player) return false;
    POINT point{};
    // The point is checked before the log is cleared and the tool is played, so a mistyped point
    // has no effect on either.
    if (!parse_pixel(args[2], point)) return out_ << L"  not a pixel point X,Y: " << args[2] << L"\n", false;
    XrCameraApp::app()->clearToolGoLog();
    HRESULT hr = player->release_in_drawing(point);
    if (FAILED(hr)) return tool_failed(hr, player->failure());
    out_ << L"  released in the drawing at " << point.x << L"," << point.y << L"\n";
    write_camera_runs();
    return true;
}

bool session::cmd_dragover(const std::vector<std::wstring>& args) {
    xrtcplayer::tool_player* player = tool(args[1]);
    if (!player) return false;
    const std::wstring paletteName = unquoted(args[2]);
    XrTcCatalogItem* palette = xrtcplayer::find_palette(paletteName);
    if (!palette) return out_ << L"  no palette named \"" << paletteName << L"\"\n", false;
    POINT point{};
    if (!parse_pixel(args[3], point)) return out_ << L"  not a pixel point X,Y: " << args[3] << L"\n", false;
    DWORD effect = 0;
    // The palette is handed over by its id, not as an item. `effect` starts at 0 and is written as
    // a plain number, so 0 is also what shows when the tool leaves it alone.
    HRESULT hr = player->drag_over(palette->GetID(), point, &effect);
    if (FAILED(hr)) return tool_failed(hr, player->failure());
    out_ << L"  over \"" << paletteName << L"\" at " << point.x << L"," << point.y << L": effect " << effect << L"\n";
    return true;
}

bool session::cmd_dragleave(const std::vector<std::wstring>& args) {
    xrtcplayer::tool_player* player = tool(args[1]);
    if (!player) return false;
    // Ends what dragover began on the same player. No palette is named, because the call takes
    // none.
    HRESULT hr = player->drag_leave();
    if (FAILED(hr)) return tool_failed(hr, player->failure());
    out_ << L"  left\n";
    return true;
}

}  // namespace shell
