// One run of the host shell: the named COM objects the script made and the commands that act
// on them. Each command line is a command name followed by its arguments.
#pragma once
#include <windows.h>
#include <oaidl.h>

#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "db/objects/XrDbObjectId.h"
#include "hostcom/ref.h"
#include "hostcom/variant.h"
#include "tool_player.h"

namespace shell {

class session {
public:
    explicit session(std::wostream& out) : out_(out) {}
    ~session();
    session(const session&) = delete;
    session& operator=(const session&) = delete;

    // Runs one line; answers false when a command failed (the run goes on).
    bool run_line(const std::wstring& line);
    bool quit_requested() const { return quit_; }
    int failures() const { return failures_; }
    // Said when the shell starts: the folder of the tool catalogs, `folder` when one is given
    // (it becomes the catalogs' folder), else the one the catalogs already use.
    void name_catalog_folder(const std::wstring& folder);

    struct command {
        const wchar_t* name;
        const wchar_t* usage;
        size_t min_args;
        bool (session::*run)(const std::vector<std::wstring>& args);
    };
    static const command kCommands[];

private:
    bool cmd_help(const std::vector<std::wstring>& args);
    bool cmd_echo(const std::vector<std::wstring>& args);
    bool cmd_load(const std::vector<std::wstring>& args);
    bool cmd_unload(const std::vector<std::wstring>& args);
    bool cmd_modules(const std::vector<std::wstring>& args);
    bool cmd_create(const std::vector<std::wstring>& args);
    bool cmd_get(const std::vector<std::wstring>& args);
    bool cmd_set(const std::vector<std::wstring>& args);
    bool cmd_call(const std::vector<std::wstring>& args);
    bool cmd_same(const std::vector<std::wstring>& args);
    bool cmd_release(const std::vector<std::wstring>& args);
    bool cmd_objects(const std::vector<std::wstring>& args);
    bool cmd_canunload(const std::vector<std::wstring>& args);
    bool cmd_failures(const std::vector<std::wstring>& args);
    bool cmd_palette(const std::vector<std::wstring>& args);
    bool cmd_catalogs(const std::vector<std::wstring>& args);
    bool cmd_units(const std::vector<std::wstring>& args);
    bool cmd_quit(const std::vector<std::wstring>& args);
    // Drawings and lights (shell_drawing_commands.cpp).
    bool cmd_drawing(const std::vector<std::wstring>& args);
    bool cmd_setvar(const std::vector<std::wstring>& args);
    bool cmd_getvar(const std::vector<std::wstring>& args);
    bool cmd_addlight(const std::vector<std::wstring>& args);
    bool cmd_light(const std::vector<std::wstring>& args);
    bool cmd_lights(const std::vector<std::wstring>& args);
    bool cmd_ucs(const std::vector<std::wstring>& args);
    bool cmd_userlog(const std::vector<std::wstring>& args);
    bool cmd_answer(const std::vector<std::wstring>& args);
    // Drawing files (shell_drawing_file_commands.cpp).
    bool cmd_savedrawing(const std::vector<std::wstring>& args);
    bool cmd_opendrawing(const std::vector<std::wstring>& args);
    // The Properties palette (shell_palette_commands.cpp).
    bool cmd_properties(const std::vector<std::wstring>& args);
    bool cmd_dialog(const std::vector<std::wstring>& args);
    bool cmd_values(const std::vector<std::wstring>& args);
    // The working database and the camera tool's command (shell_tool_commands.cpp).
    bool cmd_workingdb(const std::vector<std::wstring>& args);
    bool cmd_camerago(const std::vector<std::wstring>& args);
    // Tools on tool palettes, played as the palette plays them (shell_toolpalette_commands.cpp).
    bool cmd_addtool(const std::vector<std::wstring>& args);
    bool cmd_tools(const std::vector<std::wstring>& args);
    bool cmd_tooldata(const std::vector<std::wstring>& args);
    bool cmd_toolsave(const std::vector<std::wstring>& args);
    bool cmd_toolload(const std::vector<std::wstring>& args);
    bool cmd_settooldata(const std::vector<std::wstring>& args);
    bool cmd_toolprops(const std::vector<std::wstring>& args);
    bool cmd_toolprop(const std::vector<std::wstring>& args);
    bool cmd_click(const std::vector<std::wstring>& args);
    bool cmd_dragtool(const std::vector<std::wstring>& args);
    bool cmd_dragover(const std::vector<std::wstring>& args);
    bool cmd_dragleave(const std::vector<std::wstring>& args);
    // Drag data from the drawing and palette item images (shell_drag_commands.cpp).
    bool cmd_dragdrop(const std::vector<std::wstring>& args);
    bool cmd_dragselection(const std::vector<std::wstring>& args);
    bool cmd_paletteimages(const std::vector<std::wstring>& args);
    bool cmd_tpimage(const std::vector<std::wstring>& args);
    bool cmd_toolimage(const std::vector<std::wstring>& args);
    bool cmd_addcamera(const std::vector<std::wstring>& args);
    bool cmd_cameras(const std::vector<std::wstring>& args);
    bool cmd_select(const std::vector<std::wstring>& args);
    bool cmd_selection(const std::vector<std::wstring>& args);

