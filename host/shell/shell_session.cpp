#include "shell_session.h"

#include <windows.h>
#include <oleauto.h>

#include <cwctype>

#include "failure_trace_export.h"
#include "hostcom/bstr.h"
#include "rx/XrRxDynamicLinker.h"
#include "rx/xrrx_modules.h"
#include "tc/XrTcManager.h"
#include "member_kinds.h"
#include "variant_text.h"

namespace shell {
namespace {
// Zero-extends each byte to one wide character, with no code page conversion. The cast through
// unsigned char matters where char is signed: byte 0xE9 becomes 0x00E9 rather than 0xFFE9. A null
// pointer gives an empty string.
std::wstring widen(const char* text) {
    std::wstring out;
    for (; text && *text; ++text) out += static_cast<wchar_t>(static_cast<unsigned char>(*text));
    return out;
}
}  // namespace


const session::command session::kCommands[] = {
    {L"help", L"help", 0, &session::cmd_help},
    {L"echo", L"echo TEXT...", 0, &session::cmd_echo},
    {L"load", L"load [MODULE]            load a plug-in module (default: the VodozEZI module)", 0, &session::cmd_load},
    {L"unload", L"unload [MODULE]          unload a plug-in module", 0, &session::cmd_unload},
    {L"modules", L"modules [MODULE...]      load counts of plug-in modules", 0, &session::cmd_modules},
    {L"create", L"create NAME PROGID|{CLSID} create a COM object and name it", 2, &session::cmd_create},
    {L"get", L"get NAME PROPERTY         read a property through IDispatch", 2, &session::cmd_get},
    {L"set", L"set NAME PROPERTY VALUE   write a property through IDispatch", 3, &session::cmd_set},
    {L"call", L"call NAME METHOD [ARG...] call a method through IDispatch", 2, &session::cmd_call},
    {L"same", L"same NAME1 NAME2         do two names hold one COM object?", 2, &session::cmd_same},
    {L"release", L"release NAME             release a named object", 1, &session::cmd_release},
    {L"objects", L"objects                  list the named objects", 0, &session::cmd_objects},
    {L"canunload", L"canunload                ask the VodozEZI module whether it can be unloaded", 0,
     &session::cmd_canunload},
    {L"failures", L"failures                 the module's last failures (HRESULT, where), then clear them", 0,
     &session::cmd_failures},
    {L"drawing", L"drawing [TITLE]          open a new drawing and make it current", 0, &session::cmd_drawing},
    {L"setvar", L"setvar NAME VALUE        set a system variable of the current drawing", 2, &session::cmd_setvar},
    {L"getvar", L"getvar NAME              read a system variable", 1, &session::cmd_getvar},
    {L"addlight", L"addlight VAR NAME TYPE [POSITION] [TARGET]  add a light (distant, point, spot, web) and name its wrapper",
     3, &session::cmd_addlight},
    {L"light", L"light VAR NAME            name the wrapper of the light called NAME", 2, &session::cmd_light},
    {L"lights", L"lights                   list the lights of the current drawing", 0, &session::cmd_lights},
    {L"ucs", L"ucs ANGLE [(x,y,z)]       user coordinate system: turned ANGLE degrees about Z, origin at the point", 1,
     &session::cmd_ucs},
    {L"userlog", L"userlog                  what the user was asked, the answers and mismatches, then clear", 0,
     &session::cmd_userlog},
    {L"answer", L"answer ANSWER            the user's next answer: N, button N, values TEXT..., point (x,y,z), enter, cancel,"
                 L" key ctrl, drop X,Y",
     1, &session::cmd_answer},
    {L"properties", L"properties VAR...        the Properties palette for the selected objects", 1,
     &session::cmd_properties},
    {L"palette", L"palette NAME             a tool catalog with a palette NAME, saved as a file", 1, &session::cmd_palette},
    {L"catalogs", L"catalogs [load]          the tool catalogs (with load: read back from their files first;\n"
                  L"                           a file that does not load is reported and left as it is)", 0,
     &session::cmd_catalogs},
    {L"rtos", L"rtos VALUE [UNIT [PREC]]  a real as the drawing shows it (-1: the drawing's units)", 1, &session::cmd_units},
    {L"angtos", L"angtos RADIANS [UNIT [PREC]] an angle as the drawing shows it", 1, &session::cmd_units},
    {L"dialog", L"dialog DISPID VAR...      press the dialog button of a palette row for the selection", 2,
     &session::cmd_dialog},
    {L"values", L"values TEXT...            the same as answer values: the entries of the next dialog", 0, &session::cmd_values},
    {L"savedrawing", L"savedrawing PATH         the current drawing saved as a file of the host's format", 1,
     &session::cmd_savedrawing},
    {L"opendrawing", L"opendrawing PATH         a drawing file opened as a new, current document", 1,
     &session::cmd_opendrawing},
    {L"workingdb", L"workingdb none|current   no working database, or the current drawing's again", 1,
     &session::cmd_workingdb},
    {L"camerago", L"camerago                 the camera tool's command with a new tool's settings, and its log", 0,
     &session::cmd_camerago},
    {L"addtool", L"addtool VAR PALETTE PROGID [TOOLDATA] a tool made from the class PROGID on the palette (its item"
                 L" starting with the XML TOOLDATA); VAR is its object", 3,
     &session::cmd_addtool},
    {L"tools", L"tools                    the tool palettes and their tools", 0, &session::cmd_tools},
    {L"tooldata", L"tooldata VAR             the tool's item's tool data as XML", 1, &session::cmd_tooldata},
    {L"toolsave", L"toolsave VAR             the tool saves its properties into its tool data", 1, &session::cmd_toolsave},
    {L"toolload", L"toolload VAR FROM        FROM's tool data copied into VAR's item and loaded into VAR", 2,
     &session::cmd_toolload},
    {L"settooldata", L"settooldata VAR TOOLDATA the XML TOOLDATA set as VAR's item's tool data and loaded into VAR"
                     L" (refused: the item keeps its own)", 2,
     &session::cmd_settooldata},
    {L"toolprops", L"toolprops VAR            the Properties palette over the tool", 1, &session::cmd_toolprops},
    {L"toolprop", L"toolprop VAR ROW VALUE   set a row of the tool's Properties palette as a user does;\n"
                  L"                           ROW: a name only one row has, else \"CATEGORY > NAME\"", 3,
     &session::cmd_toolprop},
    {L"click", L"click VAR                click the tool on its palette", 1, &session::cmd_click},
    {L"dragtool", L"dragtool VAR X,Y         drag the tool from its palette and release it at a pixel point of the"
                  L" drawing's view",
     2, &session::cmd_dragtool},
    {L"dragover", L"dragover VAR PALETTE X,Y  drag over the palette at a pixel point of its view", 3,
     &session::cmd_dragover},
    {L"dragleave", L"dragleave VAR            the drag leaves the palette", 1, &session::cmd_dragleave},
    {L"dragdrop", L"dragdrop VAR PALETTE X,Y PATH  drawing data naming the file PATH dropped on the palette", 4,
     &session::cmd_dragdrop},
    {L"dragselection", L"dragselection VAR PALETTE X,Y [NEW]  the selected objects dragged onto the palette; NEW: the new item's tool", 3,
     &session::cmd_dragselection},
    {L"paletteimages", L"paletteimages PALETTE    the images and badges the palette's items show", 1,
     &session::cmd_paletteimages},
    {L"tpimage", L"tpimage RESOURCE         an image of XrTpCatalogRes.dll: its size and bytes", 1, &session::cmd_tpimage},
    {L"toolimage", L"toolimage VAR RESOURCE [badge] an image (or the badge) of XrTpCatalogRes.dll for the tool's item",
     2, &session::cmd_toolimage},
    {L"addcamera", L"addcamera VAR NAME (x,y,z) (x,y,z) [parallel]  a camera at the location looking at the target"
                   L" (NAME * for the next CameraN; parallel: without perspective)",
     4, &session::cmd_addcamera},
    {L"cameras", L"cameras                  the cameras of the current drawing and its view table", 0,
     &session::cmd_cameras},
    {L"select", L"select VAR|#HANDLE...    select the objects in this order (none: nothing), the last the current one",
     0, &session::cmd_select},
    {L"selection", L"selection                the current selection set", 0, &session::cmd_selection},
    {L"addmaterial", L"addmaterial NAME [IMAGE] [shader] a physical (or shader) material with colours, an image map, procedural maps, a data block and xdata",
     1, &session::cmd_addmaterial},
    {L"material", L"material [NAME]          a material field by field (without NAME: the drawing's materials)", 0,
     &session::cmd_material},
    {L"imagefolders", L"imagefolders [ORBMAPS]   where material images are looked for (sets ORBMAPS first when given)",
     0, &session::cmd_imagefolders},
    {L"defnew", L"defnew VAR KIND            a new empty definition record of KIND (Material, StandardMtl, ...)", 2,
     &session::cmd_defnew},
    {L"defread", L"defread VAR FILE|'<XML>'   read a material definition, name its root VAR and show its records", 2,
     &session::cmd_defread},
    {L"defwrite", L"defwrite VAR [FILE]        the definition VAR as XML (shown, or saved in FILE)", 1,
     &session::cmd_defwrite},
    {L"mxexport", L"mxexport NAME [FILE]       the material NAME as its material definition's XML (shown, or saved in FILE)",
     1, &session::cmd_mxexport},
    {L"mximport", L"mximport NAME FILE|'<XML>' a new material NAME made from a material definition", 2,
     &session::cmd_mximport},
    {L"mxcompare", L"mxcompare DRAWING NAME DRAWING NAME  two materials of any drawings, field by field", 4,
     &session::cmd_mxcompare},
    {L"view", L"view (TARGET) (DIRECTION) [TWIST [HEIGHT]]  the current view: target, direction toward the eye, twist"
              L" in degrees, drawing units from top to bottom (800 x 600 pixels); no arguments: show it",
     0, &session::cmd_view},
    {L"trans", L"trans (x,y,z) FROM TO [disp] a point (or with disp a vector) from world, user or display coordinates"
               L" (0, 1, 2) to another",
     3, &session::cmd_trans},
    {L"pixel", L"pixel X Y                a pixel of the current view as a display and a world point", 2,
     &session::cmd_pixel},
    {L"cmdline", L"cmdline                  what the command line shows, then clear it", 0, &session::cmd_cmdline},
    {L"addbox", L"addbox VAR (x,y,z) DX DY DZ  a box solid centred on the point", 5, &session::cmd_addsolid},
    {L"addcylinder", L"addcylinder VAR (x,y,z) HEIGHT RADIUS  a cylinder solid centred on the point, along Z", 4,
     &session::cmd_addsolid},
    {L"addsphere", L"addsphere VAR (x,y,z) RADIUS  a sphere solid", 3, &session::cmd_addsolid},
    {L"addextrusion", L"addextrusion VAR (dx,dy,dz) POINT POINT POINT...  a flat polygon swept into a solid", 5,
     &session::cmd_addshape},
    {L"addregion", L"addregion VAR POINT POINT POINT...  a region bounded by a flat polygon", 4, &session::cmd_addshape},
    {L"addsurface", L"addsurface VAR (dx,dy,dz)|flat POINT POINT...  a polyline swept, or a flat polygon, as a surface",
     4, &session::cmd_addshape},
    {L"addsubdmesh", L"addsubdmesh VAR (x,y,z) DX DY DZ  a box-shaped sub-d mesh centred on the point", 5,
     &session::cmd_addsolid},
    {L"addline", L"addline VAR (x,y,z) (x,y,z)  a line", 3, &session::cmd_addshape},
    {L"rotate", L"rotate VAR DEGREES (x,y,z) [(x,y,z)]  turn a drawn object about an axis (through a point)", 3,
     &session::cmd_rotate},
    {L"setmaterial", L"setmaterial VAR MATERIAL [FACE]  the drawing's material on a drawn object or one of its faces",
     2, &session::cmd_setmaterial},
    {L"massprops", L"massprops VAR             a drawn object's extents, material, mapper, mass or area and faces", 1,
     &session::cmd_massprops},
    {L"applymaterial", L"applymaterial NAME X Y [ctrl]  the material released at a pixel of the view as a material tool's drop", 3,
     &session::cmd_applymaterial},
    {L"libmaterial", L"libmaterial NAME         a material of the host's material library on the clipboard", 1,
     &session::cmd_libmaterial},
    {L"clipboard", L"clipboard                what the clipboard carries (library material, material-tool marker)", 0,
     &session::cmd_clipboard},
    {L"pastematerial", L"pastematerial            the clipboard's library material into the drawing", 0,
     &session::cmd_pastematerial},
    {L"scenedata", L"scenedata                the scene data service: the material name and the four flags", 0,
     &session::cmd_scenedata},
    {L"materialassign", L"materialassign           the host's _MATERIALASSIGN: the service's material to the selection",
     0, &session::cmd_materialassign},
    {L"runsent", L"runsent                  runs the host commands sent to documents (_MATERIALASSIGN), then forgets them",
     0, &session::cmd_runsent},
    {L"dropclipboard", L"dropclipboard VAR PALETTE X,Y [NEW]  the clipboard's data dropped on PALETTE through the tool VAR; NEW: the new item's tool", 3,
     &session::cmd_dropclipboard},
    {L"menucommand", L"menucommand VAR N        the tool's context menu built, then its item N (from 0) chosen", 2,
     &session::cmd_menucommand},
    {L"copytool", L"copytool VAR             the tool copied onto the session's clipboard (a new data object)", 1,
     &session::cmd_copytool},
    {L"pastetool", L"pastetool VAR PALETTE    the clipboard pasted onto PALETTE through the tool VAR", 2,
     &session::cmd_pastetool},
    {L"quit", L"quit", 0, &session::cmd_quit},
};

namespace {
// Used in two ways: joined to the executable's folder as the default path for load, unload and
// modules, and as a bare name for GetModuleHandleW, which finds a module already in the process.
constexpr const wchar_t* kModuleFile = L"XrVodozEzi.dll";

// The result takes ten characters and a terminator, so 16 is enough; E_FAIL comes out as
// 0x80004005. The cast to unsigned long matches the %lX format, as HRESULT is signed.
std::wstring hr_text(HRESULT hr) {
    wchar_t buffer[16];
    swprintf(buffer, 16, L"0x%08lX", static_cast<unsigned long>(hr));
    return buffer;
}

// args[0] is the command name, so a size above 1 means a module was given. That argument is used
// as typed; only the default gets the executable's folder.
std::wstring module_path(const std::vector<std::wstring>& args) {
    return args.size() > 1 ? args[1] : beside_exe(kModuleFile);
}
}  // namespace

// Cuts a line at white space, keeping quoted stretches whole. For example, set a Name "x y" gives
// four words, the last being "x y" with its quotes. A quote opens a string only at the start of a
// word; inside a word it is an ordinary character.
std::vector<std::wstring> split_words(const std::wstring& line) {
    std::vector<std::wstring> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && iswspace(line[i])) ++i;
        // Trailing blanks end here instead of adding an empty word. Every word therefore has at
        // least one character, which lets run_line and cmd_create look at the first character
        // without a length check.
        if (i >= line.size()) break;
        std::wstring word;
        if (line[i] == L'"' || line[i] == L'\'') {
            // A quoted argument keeps its quotes: they mark it as a string value.
            const wchar_t quote = line[i];
            // Only the same kind of quote closes the string, so '<a b="c">' stays one word with
            // the double quotes inside it. There is no escape character.
            size_t end = line.find(quote, i + 1);
            if (end == std::wstring::npos) {
                // A string left open takes the rest of the line, blanks included, and gets the
                // closing quote added, so later code sees a matching pair either way.
                word = line.substr(i) + quote;
                i = line.size();
            } else {
                word = line.substr(i, end - i + 1);
                // Scanning goes on right after the closing quote, with no blank needed: "a"b gives
                // the two words "a" and b.
                i = end + 1;
            }
        } else {
            while (i < line.size() && !iswspace(line[i])) word += line[i++];
        }
        words.push_back(word);
    }
    return words;
}

