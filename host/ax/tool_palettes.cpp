/*
 * Gives scripts palette and tool-item objects over the loaded tool catalogs. A palette object
 * holds a GUID, not a pointer, and looks its palette up again in each call that needs it, so an
 * unloaded palette gives an error instead of a stale pointer. Item and AddTool make a tool-item
 * object, fill its player and keep the object in the palette object's map. The tool-item methods
 * then work through that player, and failures mostly go through raise, which leaves a text for the
 * script.
 */
#include "tool_palettes.h"

#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include "dispatch_object.h"
#include "entity_access.h"
#include "hostcom/bstr.h"
#include "hostcom/variant.h"
#include "tool_data_text.h"
#include "tool_items.h"
#include "tool_player.h"

namespace xrax {
namespace {

// A script exception with this text; answers `hr`.
HRESULT raise(REFIID iid, HRESULT hr, const std::wstring& text) {
    // The text is a best effort: if no error object can be made, the caller still gets `hr`.
    hostcom::ref<ICreateErrorInfo> create;
    if (SUCCEEDED(CreateErrorInfo(create.put()))) {
        create->SetGUID(iid);
        create->SetSource(const_cast<LPOLESTR>(L"VeloHost"));
        create->SetDescription(const_cast<LPOLESTR>(text.c_str()));
        if (auto info = create.query<IErrorInfo>()) SetErrorInfo(0, info.get());
    }
    return hr;
}

// A script's view of one tool, usable only after its player has been opened or filled by the
// palette object. The methods that read or load tool data check that the player still has its
// item.
class ToolItemObject final : public DispatchObject<IVeloToolItem> {
public:
    // Public because the palette object opens it, or has add_tool fill it, before a script sees
    // this object.
    xrtcplayer::tool_player player;

    HRESULT STDMETHODCALLTYPE get_ID(BSTR* id) override {
        if (!id) return E_POINTER;
        *id = nullptr;
        // The id comes from the player itself, so it needs no loaded item.
        return guarded([&] { return textOut(xrtcplayer::guid_text(player.item_id()), id); });
    }

    HRESULT STDMETHODCALLTYPE get_Name(BSTR* name) override {
        if (!name) return E_POINTER;
        *name = nullptr;
        return guarded([&]() -> HRESULT {
            XrTcTool* item = player.item();
            if (!item) return gone();
            return textOut(item->GetName(), name);
        });
    }