    bool cmd_addmaterial(const std::vector<std::wstring>& args);
    bool cmd_material(const std::vector<std::wstring>& args);
    bool cmd_imagefolders(const std::vector<std::wstring>& args);
    // Material definitions through the definition serializer (shell_definition_commands.cpp).
    bool cmd_defnew(const std::vector<std::wstring>& args);
    bool cmd_defread(const std::vector<std::wstring>& args);
    bool cmd_defwrite(const std::vector<std::wstring>& args);
    bool cmd_mxexport(const std::vector<std::wstring>& args);
    bool cmd_mximport(const std::vector<std::wstring>& args);
    bool cmd_mxcompare(const std::vector<std::wstring>& args);
    // The current view, coordinate transforms and the command line (shell_view_commands.cpp).
    bool cmd_view(const std::vector<std::wstring>& args);
    bool cmd_trans(const std::vector<std::wstring>& args);
    bool cmd_pixel(const std::vector<std::wstring>& args);
    bool cmd_cmdline(const std::vector<std::wstring>& args);
    // Modelled objects (shell_solid_commands.cpp).
    bool cmd_addsolid(const std::vector<std::wstring>& args);
    bool cmd_addshape(const std::vector<std::wstring>& args);
    bool cmd_rotate(const std::vector<std::wstring>& args);
    bool cmd_setmaterial(const std::vector<std::wstring>& args);
    bool cmd_massprops(const std::vector<std::wstring>& args);
    bool cmd_applymaterial(const std::vector<std::wstring>& args);
    // The material library's side (shell_material_library_commands.cpp).
    bool cmd_libmaterial(const std::vector<std::wstring>& args);
    bool cmd_clipboard(const std::vector<std::wstring>& args);
    bool cmd_pastematerial(const std::vector<std::wstring>& args);
    bool cmd_scenedata(const std::vector<std::wstring>& args);
    bool cmd_materialassign(const std::vector<std::wstring>& args);
    bool cmd_runsent(const std::vector<std::wstring>& args);
    bool cmd_dropclipboard(const std::vector<std::wstring>& args);
    bool cmd_menucommand(const std::vector<std::wstring>& args);
    bool cmd_copytool(const std::vector<std::wstring>& args);
    bool cmd_pastetool(const std::vector<std::wstring>& args);
    hostcom::ref<IDispatch> definition_serializer();
    xrtcplayer::tool_player* tool(const std::wstring& name);
    bool tool_failed(HRESULT hr, const std::wstring& why);
    void write_indented(const std::wstring& text);
    // What the camera command was given and what the user picked, since the last call.
    void write_camera_runs();
    bool selection_of(const std::vector<std::wstring>& names, std::vector<IUnknown*>& selection);
    bool bind_wrapper(const std::wstring& name, XrDbObjectId id, const std::wstring& light);

    IDispatch* object(const std::wstring& name);
    bool report(HRESULT hr, const std::wstring& what);
    // An argument's value, or false with the reason written out.
    bool parse_arg(const std::wstring& text, VARIANT* out);
    HRESULT invoke(IDispatch* obj, const std::wstring& member, WORD flags, const std::vector<hostcom::variant>& args,
                   VARIANT* result);

    std::wostream& out_;
    std::map<std::wstring, hostcom::ref<IDispatch>> objects_;
    // Drawing objects the shell named without a COM object (cameras it added).
    std::map<std::wstring, XrDbObjectId> drawn_;
    // Declared after objects_: the tools let go of their objects first.
    std::map<std::wstring, std::unique_ptr<xrtcplayer::tool_player>> tools_;
    bool quit_ = false;
    hostcom::ref<IDataObject> clipboard_;  // the session's clipboard
    std::wstring dragFile_;  // the session's drawing file of dragged objects, removed at its end
    int failures_ = 0;
    // The description of the last invoke's exception, for its refusal line; empty when none.
    std::wstring exception_;
};

std::vector<std::wstring> split_words(const std::wstring& line);
// Full path of a file beside the shell executable.
std::wstring beside_exe(const std::wstring& file);

}  // namespace shell
