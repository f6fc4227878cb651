// Shell commands that play what a tool meets in the host: an absent working database, and the
// camera tool's command.
#include "XrCameraApp.h"
#include "db/environment/XrDbHostApplicationServices.h"
#include "ed/XrApDocument.h"
#include "point_text.h"
#include "shell_session.h"

namespace shell {
namespace {

const wchar_t* on_off(bool on) { return on ? L"on" : L"off"; }

// Writes the values the command was given first, then how the run ended. A toggle such as clipping
// reads on or off, a plain flag true or false.
void write_run(std::wostream& out, const XrCameraToolGoRun& run) {
    out << L"  cameraToolGo(lens " << run.lensLength << L", roll " << run.rollAngle << L", plottable "
        << (run.plottable ? L"true" : L"false") << L", front " << run.frontPlane << L", back " << run.backPlane
        << L", front clipping " << on_off(run.frontClipOn) << L", back clipping " << on_off(run.backClipOn)
        << L", from a tool " << (run.fromTool ? L"true" : L"false") << L")\n";
    // The outcome decides which points are shown: neither without a location, only the location
    // without a target, and both once the user has picked both, whether or not a camera came of
    // it.
    switch (run.outcome) {
    case XrCameraToolGoRun::kNoLocation: out << L"    no location: ended without a camera\n"; break;
    case XrCameraToolGoRun::kNoTarget:
        out << L"    location " << point_text(run.location) << L", no target: ended without a camera\n";
        break;
    case XrCameraToolGoRun::kPicked:
        out << L"    location " << point_text(run.location) << L", target " << point_text(run.target)
            << L": camera \"" << run.cameraName << L"\" made\n";
        break;
    case XrCameraToolGoRun::kNotMade:
        out << L"    location " << point_text(run.location) << L", target " << point_text(run.target)
            << L": no camera could be made\n";
        break;
    }
}

}  // namespace

// Sets the working database, then asks the services for it again, so the line written shows what
// they now answer and not just what was requested. An unknown word is refused before anything is
// read back.
bool session::cmd_workingdb(const std::vector<std::wstring>& args) {
    XrDbHostApplicationServices* services = xrdbHostApplicationServices();
    if (args[1] == L"none") {
        services->setWorkingDatabase(nullptr);
    } else if (args[1] == L"current") {
        services->followCurrentDocument();
    } else {
        return out_ << L"  workingdb none|current\n", false;
    }
    XrDbDatabase* db = services->workingDatabase();
    XrApDocument* doc = xrDocManager()->document(db);
    // A working database for which no document is found is still reported, with "?" in place of
    // the title.
    if (!db) out_ << L"  no working database\n";
    else out_ << L"  the working database is drawing \"" << (doc ? doc->title() : L"?") << L"\"'s\n";
    return true;
}

// With a new camera tool's settings, as a click on it starts the command.
bool session::cmd_camerago(const std::vector<std::wstring>&) {
    // Runs logged earlier are dropped first, so that what is written below comes from this command
    // alone.
    XrCameraApp::app()->clearToolGoLog();
    const int result = XrCameraApp::cameraToolGo(0, 0, false, 0, 0, false, false, true);
    write_camera_runs();
    return result != RTERROR;
}

// Writing also empties the log, so each run is reported once. Callers clear the log before they
// start something that may run the camera command, and call this afterwards.
void session::write_camera_runs() {
    XrCameraApp* camera = XrCameraApp::app();
    for (const XrCameraToolGoRun& run : camera->toolGoLog()) write_run(out_, run);
    camera->clearToolGoLog();
}

}  // namespace shell