// Builds a path in the folder of the running executable, so the result does not depend on the
// current directory.
std::wstring beside_exe(const std::wstring& file) {
    wchar_t path[MAX_PATH] = {};
    DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    // GetModuleFileNameW returns 0 on failure and the buffer size when the path was cut short.
    // Both give an empty folder here, and the bare file name is then returned instead of a path
    // built on a truncated one.
    std::wstring dir(path, n < MAX_PATH ? n : 0);
    size_t slash = dir.find_last_of(L"\\/");
    // The substring runs to slash + 1 to keep the separator, so the file name can be appended
    // directly.
    return (slash == std::wstring::npos ? std::wstring() : dir.substr(0, slash + 1)) + file;
}

void session::name_catalog_folder(const std::wstring& folder) {
    XrTcManager* manager = XrTcGetManager();
    if (!manager) return void(out_ << L"catalog folder: none (no tool-catalog manager)\n");
    if (!folder.empty()) manager->SetCatalogFolder(folder.c_str());
    out_ << L"catalog folder: " << manager->GetCatalogFolder() << L"\n";
}

// Runs one line and returns whether it went as expected; a line that did not adds one to
// failures_. Blank lines and lines starting with # return true without being echoed.
bool session::run_line(const std::wstring& raw) {
    std::wstring line = raw;
    // Lines from a text with CRLF endings may still carry the carriage return. It is dropped first
    // so that it does not show up in the echoed line.
    if (!line.empty() && line.back() == L'\r') line.pop_back();
    auto words = split_words(line);
    if (words.empty() || words[0][0] == L'#') return true;
    out_ << L"> " << line << L"\n";
    // "!command" expects the command to be refused: a refusal is the good outcome.
    const bool expect_refusal = words[0][0] == L'!';
    // The mark has to go before the lookup, as table names are compared whole and with case. The
    // echo above still shows it.
    if (expect_refusal) words[0].erase(0, 1);
    for (const auto& c : kCommands) {
        if (words[0] == c.name) {
            // Too few arguments count as a failure even behind "!", because this return comes
            // before the outcome is turned round. The same holds for an unknown name, so a
            // mistyped line does not pass as an expected refusal.
            if (words.size() - 1 < c.min_args) {
                out_ << L"  usage: " << c.usage << L"\n";
                ++failures_;
                return false;
            }
            // The handler is a pointer to a member function, so it is called on this session. It
            // gets all the words, with the command name at index 0.
            bool ok = (this->*c.run)(words);
            if (expect_refusal) {
                out_ << (ok ? L"  expected a refusal, but it was taken\n" : L"  (refused, as expected)\n");
                // Turned round only after the handler has run: "!get x Name" with no object x
                // makes cmd_get return false and the line counts as good, while "!echo hi"
                // succeeds and is counted as a failure.
                ok = !ok;
            }
            if (!ok) ++failures_;
            return ok;
        }
    }
    out_ << L"  unknown command \"" << words[0] << L"\" (try help)\n";
    ++failures_;
    return false;
}

