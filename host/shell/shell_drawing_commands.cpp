// Shell commands on drawings, their variables and lights: the host's side of what a user does.
#include <cmath>
#include <cstdlib>

#include "ax/XrAxAutomation.h"
#include "db/database/XrDbDatabase.h"
#include "db/lights/XrDbLight.h"
#include "ed/XrApDocument.h"
#include "hostcom/bstr.h"
#include "hostcom/ref.h"
#include "hostcom/variant.h"
#include "point_text.h"
#include "shell_session.h"
#include "variant_text.h"

namespace shell {
namespace {

// Runs the commands that make a drawing, set and read variables, add, name and list lights, and
// turn the user coordinate system. New drawings, new lights and a light's wrapper come through the
// host's automation interfaces; variables, the light listing and the coordinate system go straight
// to the host's own calls. Automation objects are kept in objects_ under a name, and storing under
// a name already there replaces its object. The light and coordinate system commands work on
// whatever drawing is current, so one must be open first.
constexpr double kPi = 3.14159265358979323846;

struct light_type_name {
    const wchar_t* name;
    int type;
};
// Read in both directions: cmd_addlight goes from name to number and type_name from number to
// name. No entry may use type 0, because cmd_addlight takes 0 to mean that no name matched.
constexpr light_type_name kLightTypes[] = {{L"distant", 1}, {L"point", 2}, {L"spot", 3}, {L"web", 10}};

// A number outside the table gives "?" and not a null pointer, so callers can stream the result
// directly.
const wchar_t* type_name(int type) {
    for (const auto& t : kLightTypes)
        if (t.type == type) return t.name;
    return L"?";
}

// The host's application object as the script root.
HRESULT application(hostcom::ref<IVeloApplication>& velo) {
    hostcom::ref<IDispatch> app;
    HRESULT hr = XrAxGetApplication(app.put());
    return FAILED(hr) ? hr : app->QueryInterface(IID_IVeloApplication, velo.put_void());
}

}  // namespace

// Names the COM object that the host hands out for the light: its wrapper.
bool session::bind_wrapper(const std::wstring& name, XrDbObjectId id, const std::wstring& light) {
    hostcom::ref<IDispatch> app;
    XrAxGetApplication(app.put());
    hostcom::ref<IDispatch> wrapper;
    HRESULT hr = XrAxGetObjectFromId(id, app.get(), wrapper.put());
    if (!report(hr, L"wrapper of " + light)) return false;
    // Stored only after the lookup succeeded, so a failure leaves the object already held under
    // this name as it was.
    objects_[name] = std::move(wrapper);
    return true;
}

// Through the application object, as a user's "new drawing" would: the drawing gets its
// automation document too.
bool session::cmd_drawing(const std::vector<std::wstring>& args) {
    hostcom::ref<IVeloApplication> velo;
    HRESULT hr = application(velo);
    if (!report(hr, L"the application")) return false;
    hostcom::variant title;
    if (args.size() > 1) {
        // detach hands the string over to the variant; without it the temporary bstr would free
        // the string at the end of this statement.
        V_BSTR(title.ptr()) = hostcom::bstr(args[1]).detach();
        V_VT(title.ptr()) = VT_BSTR;
    }
    hostcom::ref<IVeloDocument> document;
    hr = velo->NewDocument(title.get(), document.put());
    if (!report(hr, L"new drawing")) return false;
    // The shell holds the drawing's automation object, named by its title, for the drawing's life.
    const std::wstring name = xrCurDoc()->title();
    objects_[name] = document.query<IDispatch>();
    out_ << L"  drawing \"" << name << L"\" is current (object " << name << L")\n";
    return true;
}

// The form parse_arg gives the value decides the variable's type: whole number, real or string,
// each copied into the matching resbuf member.
bool session::cmd_setvar(const std::vector<std::wstring>& args) {
    hostcom::variant parsed;
    if (!parse_arg(args[2], parsed.put())) return false;
    const VARIANT& v = parsed.get();
    resbuf rb{};
    switch (V_VT(&v)) {
    case VT_I4:
        // The tag and the union member must agree, since the receiver picks the member by the tag.
        // 32767 goes as RTSHORT in rint, 32768 as RTLONG in rlong.
        rb.restype = V_I4(&v) >= -32768 && V_I4(&v) <= 32767 ? RTSHORT : RTLONG;
        if (rb.restype == RTSHORT) rb.resval.rint = static_cast<short>(V_I4(&v));
        else rb.resval.rlong = V_I4(&v);
        break;
    case VT_R8: rb.restype = RTREAL; rb.resval.rreal = V_R8(&v); break;
    // The buffer only borrows the string, which belongs to parsed; parsed outlives the xredSetVar
    // call below.
    case VT_BSTR: rb.restype = RTSTR; rb.resval.rstring = V_BSTR(&v); break;
    default: out_ << L"  unsupported value\n"; return false;
    }
    int result = xredSetVar(args[1].c_str(), &rb);
    out_ << L"  " << args[1] << (result == RTNORM ? L" <- " + args[2] : L": refused") << L"\n";
    return result == RTNORM;
}

bool session::cmd_getvar(const std::vector<std::wstring>& args) {
    resbuf rb{};
    if (xredGetVar(args[1].c_str(), &rb) != RTNORM) {
        out_ << L"  " << args[1] << L": no such variable\n";
        return false;
    }
    out_ << L"  " << args[1] << L" = ";
    switch (rb.restype) {
    case RTSHORT: out_ << rb.resval.rint << L" (16-bit)"; break;
    case RTLONG: out_ << rb.resval.rlong << L" (32-bit)"; break;
    case RTREAL: out_ << rb.resval.rreal << L" (real)"; break;
    // The string comes back allocated for the caller, so it is freed once printed. A null one
    // prints as "".
    case RTSTR: out_ << L"\"" << (rb.resval.rstring ? rb.resval.rstring : L"") << L"\""; free(rb.resval.rstring); break;
    default: out_ << L"?"; break;
    }
    out_ << L"\n";
    return true;
}

bool session::cmd_addlight(const std::vector<std::wstring>& args) {
    XrApDocument* doc = xrCurDoc();
    if (!doc) {
        out_ << L"  no drawing (use: drawing)\n";
        return false;
    }
    int type = 0;
    for (const auto& t : kLightTypes)
        if (args[3] == t.name) type = t.type;
    // Still 0 when no table name matched. The comparison is exact, so "spot" is found and "Spot"
    // is refused.
    if (!type) {
        out_ << L"  unknown light type " << args[3] << L"\n";
        return false;
    }
    // Without point arguments the light stands ten units above the origin and is aimed straight
    // down at it.
    XrGePoint3d position(0, 0, 10), target(0, 0, 0);
    // The size tests come first, so a missing point keeps its default while a malformed one stops
    // the command before anything is added.
    if ((args.size() > 4 && !parse_point(args[4], position)) || (args.size() > 5 && !parse_point(args[5], target))) {
        out_ << L"  points are written (x,y,z)\n";
        return false;
    }
    // The drawing's own automation document adds the light: the same checks a script gets.
    hostcom::ref<IVeloApplication> velo;
    hostcom::ref<IVeloDocument> document;
    HRESULT hr = application(velo);
    if (SUCCEEDED(hr)) hr = velo->get_ActiveDocument(document.put());
    if (!report(hr, L"the drawing")) return false;
    hostcom::variant from, to;
    XrAxPoint3d(position).toVariant(from.ptr());
    XrAxPoint3d(target).toVariant(to.ptr());
    hostcom::bstr name(args[2]);
    hostcom::ref<IDispatch> wrapper;
    hr = document->AddLight(name.get(), type, from.get(), to.get(), wrapper.put());
    if (!report(hr, L"the light")) return false;
    objects_[args[1]] = std::move(wrapper);
    out_ << L"  " << args[1] << L" = " << type_name(type) << L" light \"" << args[2] << L"\"\n";
    return true;
}

bool session::cmd_light(const std::vector<std::wstring>& args) {
    XrApDocument* doc = xrCurDoc();
    // No drawing and no light of that name both end as a null id and share the message below.
    XrDbObjectId id = doc ? doc->database()->lightNamed(args[2].c_str()) : XrDbObjectId::kNull;
    if (id.isNull()) {
        out_ << L"  no light named " << args[2] << L"\n";
        return false;
    }
    if (!bind_wrapper(args[1], id, args[2])) return false;
    out_ << L"  " << args[1] << L" = light \"" << args[2] << L"\"\n";
    return true;
}

bool session::cmd_lights(const std::vector<std::wstring>&) {
    XrApDocument* doc = xrCurDoc();
    if (!doc) {
        out_ << L"  no drawing\n";
        return false;
    }
    auto ids = doc->database()->objectsOfClass(XrDbLight::desc());
    if (ids.empty()) out_ << L"  (no lights)\n";
    for (XrDbObjectId id : ids) {
        XrDbObjectPointer<XrDbLight> light(id, XrDb::kForRead);
        // A light that fails to open is reported and passed over, so the rest are still listed.
        if (!light) {
            out_ << L"  (a light that cannot be opened)\n";
            continue;
        }
        out_ << L"  \"" << light->name() << L"\" " << type_name(light->lightType()) << L" at "
             << point_text(light->position()) << L" -> " << point_text(light->targetLocation())
             << (light->isOn() ? L", on" : L", off") << L"\n";
    }
    return true;
}

bool session::cmd_ucs(const std::vector<std::wstring>& args) {
    XrApDocument* doc = xrCurDoc();
    // The comma prints the message and then makes false the returned value; other commands use the
    // same form.
    if (!doc) return out_ << L"  no drawing\n", false;
    // Degrees to radians: 90 becomes about 1.5708. Text that is no number reads as 0, which means
    // no turn.
    const double angle = _wtof(args[1].c_str()) * kPi / 180.0;
    XrGePoint3d origin;
    if (args.size() > 2 && !parse_point(args[2], origin)) return out_ << L"  points are written (x,y,z)\n", false;
    // With the translation on the left the turn acts first, so the origin itself is not turned.
    // For 90 degrees and origin (5,0,0), the point (1,0,0) turns to (0,1,0) and then moves to
    // (5,1,0).
    doc->setUcs(XrGeMatrix3d::translation(origin - XrGePoint3d::kOrigin) *
                XrGeMatrix3d::rotation(angle, XrGeVector3d::kZAxis, XrGePoint3d::kOrigin));
    out_ << L"  user coordinate system turned " << args[1] << L" degrees, origin " << point_text(origin) << L"\n";
    return true;
}

}  // namespace shell
