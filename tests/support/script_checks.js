// The checks of the JScript clients and their closing line "N passed, M failed", which is the
// verdict ctest reads. A client takes this text in with the line "//@include script_checks.js"
// (see xr_add_script_test).
var failures = 0, checks = 0;

function check(label, actual, expected) {
    checks++;
    if (actual === expected) {
        WScript.Echo("ok   " + label + " = " + actual);
    } else {
        WScript.Echo("FAIL " + label + ": got " + actual + " (" + typeof actual + "), expected " + expected);
        failures++;
    }
}

// The catalogs of this run go to the folder the test names in XRTC_CATALOG_FOLDER; earlier
// runs' catalogs are removed first.
function clearCatalogFolder() {
    var fso = new ActiveXObject("Scripting.FileSystemObject");
    var folder = new ActiveXObject("WScript.Shell").ExpandEnvironmentStrings("%XRTC_CATALOG_FOLDER%");
    if (folder !== "%XRTC_CATALOG_FOLDER%" && fso.FolderExists(folder)) fso.DeleteFolder(folder, true);
}

// The closing line, and the exit code: 0 when no check failed.
function finish() {
    WScript.Echo((checks - failures) + " passed, " + failures + " failed");
    WScript.Quit(failures === 0 ? 0 : 1);
}