    HRESULT STDMETHODCALLTYPE get_Tool(IDispatch** tool) override {
        if (!tool) return E_POINTER;
        *tool = nullptr;
        // A tool without automation is reported as an error, not as a null object. Otherwise the
        // caller gets a reference of its own and must release it.
        if (!player.automation()) return raise(__uuidof(IVeloToolItem), E_NOINTERFACE, L"the tool has no automation interface");
        *tool = player.automation();
        (*tool)->AddRef();
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE Save() override {
        return guarded([&]() -> HRESULT {
            // The player saves first and the catalogs follow; if the first step fails, the
            // catalogs are not written.
            HRESULT hr = player.save();
            if (FAILED(hr)) return raise(__uuidof(IVeloToolItem), hr, player.failure());
            XrTcManager* manager = XrTcGetManager();
            if (manager->SaveCatalogs(XrTcManager::kToolCatalogs, 1) != Xr::eOk)
                return raise(__uuidof(IVeloToolItem), E_FAIL,
                             std::wstring(L"saving the tool catalogs failed: ") + manager->LastMessage());
            return S_OK;
        });
    }

    HRESULT STDMETHODCALLTYPE get_ToolData(BSTR* xml) override {
        if (!xml) return E_POINTER;
        *xml = nullptr;
        return guarded([&]() -> HRESULT {
            XrTcTool* item = player.item();
            if (!item) return gone();
            std::wstring text, why;
            // On failure `why` carries the explanation and `xml` stays null.
            HRESULT hr = xrtcplayer::tool_data_xml(*item, text, why);
            return FAILED(hr) ? raise(__uuidof(IVeloToolItem), hr, why) : textOut(text, xml);
        });
    }

    HRESULT STDMETHODCALLTYPE put_ToolData(BSTR xml) override {
        return guarded([&]() -> HRESULT {
            if (!player.item()) return gone();
            std::wstring why;
            // Loading goes through the player, whereas get_ToolData reads straight from the item.
            HRESULT hr = xrtcplayer::load_tool_data_xml(player, hostcom::bstr::text_of(xml), why);
            return FAILED(hr) ? raise(__uuidof(IVeloToolItem), hr, why) : S_OK;
        });
    }

    HRESULT STDMETHODCALLTYPE Click() override {
        return guarded([&]() -> HRESULT {
            HRESULT hr = player.click();
            return FAILED(hr) ? raise(__uuidof(IVeloToolItem), hr, player.failure()) : S_OK;
        });
    }

private:
    HRESULT gone() { return raise(__uuidof(IVeloToolItem), E_FAIL, L"the tool item is no longer loaded"); }
};

struct guidLess {
    // Compares raw bytes, which is enough for a map key but is not numeric order. On a
    // little-endian machine a first field of 0x100 (bytes 00 01 00 00) sorts before 1 (bytes 01 00
    // 00 00).
    bool operator()(const GUID& a, const GUID& b) const { return memcmp(&a, &b, sizeof(GUID)) < 0; }
};

// Item objects are kept per item, so that a script reaches the same live tool each time.
class ToolPaletteObject final : public DispatchObject<IVeloToolPalette> {
public:
    // Nothing is looked up here; a wrong id shows only when a method needs the palette.
    explicit ToolPaletteObject(const GUID& id) : id_(id) {}

    HRESULT STDMETHODCALLTYPE get_Name(BSTR* name) override {
        if (!name) return E_POINTER;
        *name = nullptr;
        return guarded([&]() -> HRESULT {
            XrTcCatalogItem* palette = item();
            return palette ? textOut(palette->GetName(), name) : gone();
        });
    }

    HRESULT STDMETHODCALLTYPE get_ID(BSTR* id) override {
        if (!id) return E_POINTER;
        *id = nullptr;
        return guarded([&] { return textOut(xrtcplayer::guid_text(id_), id); });
    }

    HRESULT STDMETHODCALLTYPE get_Count(long* count) override {
        if (!count) return E_POINTER;
        *count = 0;
        return guarded([&]() -> HRESULT {
            XrTcCatalogItem* palette = item();
            if (!palette) return gone();
            *count = palette->ChildCount();
            return S_OK;
        });
    }

    HRESULT STDMETHODCALLTYPE Item(long index, IVeloToolItem** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        return guarded([&]() -> HRESULT {
            XrTcCatalogItem* palette = item();
            if (!palette) return gone();
            // Indexes start at 0: with three children 0 to 2 are accepted, while -1 and 3 give
            // DISP_E_BADINDEX.
            if (index < 0 || index >= palette->ChildCount())
                return raise(__uuidof(IVeloToolPalette), DISP_E_BADINDEX,
                             L"the palette has no item " + std::to_wstring(index) + L" (it holds " +
                                 std::to_wstring(palette->ChildCount()) + L")");
            XrTcCatalogItem* child = palette->ChildAt(static_cast<int>(index));
            // get_Count counts children of every type, so a script that walks from 0 to Count - 1
            // can meet this error.
            if (child->GetItemType() != XrTcCatalogItem::kTool)
                return raise(__uuidof(IVeloToolPalette), E_INVALIDARG, L"item " + std::to_wstring(index) + L" is not a tool");
            // The lookup is by item id, not index, so an object is still found after its item has
            // moved within the palette. QueryInterface adds the caller's reference.
            auto known = items_.find(child->GetID());
            if (known != items_.end()) return known->second->QueryInterface(__uuidof(IVeloToolItem), reinterpret_cast<void**>(out));
            hostcom::ref<ToolItemObject> made;
            made.attach(new ToolItemObject());
            // A failed open returns before keep, so the broken object is dropped and the next call
            // for this item tries afresh.
            HRESULT hr = made->player.open(child->GetID());
            if (FAILED(hr)) return raise(__uuidof(IVeloToolPalette), hr, made->player.failure());
            return keep(std::move(made), out);
        });
    }

