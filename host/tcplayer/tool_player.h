// One tool item of a palette, played as the palette plays it: its tool object is made from the
// item's stock tool's COM class and gets the palette's calls in the palette's order. Every call
// answers the tool's HRESULT; failure() says which step failed and why.
#pragma once
#include <windows.h>
#include <objidl.h>

#include <string>
#include <vector>

#include "hostcom/ref.h"
#include "tc/XrTcManager.h"
#include "tc/XrTcToolInterfaces.h"

namespace xrtcplayer {

class tool_player {
public:
    tool_player() = default;
    ~tool_player() { close(); }
    tool_player(const tool_player&) = delete;
    tool_player& operator=(const tool_player&) = delete;

    // Plays what a palette does with a tool item it shows: creates the object from the stock
    // tool's class, gives it its site (operation 3), takes the tool the object's IVeloStockTool
    // makes (it builds its property list) and loads the item's tool data into it (operation 4).
    // On failure nothing is kept. An open player is closed first.
    HRESULT open(const GUID& itemId);
    // Lets go of the tool object and detaches its site.
    void close();
    bool is_open() const { return static_cast<bool>(tool_); }

    HRESULT load();  // operation 4 with the item's tool data
    HRESULT save();  // operation 5 into the item's tool data
    // Operation 7: the objects whose properties the palette edits (null entries left out).
    HRESULT property_objects(std::vector<hostcom::ref<IUnknown>>& objects);
    // Operation 6 as a click on the palette: not released over the drawing, no point.
    HRESULT click();
    // The tool dragged from its palette and released at a pixel of the drawing's view: operation
    // 8 as the drag starts, IVeloToolDragSource operation 7 with the point and, when the tool
    // leaves the rest to the palette (E_NOTIMPL), the execution with 1 and the packed pixel; operation 10 as
    // the drag ends, whatever happened.
    HRESULT release_in_drawing(POINT pixel);
    // The tool's data dragged over the palette with this ID: that palette becomes the palette
    // window's active one, then the tool gets the point (IVeloToolDropTarget operation 2).
    HRESULT drag_over(const GUID& paletteId, POINT point, DWORD* effect);
    HRESULT drag_leave();  // IVeloToolDropTarget operation 3
    // IVeloToolDropTarget operation 4: `data` dropped at `point` on the palette with this ID;
    // `newItems` (may be null) gets what the tool reports.
    HRESULT drop(IDataObject* data, const GUID& paletteId, POINT point, DWORD* effect, VARIANT* newItems);

    // Data dragged from the drawing and dropped on the palette with this ID, as the palette plays
    // it: the tool's accept check (IVeloToolDropTarget operation 1 with `data` at `point`), then,
    // when it accepts, drag_over and drop at the same point. A refusal leaves with operation 3
    // and answers S_FALSE (effect 0, failure() says so).
    HRESULT drag_drop(IDataObject* data, const GUID& paletteId, POINT point, DWORD* effect, VARIANT* newItems);

    IVeloTool* tool() const { return tool_.get(); }
    // The tool's automation interface; null when it has none.
    IDispatch* automation() const { return dispatch_.get(); }
    IVeloToolSite* site() const { return site_.get(); }
    GUID item_id() const { return itemId_; }
    // The tool item, found again in the catalog manager; null once it is no longer loaded.
    XrTcTool* item() const;
    // What the last failing call failed at, with its HRESULT; empty after a success.
    const std::wstring& failure() const { return failure_; }

private:
    HRESULT fail(HRESULT hr, const std::wstring& what);
    HRESULT ok() { return failure_.clear(), S_OK; }
    HRESULT tool_data(hostcom::ref<IUnknown>& data);
    HRESULT drop_target(hostcom::ref<IVeloToolDropTarget>& target);

    GUID itemId_ = GUID_NULL;
    hostcom::ref<IVeloToolSite> site_;
    hostcom::ref<IVeloTool> tool_;
    hostcom::ref<IDispatch> dispatch_;
    std::wstring failure_;
};

// "0x80004005" and, where the system has one, its message.
std::wstring hresult_text(HRESULT hr);
std::wstring guid_text(const GUID& id);

}  // namespace xrtcplayer
