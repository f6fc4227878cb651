// Shell commands for the material library's side: a library material on the clipboard (as a
// drag or a copy carries it), pasted into the drawing, the scene data service the material
// tools write, and the host's material-assignment command that reads it.
#include <cwchar>
#include <memory>
#include <vector>

#include "db/dictionaries/XrDbDictionary.h"
#include "db/materials/XrDbMaterial.h"
#include "ed/XrApDocument.h"
#include "ed/XrApSentStrings.h"
#include "ed/XrEdCommandPrompt.h"
#include "ed/XrEdMaterialAssign.h"
#include "ed/xred_data_object.h"
#include "hostcom/variant.h"
#include "rx/xrrx_modules.h"
#include "sceneui/XrSceneUI.h"
#include "answer_text.h"
#include "point_text.h"
#include "shell_session.h"
#include "tc/XrTcCatalogItem.h"
#include "tool_items.h"
#include "tool_player.h"

namespace shell {
namespace {

// A scene user-interface function, looked up as a module looks it up.
template <class Fn>
Fn scene_function(const char* name) {
    // The module is loaded only if its service is not yet registered, so repeated lookups do not
    // load it again.
    if (!xrrxServiceIsRegistered(xrsceneui::kServiceName)) xrrxLoadModule(xrsceneui::kModuleName, false, true);
    XrRxDynamicLinker* linker = xrrxDynamicLinker();
    // The cast is unchecked: Fn must match the real signature of the function called name. A
    // caller has to test the result for null before using it.
    return linker ? reinterpret_cast<Fn>(linker->getSymbolAddress(xrsceneui::kServiceName, name)) : nullptr;
}

// The four flags after the name, as the service answers them.
constexpr const wchar_t* kServiceFlags[] = {L"IsApplyMaterial", L"IsMaterialToolCopied", L"IsInternalAssign",
                                            L"IsInternalAssignInSession"};

}  // namespace

bool session::cmd_libmaterial(const std::vector<std::wstring>& args) {
    auto put = scene_function<xrsceneui::PutLibraryMaterialOnDataFn>(xrsceneui::kPutLibraryMaterialOnData);
    if (!put) return out_ << L"  the scene user-interface module is not available\n", false;
    hostcom::ref<IDataObject> data;
    if (FAILED(xredCreateDataObject(data.put()))) return out_ << L"  no memory for the data\n", false;
    if (!put(args[1].c_str(), data.get())) return out_ << L"  the library has no material \"" << args[1] << L"\"\n", false;
    // The clipboard is replaced only once the library has filled the new data object, so an
    // unknown material name leaves the former contents in place.
    clipboard_ = std::move(data);
    out_ << L"  the clipboard holds the library material:\n";
    // Prints by reading the data back from the clipboard, so what is shown is what a paste would
    // find. Its result becomes this command's result.
    return cmd_clipboard({});
}

bool session::cmd_clipboard(const std::vector<std::wstring>&) {
    // An empty clipboard is a valid answer and not a failure, hence true.
    if (!clipboard_) return out_ << L"  the clipboard is empty\n", true;
    auto read = scene_function<xrsceneui::GetFibrelMaterialNameAndDescFn>(xrsceneui::kGetFibrelMaterialNameAndDesc);
    if (!read) return out_ << L"  the scene user-interface module is not available\n", false;
    wchar_t name[260], description[260];
    // The two 260s are the buffer sizes in characters and must change together with the arrays
    // above.
    if (read(clipboard_.get(), name, 260, description, 260))
        out_ << L"  library material \"" << name << L"\": " << description << L"\n";
    else
        out_ << L"  no material-library data\n";
    // Windows gives the same number to everyone who registers the same format name, so the name is
    // what has to match the writer's. Registered numbers lie in 0xC000 to 0xFFFF and fit the
    // 16-bit CLIPFORMAT.
    const CLIPFORMAT marker = static_cast<CLIPFORMAT>(RegisterClipboardFormatW(L"VeloFibrelMaterialFromToolPalette.17"));
    std::vector<unsigned char> bytes;
    // The marker is optional: when it is absent nothing is printed and the command still succeeds.
    if (SUCCEEDED(xredGetDataBytes(clipboard_.get(), marker, bytes)))
        out_ << L"  the material-tool marker (" << bytes.size() << L" bytes)\n";
    return true;
}

bool session::cmd_pastematerial(const std::vector<std::wstring>&) {
    XrApDocument* doc = xrCurDoc();
    if (!doc) return out_ << L"  no drawing\n", false;
    auto paste = scene_function<xrsceneui::PasteFibrelMaterialInDBFn>(xrsceneui::kPasteFibrelMaterialInDB);
    if (!paste) return out_ << L"  the scene user-interface module is not available\n", false;
    XrDbObjectId id;
    const int answer = paste(&id, doc->database(), clipboard_.get(), -1);
    // Indexed by the paste's answer, so the order matters. Answer 2 prints "the name is taken"; a
    // value outside 0 to 3 prints "?".
    static const wchar_t* const kAnswers[] = {L"made", L"no material-library data", L"the name is taken",
                                              L"the drawing refused it"};
    out_ << L"  paste: " << (answer >= 0 && answer < 4 ? kAnswers[answer] : L"?") << L"\n";
    // Only 0 means that a material was made, so id is not used after any other answer.
    if (answer != 0) return false;
    XrDbObjectPointer<XrDbMaterial> material(id, XrDb::kForRead);
    // Reading the new material back merely adds detail; if it does not open, the paste still
    // counts as done.
    if (material)
        out_ << L"  material \"" << material->name() << L"\" with the library's data: "
             << (material->kvskMaterialData() ? std::to_wstring(material->kvskMaterialData()->size()) + L" bytes"
                                              : std::wstring(L"none"))
             << L"\n";
    return true;
}

bool session::cmd_scenedata(const std::vector<std::wstring>&) {
    CLSID clsid;
    hostcom::ref<IDispatch> service;
    // The order matters: CoCreateInstance runs only if the first call has filled clsid.
    if (FAILED(CLSIDFromProgID(L"VodozEZI.SceneDataService", &clsid)) ||
        FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch, service.put_void())))
        return out_ << L"  the scene data service is not available\n", false;
    hostcom::variant name;
    // The type is checked as well as the result, because V_BSTR below reads the union without
    // looking at its tag.
    if (FAILED(invoke(service.get(), L"MaterialName", DISPATCH_PROPERTYGET, {}, name.put())) || name.vt() != VT_BSTR)
        return out_ << L"  MaterialName cannot be read\n", false;
    // In COM a null BSTR stands for an empty string, so it is printed as "".
    out_ << L"  MaterialName \"" << (V_BSTR(&name.get()) ? V_BSTR(&name.get()) : L"") << L"\"";
    for (const wchar_t* flag : kServiceFlags) {
        hostcom::variant value;
        // A flag that cannot be read or is not a VT_BOOL is left out of the line without failing
        // the command. VARIANT_TRUE is -1, so a set flag prints -1 and a clear one 0.
        if (SUCCEEDED(invoke(service.get(), flag, DISPATCH_PROPERTYGET, {}, value.put())) && value.vt() == VT_BOOL)
            out_ << L", " << flag << L" " << V_BOOL(&value.get());
    }
    out_ << L"\n";
    return true;
}