    HRESULT STDMETHODCALLTYPE AddTool(BSTR progId, VARIANT toolData, IVeloToolItem** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        return guarded([&]() -> HRESULT {
            XrTcCatalogItem* palette = item();
            if (!palette) return gone();
            std::wstring data;
            // An omitted optional argument arrives as VT_ERROR and an unset variable as VT_EMPTY;
            // both leave `data` empty.
            if (V_VT(&toolData) != VT_ERROR && V_VT(&toolData) != VT_EMPTY) {
                // A script passes its variables by reference.
                hostcom::variant text;
                // The conversion goes into a local copy, leaving the script's value alone.
                // Anything convertible passes this step: the number 12 becomes the text "12".
                if (FAILED(VariantChangeType(text.put(), &toolData, 0, VT_BSTR)))
                    return raise(__uuidof(IVeloToolPalette), E_INVALIDARG, L"tool data is given as XML text");
                data = hostcom::bstr::text_of(V_BSTR(&text.get()));
            }
            hostcom::ref<ToolItemObject> made;
            made.attach(new ToolItemObject());
            std::wstring why;
            // This fills the new object's player as well, so no separate open is needed and keep
            // can read the item id from it.
            HRESULT hr = xrtcplayer::add_tool(palette, hostcom::bstr::text_of(progId), made->player, why, data);
            if (FAILED(hr)) return raise(__uuidof(IVeloToolPalette), hr, why);
            return keep(std::move(made), out);
        });
    }

private:
    // Null when there is no manager, the id is not found, or it names something other than a
    // palette. The pointer is meant for the current call only and is not stored.
    XrTcCatalogItem* item() const {
        XrTcManager* manager = XrTcGetManager();
        XrTcCatalogItem* found = manager ? manager->FindItem(id_) : nullptr;
        return found && found->GetItemType() == XrTcCatalogItem::kPalette ? found : nullptr;
    }
    HRESULT gone() { return raise(__uuidof(IVeloToolPalette), E_FAIL, L"the palette is no longer loaded"); }
    // Hands one reference to the caller and moves the other into the map. `*out` is set first
    // because the move empties `made`. An object already kept under the same id is replaced.
    HRESULT keep(hostcom::ref<ToolItemObject> made, IVeloToolItem** out) {
        *out = made.get();
        (*out)->AddRef();
        items_[made->player.item_id()] = std::move(made);
        return S_OK;
    }

    GUID id_;
    // Each entry holds a reference, so a player outlives the script's own use of the item. Entries
    // are not removed while the palette object lives.
    std::map<GUID, hostcom::ref<ToolItemObject>, guidLess> items_;
};

}  // namespace

HRESULT addToolPalette(BSTR name, IVeloToolPalette** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    return guarded([&]() -> HRESULT {
        const std::wstring text = hostcom::bstr::text_of(name);
        // Refused before add_palette runs, so an empty name creates nothing.
        if (text.empty()) return raise(__uuidof(IVeloApplication), E_INVALIDARG, L"a tool palette needs a name");
        std::wstring why;
        XrTcPalette* palette = xrtcplayer::add_palette(text, why);
        if (!palette) return raise(__uuidof(IVeloApplication), E_FAIL, why);
        // A palette can come back together with a message in `why`; that also counts as failure,
        // and the script gets no object.
        if (!why.empty()) return raise(__uuidof(IVeloApplication), E_FAIL, why);
        // Only the id goes into the script object, not the palette pointer.
        return createObject<ToolPaletteObject>(__uuidof(IVeloToolPalette), reinterpret_cast<void**>(out), palette->GetID());
    });
}

}  // namespace xrax