// Turns a typed word into a VARIANT for the caller. When the parser gives a reason, that is
// printed; otherwise the HRESULT goes through report. Either way the message is already out, so
// callers just return false.
bool session::parse_arg(const std::wstring& text, VARIANT* out) {
    std::wstring why;
    const HRESULT hr = parse_value(text, out, why);
    if (SUCCEEDED(hr)) return true;
    if (why.empty()) return report(hr, L"value " + text);
    out_ << L"  value refused: " << why << L"\n";
    return false;
}

bool session::report(HRESULT hr, const std::wstring& what) {
    if (SUCCEEDED(hr)) return true;
    out_ << L"  " << what << L" failed: " << hr_text(hr);
    // Why: the exception a late-bound call answered, else the thread's error info.
    std::wstring why;
    why.swap(exception_);
    hostcom::ref<IErrorInfo> info;
    if (GetErrorInfo(0, info.put()) == S_OK && info && why.empty()) {
        hostcom::bstr text;
        if (SUCCEEDED(info->GetDescription(text.put()))) why = text.str();
    }
    if (!why.empty()) out_ << L" \"" << why << L"\"";
    out_ << L"\n";
    return false;
}

// Returns a borrowed pointer: the reference stays with objects_, so callers must not release it,
// and must not keep it past a release or a replacement of that name. An unknown name is reported
// here and gives null.
IDispatch* session::object(const std::wstring& name) {
    auto it = objects_.find(name);
    if (it != objects_.end()) return it->second.get();
    out_ << L"  no object named " << name << L"\n";
    return nullptr;
}