bool session::cmd_materialassign(const std::vector<std::wstring>&) {
    // Cleared first so that the lines printed below come from this run and not from an earlier
    // command.
    xredClearCommandLineLog();
    XrEdMaterialAssignResult result;
    const int status = xredMaterialAssign(&result);
    // Printed before the status is judged, so the host's messages also appear when the assignment
    // fails.
    for (const std::wstring& line : xredCommandLineLog()) out_ << L"  " << line << L"\n";
    return status == RTNORM;
}

bool session::cmd_runsent(const std::vector<std::wstring>&) {
    // A copy, so the loop is not disturbed if a command it runs changes the host's list.
    const std::vector<XrApSentString> sent = xredSentStrings();
    bool ok = true;
    int ran = 0;
    xredClearCommandLineLog();
    for (const XrApSentString& s : sent) {
        const int status = xredRunHostCommand(s.text.c_str());
        // RTREJ drops the text from the count without making the command fail. With three strings
        // sent and one rejected, the last line reads "2 host command(s) run of 3 sent".
        if (status == RTREJ) continue;
        ++ran;
        // One failure makes the final result false, but the remaining strings are still run.
        ok = ok && status == RTNORM;
    }
    xredClearSentStrings();
    for (const std::wstring& line : xredCommandLineLog()) out_ << L"  " << line << L"\n";
    out_ << L"  " << ran << L" host command(s) run of " << sent.size() << L" sent\n";
    return ok;
}

