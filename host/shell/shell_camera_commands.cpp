// Shell commands on cameras and the current selection: a camera added as the camera command
// adds one, the drawing's camera views, and what the user has selected.
#include <cstdlib>

#include "ax/VeloBaseObject.h"
#include "ax/XrAxAutomation.h"
#include "db/cameras/XrDbCamera.h"
#include "db/database/XrDbDatabase.h"
#include "db/cameras/XrDbImpCamera.h"
#include "db/cameras/XrDbViewTable.h"
#include "db/cameras/XrDbViewTableRecord.h"
#include "ed/XrApDocument.h"
#include "hostcom/ref.h"
#include "answer_text.h"
#include "point_text.h"
#include "shell_session.h"

namespace shell {
namespace {

// The camera with its name (empty: appendCamera names it), points and projection, in model space.
Xr::ErrorStatus add_camera(XrApDocument* doc, const std::wstring& name, const XrGePoint3d& location,
                           const XrGePoint3d& target, bool perspective, XrDbObjectId& id) {
    XrAxDocLock lock(doc->database()->modelSpaceId());
    if (lock.lockStatus() != Xr::eOk) return lock.lockStatus();
    return XrDbImpCamera::addCamera(
        doc->database(), name.c_str(), location, target,
        [perspective](XrDbViewTableRecord* view) { return view->setPerspectiveEnabled(perspective); }, id);
}

// The case with both planes is tested first, so "at the eye" appears only when the front plane is
// on alone.
const wchar_t* clip_text(const XrDbViewTableRecord& view) {
    if (view.frontClipEnabled() && view.backClipEnabled()) return L"front and back";
    if (view.frontClipEnabled()) return view.frontClipAtEye() ? L"front (at the eye)" : L"front";
    return view.backClipEnabled() ? L"back" : L"off";
}

}  // namespace

// Words: the command, VAR, the name, the location, the target and optionally "parallel". The first
// five are read without a count check here, so the caller has to ensure them.
bool session::cmd_addcamera(const std::vector<std::wstring>& args) {
    XrApDocument* doc = xrCurDoc();
    // The comma operator writes the message and then makes false the returned value. The commands
    // use this form for their short failures.
    if (!doc) return out_ << L"  no drawing (use: drawing)\n", false;
    XrGePoint3d location, target;
    if (!parse_point(args[3], location) || !parse_point(args[4], target))
        return out_ << L"  points are written (x,y,z)\n", false;
    const bool parallel = args.size() > 5 && args[5] == L"parallel";
    if (args.size() > 6 || (args.size() > 5 && !parallel))
        return out_ << L"  the last word is parallel, for a camera without perspective\n", false;
    // A name of "*" becomes the empty string, which asks add_camera for an automatic name.
    const std::wstring name = unquoted(args[2]) == L"*" ? std::wstring() : unquoted(args[2]);
    XrDbObjectId id;
    if (Xr::ErrorStatus es = add_camera(doc, name, location, target, !parallel, id); es != Xr::eOk) {
        out_ << L"  the camera was refused: " << xrStatusText(es) << L"\n";
        return false;
    }
    // The id is stored rather than an open pointer, so later commands such as select open the
    // camera only when they need it.
    drawn_[args[1]] = id;
    std::wstring shown;
    {
        // The view is read back because the name may have been chosen during the append. If the
        // camera does not open, a null id is passed on, the view does not open either, and the
        // name is shown empty.
        XrDbObjectPointer<XrDbCamera> camera(id, XrDb::kForRead);
        XrDbObjectPointer<XrDbViewTableRecord> view(camera ? camera->view() : XrDbObjectId(), XrDb::kForRead);
        if (view) shown = view->getName();
    }
    out_ << L"  " << args[1] << L" = camera \"" << shown << L"\" at " << point_text(location) << L" -> "
         << point_text(target) << (parallel ? L", parallel" : L"") << L"\n";
    // Its COM object, when a loaded module gives cameras one.
    hostcom::ref<IDispatch> app, wrapper;
    XrAxGetApplication(app.put());
    // Having no wrapper is not a failure: the camera exists and VAR still names it through drawn_.
    if (SUCCEEDED(XrAxGetObjectFromId(id, app.get(), wrapper.put()))) {
        objects_[args[1]] = std::move(wrapper);
        out_ << L"  (object " << args[1] << L": its automation wrapper)\n";
    }
    return true;
}

bool session::cmd_cameras(const std::vector<std::wstring>&) {
    XrApDocument* doc = xrCurDoc();
    if (!doc) return out_ << L"  no drawing\n", false;
    const auto ids = doc->database()->objectsOfClass(XrDbCamera::desc());
    if (ids.empty()) out_ << L"  (no cameras)\n";
    for (XrDbObjectId id : ids) {
        XrDbObjectPointer<XrDbCamera> camera(id, XrDb::kForRead);
        XrDbObjectPointer<XrDbViewTableRecord> view(camera ? camera->view() : XrDbObjectId(), XrDb::kForRead);
        if (!view) {
            out_ << L"  (a camera whose view cannot be opened)\n";
            continue;
        }
        // The location is not stored as such; it is the target plus the view direction, the
        // reverse of what add_camera sets.
        out_ << L"  \"" << view->getName() << L"\" at " << point_text(view->target() + view->viewDirection()) << L" -> "
             << point_text(view->target()) << L", lens " << view->lensLength() << L" mm, frame " << view->width()
             << L" x " << view->height() << L", twist " << view->viewTwist() << L", "
             << (view->perspectiveEnabled() ? L"perspective, " : L"parallel, ")
             << (view->isCameraPlottable() ? L"plottable" : L"not plottable") << L", clipping " << clip_text(*view.get())
             << L" (" << view->frontClipDistance() << L", " << view->backClipDistance() << L")\n";
    }
    XrDbObjectPointer<XrDbViewTable> table(xrdbViewTableId(doc->database()), XrDb::kForRead);
    // The ids in the table can include erased records, so each id adds 1 only when it is not
    // erased.
    std::size_t views = 0;
    if (table)
        for (XrDbObjectId id : table->recordIds()) views += !id.isErased();
    out_ << L"  " << views << L" view" << (views == 1 ? L"" : L"s") << L" in the view table\n";
    return true;
}

// VAR: an object the shell names (a camera it added, or a COM object of a drawing object);
// #HANDLE: the drawing's object of that hexadecimal handle. No names: nothing is selected.
bool session::cmd_select(const std::vector<std::wstring>& args) {
    XrApDocument* doc = xrCurDoc();
    if (!doc) return out_ << L"  no drawing\n", false;
    // The ids are gathered before the selection is touched, so one bad name leaves the current
    // selection as it was. With no names the list stays empty, which clears the selection.
    std::vector<XrDbObjectId> ids;
    for (size_t i = 1; i < args.size(); ++i) {
        const std::wstring& name = args[i];
        XrDbObjectId id;
        // "#1F" is read as hexadecimal, handle 31, while a lone "#" is looked up as a name. For
        // names drawn_ comes before objects_, so a camera added here is found by its id without
        // asking its wrapper.
        if (name.size() > 1 && name[0] == L'#') {
            id = doc->database()->idFromHandle(std::wcstoull(name.c_str() + 1, nullptr, 16));
        } else if (auto it = drawn_.find(name); it != drawn_.end()) {
            id = it->second;
        } else if (auto found = objects_.find(name); found != objects_.end()) {
            // An object without this interface leaves the id null, which is refused below like an
            // unknown name.
            if (auto base = found->second.query<IVeloBaseObject>()) base->GetObjectId(&id);
        }
        if (id.isNull()) return out_ << L"  " << name << L" names no object of the drawing\n", false;
        ids.push_back(id);
    }
    if (Xr::ErrorStatus es = xredSetCurrentSelectionSet(ids); es != Xr::eOk) {
        out_ << L"  the selection was refused: " << xrStatusText(es) << L"\n";
        return false;
    }
    // Reads the selection back from the host, so the answer shows what is now selected instead of
    // repeating the words typed.
    return cmd_selection({});
}

// An empty selection is a normal answer and returns true; only a selection that cannot be read
// counts as a failed command.
bool session::cmd_selection(const std::vector<std::wstring>&) {
    std::vector<XrDbObjectId> ids;
    if (xredGetCurrentSelectionSet(ids) != Xr::eOk) return out_ << L"  no drawing\n", false;
    if (ids.empty()) return out_ << L"  nothing is selected\n", true;
    out_ << L"  selected:";
    for (XrDbObjectId id : ids) {
        // An object that cannot be opened is still listed, with "?" for its class, so the number
        // and order of the items stay right.
        XrDbObjectPointer<XrDbObject> obj(id, XrDb::kForRead);
        wchar_t handle[32];
        // The same form that select accepts, so a printed handle can be typed back.
        swprintf(handle, 32, L"#%llX", static_cast<unsigned long long>(id.handle()));
        out_ << L" " << (obj ? obj->isA()->name() : L"?") << L" " << handle;
    }
    out_ << L" (the last is the current object)\n";
    return true;
}

}  // namespace shell