bool session::cmd_help(const std::vector<std::wstring>&) {
    for (const auto& c : kCommands) out_ << L"  " << c.usage << L"\n";
    return true;
}

bool session::cmd_echo(const std::vector<std::wstring>& args) {
    // This blank and the one before the first word make the two-space indent of the other answers.
    // Words are joined by single blanks, so wider gaps in the typed line are not kept, but quotes
    // are.
    out_ << L" ";
    for (size_t i = 1; i < args.size(); ++i) out_ << L" " << args[i];
    out_ << L"\n";
    return true;
}

// The loader's answer is also the command's result, so a module that does not load counts as a
// failed line.
bool session::cmd_load(const std::vector<std::wstring>& args) {
    const std::wstring path = module_path(args);
    bool ok = xrrxLoadModule(path.c_str(), false, false);
    out_ << L"  " << (ok ? L"loaded " : L"could not load ") << path << L"\n";
    return ok;
}

bool session::cmd_unload(const std::vector<std::wstring>& args) {
    const std::wstring path = module_path(args);
    bool ok = xrrxUnloadModule(path.c_str(), false);
    out_ << L"  " << (ok ? L"unloaded " : L"not loaded: ") << path << L"\n";
    return ok;
}

bool session::cmd_modules(const std::vector<std::wstring>& args) {
    XrRxDynamicLinker* linker = xrrxDynamicLinker();
    std::vector<std::wstring> names(args.begin() + 1, args.end());
    // The defaults differ in form: the first is a full path beside the executable, the second a
    // bare file name. A load count of 0 is an answer like any other and does not fail the command.
    if (names.empty()) names = {beside_exe(kModuleFile), L"XrCamera.xrx"};
    for (const auto& name : names) out_ << L"  " << name << L": load count " << linker->moduleLoadCount(name.c_str()) << L"\n";
    return true;
}