// The clipboard's data dropped on a palette through a tool, as a drag of a library material
// from the material library is dropped.
bool session::cmd_dropclipboard(const std::vector<std::wstring>& args) {
    xrtcplayer::tool_player* player = tool(args[1]);
    if (!player) return false;
    std::wstring paletteName = args[2];
    // The length test keeps a lone quote character from being taken for an opening and a closing
    // one.
    if (paletteName.size() >= 2 && paletteName.front() == L'"' && paletteName.back() == L'"')
        paletteName = paletteName.substr(1, paletteName.size() - 2);
    XrTcCatalogItem* palette = xrtcplayer::find_palette(paletteName);
    if (!palette) return out_ << L"  no palette named \"" << paletteName << L"\"\n", false;
    POINT point{};
    if (!parse_pixel(args[3], point)) return out_ << L"  not a pixel point X,Y: " << args[3] << L"\n", false;
    if (!clipboard_) return out_ << L"  the clipboard is empty\n", false;
    // The ids present before the drop are the only way to tell the new items afterwards; their
    // position in the palette is not relied on.
    std::vector<GUID> before;
    for (int i = 0; i < palette->ChildCount(); ++i) before.push_back(palette->ChildAt(i)->GetID());
    DWORD effect = 0;
    hostcom::variant newItems;
    const HRESULT hr = player->drag_drop(clipboard_.get(), palette->GetID(), point, &effect, newItems.put());
    if (FAILED(hr)) return tool_failed(hr, player->failure());
    // S_FALSE is a success code that FAILED lets through, so a refused drop needs its own test.
    if (hr == S_FALSE) return out_ << L"  refused: " << player->failure() << L"\n", false;
    out_ << L"  dropped on \"" << paletteName << L"\": effect " << effect << L", "
         << palette->ChildCount() - static_cast<int>(before.size()) << L" new item(s)\n";
    // Holding the new item's tool is optional; without a fifth word the command ends here.
    if (args.size() < 5) return true;
    // The new item's tool, held as NEW the way addtool holds one.
    for (int i = 0; i < palette->ChildCount(); ++i) {
        XrTcCatalogItem* item = palette->ChildAt(i);
        bool old = false;
        // An item is new if its id matches none of those noted before the drop. The first new one
        // in palette order is held, even if the drop made several.
        for (const GUID& b : before) old = old || IsEqualGUID(b, item->GetID());
        if (old) continue;
        auto made = std::make_unique<xrtcplayer::tool_player>();
        const HRESULT opened = made->open(item->GetID());
        if (FAILED(opened)) return tool_failed(opened, made->failure());
        // This must come before the move into tools_ below, which leaves made empty. The
        // automation object goes under the same name as the tool, so both can be reached by it.
        if (made->automation()) objects_[args[4]] = hostcom::ref<IDispatch>(made->automation());
        out_ << L"  new tool \"" << item->GetName() << L"\" at " << i << L" is " << args[4] << L"\n";
        tools_[args[4]] = std::move(made);
        return true;
    }
    return out_ << L"  the drop made no item\n", false;
    return true;
}

bool session::cmd_menucommand(const std::vector<std::wstring>& args) {
    xrtcplayer::tool_player* player = tool(args[1]);
    if (!player) return false;
    const UINT first = 100, last = 199;
    // The argument counts from the start of the id range given to the tool: 0 chooses command 100,
    // 3 chooses 103.
    const UINT chosen = first + static_cast<UINT>(_wtoi(args[2].c_str()));
    HMENU menu = CreatePopupMenu();
    INT64 defaultId = 0;
    HRESULT hr = player->tool()->BuildContextMenu(0, menu, first, last, 0, &defaultId);
    wchar_t text[256] = {};
    // The text is fetched while the menu exists, since DestroyMenu takes it away; it is shown only
    // after the command has succeeded.
    if (SUCCEEDED(hr)) GetMenuStringW(menu, chosen, text, 256, MF_BYCOMMAND);
    // Destroyed before the result is examined, so both the failing and the succeeding path release
    // it.
    DestroyMenu(menu);
    if (FAILED(hr)) return tool_failed(hr, L"the tool built no context menu");
    // The tool is given just the id, so the menu need not exist any longer.
    hr = player->tool()->RunContextMenuCommand(chosen);
    if (FAILED(hr)) return tool_failed(hr, L"the menu command failed");
    out_ << L"  chose \"" << text << L"\"\n";
    return true;
}

bool session::cmd_copytool(const std::vector<std::wstring>& args) {
    xrtcplayer::tool_player* player = tool(args[1]);
    if (!player) return false;
    // Copying is a separate interface that a tool may lack; the query then leaves copy null.
    hostcom::ref<IVeloToolCopyPaste> copy = hostcom::ref<IVeloTool>(player->tool()).query<IVeloToolCopyPaste>();
    if (!copy) return out_ << L"  the tool cannot be copied\n", false;
    hostcom::ref<IDataObject> data;
    HRESULT hr = xredCreateDataObject(data.put());
    if (SUCCEEDED(hr)) hr = copy->Copy(0, data.get());
    if (FAILED(hr)) return tool_failed(hr, L"the tool's copy failed");
    // Reached only after the tool has written its data, so a failed copy leaves the former
    // clipboard contents.
    clipboard_ = std::move(data);
    out_ << L"  copied onto the clipboard\n";
    return true;
}

bool session::cmd_pastetool(const std::vector<std::wstring>& args) {
    xrtcplayer::tool_player* player = tool(args[1]);
    if (!player) return false;
    const std::wstring paletteName = unquoted(args[2]);
    XrTcCatalogItem* palette = xrtcplayer::find_palette(paletteName);
    if (!palette) return out_ << L"  no palette named \"" << paletteName << L"\"\n", false;
    if (!clipboard_) return out_ << L"  the clipboard is empty\n", false;
    hostcom::ref<IVeloToolCopyPaste> copy = hostcom::ref<IVeloTool>(player->tool()).query<IVeloToolCopyPaste>();
    // The paste needs the stock tool id of the item behind the player, so a player without an item
    // cannot paste.
    XrTcTool* item = player->item();
    if (!copy || !item) return out_ << L"  the tool cannot paste\n", false;
    // Noted before the paste so that the difference gives the number of new items: 4 before and 5
    // after prints 1.
    const int before = palette->ChildCount();
    hostcom::variant newItems;
    const HRESULT hr = copy->Paste(item->GetStockToolID(), palette->GetID(), clipboard_.get(), newItems.put());
    if (FAILED(hr)) return tool_failed(hr, L"the paste was refused");
    out_ << L"  pasted on \"" << paletteName << L"\": " << palette->ChildCount() - before << L" new item(s)\n";
    return true;
}

}  // namespace shell