bool session::cmd_create(const std::vector<std::wstring>& args) {
    CLSID clsid;
    // A leading brace marks the text as a CLSID; anything else is looked up as a ProgID in the
    // registry. Both paths fill the same clsid, so the check below serves both.
    HRESULT hr = args[2][0] == L'{' ? CLSIDFromString(args[2].c_str(), &clsid) : CLSIDFromProgID(args[2].c_str(), &clsid);
    if (!report(hr, L"class lookup of " + args[2])) return false;
    hostcom::ref<IDispatch> obj;
    // Only in-process servers are accepted, and IDispatch is asked for at once, so a class without
    // it fails here rather than at a later get or call.
    hr = CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch, obj.put_void());
    if (!report(hr, L"create " + args[2])) return false;
    // The name is bound only after creation succeeded, so a failed create leaves an object already
    // held under that name in place. A successful one replaces it.
    objects_[args[1]] = std::move(obj);
    out_ << L"  " << args[1] << L" = new " << args[2] << L"\n";
    return true;
}

HRESULT session::invoke(IDispatch* obj, const std::wstring& member, WORD flags,
                        const std::vector<hostcom::variant>& args, VARIANT* result) {
    DISPID id = DISPID_UNKNOWN;
    LPOLESTR name = const_cast<LPOLESTR>(member.c_str());
    HRESULT hr = obj->GetIDsOfNames(IID_NULL, &name, 1, 0x0409, &id);
    if (FAILED(hr)) return hr;
    std::vector<VARIANT> reversed;  // IDispatch takes arguments last first; the copies own nothing
    for (auto it = args.rbegin(); it != args.rend(); ++it) reversed.push_back(it->get());
    DISPID put = DISPID_PROPERTYPUT;
    DISPPARAMS params{reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
    if (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) {
        params.rgdispidNamedArgs = &put;
        params.cNamedArgs = 1;
    }
    hostcom::excepinfo excep;
    UINT arg_err = 0;
    exception_.clear();
    hr = obj->Invoke(id, IID_NULL, 0x0409, flags, &params, result, &excep, &arg_err);
    if (hr == DISP_E_EXCEPTION && excep.bstrDescription) exception_ = excep.bstrDescription;
    return hr;
}

bool session::cmd_get(const std::vector<std::wstring>& args) {
    IDispatch* obj = object(args[1]);
    if (!obj) return false;
    hostcom::variant result;
    HRESULT hr = invoke(obj, args[2], DISPATCH_PROPERTYGET, {}, result.put());
    bool ok = report(hr, L"get " + args[2]);
    if (ok) out_ << L"  " << args[2] << L" = " << format_value(result.get()) << L"\n";
    return ok;
}

bool session::cmd_set(const std::vector<std::wstring>& args) {
    IDispatch* obj = object(args[1]);
    if (!obj) return false;
    std::vector<hostcom::variant> values(1);
    // The value is parsed before anything is sent, so a refused value leaves the object untouched.
    if (!parse_arg(args[3], values[0].put())) return false;
    HRESULT hr = invoke(obj, args[2], DISPATCH_PROPERTYPUT, values, nullptr);
    bool ok = report(hr, L"set " + args[2]);
    // S_FALSE passes report as a success, so the command returns true; the note in the answer is
    // the only sign that the object did not take the value.
    if (ok) out_ << L"  " << args[2] << L" <- " << args[3] << (hr == S_FALSE ? L" (answered S_FALSE: not taken)" : L"") << L"\n";
    return ok;
}

bool session::cmd_call(const std::vector<std::wstring>& args) {
    IDispatch* obj = object(args[1]);
    if (!obj) return false;
    // A property is never sent as a method: some objects answer that only after a long search.
    const unsigned kinds = member_kinds(obj, args[2]);
    // A result of 0 names no kind, and the call is then tried anyway. A name that is both a
    // property and a method has the INVOKE_FUNC bit set and also goes through.
    if (kinds && !(kinds & INVOKE_FUNC)) {
        out_ << L"  " << args[2] << L" is a property, not a method: read it with get, write it with set\n";
        return false;
    }
    // Three words come before the arguments: command, object and method. The table asks for at
    // least two arguments, so size() is 3 or more and the unsigned subtraction cannot wrap. With
    // call x Move 1 2 there are five words, giving two values, and args[3] fills values[0].
    std::vector<hostcom::variant> values(args.size() - 3);
    for (size_t i = 3; i < args.size(); ++i)
        if (!parse_arg(args[i], values[i - 3].put())) return false;
    hostcom::variant result;
    HRESULT hr = invoke(obj, args[2], DISPATCH_METHOD, values, result.put());
    bool ok = report(hr, L"call " + args[2]);
    if (ok) out_ << L"  " << args[2] << L" -> " << format_value(result.get()) << L"\n";
    return ok;
}

bool session::cmd_same(const std::vector<std::wstring>& args) {
    // Both names are looked up before either is tested, so if both are missing, both are reported.
    IDispatch* a = object(args[1]);
    IDispatch* b = object(args[2]);
    if (!a || !b) return false;
    // COM promises one fixed pointer per object only for IUnknown. Two IDispatch pointers may
    // differ although they belong to one object, so they are not compared directly.
    auto ua = hostcom::query<IUnknown>(a);
    auto ub = hostcom::query<IUnknown>(b);
    out_ << L"  " << args[1] << L" and " << args[2]
         << (ua.get() == ub.get() ? L" are one object\n" : L" are different objects\n");
    // Different objects are a valid answer, not a failure; a script has to read the text to tell
    // the two outcomes apart.
    return true;
}

bool session::cmd_release(const std::vector<std::wstring>& args) {
    auto it = objects_.find(args[1]);
    if (it == objects_.end()) {
        out_ << L"  no object named " << args[1] << L"\n";
        return false;
    }
    // Gives up the session's reference only; the object itself lives on while others still hold
    // it. For a name that is not a tool, the erase from tools_ below does nothing.
    objects_.erase(it);
    tools_.erase(args[1]);  // a tool's object: the palette lets go of the tool too
    out_ << L"  released " << args[1] << L"\n";
    return true;
}

bool session::cmd_objects(const std::vector<std::wstring>&) {
    if (objects_.empty()) out_ << L"  (none)\n";
    for (const auto& [name, obj] : objects_) out_ << L"  " << name << L"\n";
    return true;
}

// Only asks and unloads nothing. A module that is absent, or has no such export, gives a null
// function pointer; that is reported as an answer and still returns true.
bool session::cmd_canunload(const std::vector<std::wstring>&) {
    HMODULE module = GetModuleHandleW(kModuleFile);
    auto can_unload = module ? reinterpret_cast<HRESULT(WINAPI*)()>(
                                   reinterpret_cast<void*>(GetProcAddress(module, "DllCanUnloadNow")))
                             : nullptr;
    if (!can_unload) {
        out_ << L"  the module is not in the process\n";
        return true;
    }
    out_ << L"  DllCanUnloadNow: " << (can_unload() == S_OK ? L"S_OK (no objects, no locks)" : L"S_FALSE (in use)") << L"\n";
    return true;
}

bool session::cmd_failures(const std::vector<std::wstring>&) {
    HMODULE module = GetModuleHandleW(kModuleFile);
    auto read = module ? com::failure_trace_reader(module) : nullptr;
    auto clear = module ? com::failure_trace_clearer(module) : nullptr;
    if (!read || !clear) {
        out_ << L"  the module is not in the process\n";
        return true;
    }
    std::vector<com::failure_record> records(com::kFailureTraceCapacity);
    // The buffer is first sized to the full capacity, and the count the reader returns then cuts
    // it to the records really filled in. Without the resize, the loop below would also print
    // blank records.
    records.resize(read(records.data(), static_cast<unsigned>(records.size())));
    if (records.empty()) out_ << L"  (none)\n";
    for (const auto& r : records) {
        out_ << L"  #" << r.sequence << L" " << hr_text(r.hr) << L" " << widen(r.label) << L" at " << widen(r.file)
             << L":" << r.line << L" " << widen(r.function) << L"\n";
    }
    // Clearing comes after printing, so the next run of the command starts from an empty list.
    clear();
    return true;
}

bool session::cmd_quit(const std::vector<std::wstring>&) {
    // Only raises the flag; the current line still finishes in run_line and returns normally.
    quit_ = true;
    return true;
}

}  // namespace shell
