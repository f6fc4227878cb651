// A JScript client told why a call was refused, with the text of its HRESULT where the call has
// none of its own, and never with the text of an earlier refusal.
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

function refusal(call) {
    try {
        call();
    } catch (e) {
        return e;
    }
    return null;
}

function point(x, y, z) {
    var d = new ActiveXObject("Scripting.Dictionary");
    d.Add(0, x);
    d.Add(1, y);
    d.Add(2, z);
    return d.Items();
}

var app = new ActiveXObject("VeloHost.Application");
var doc = app.NewDocument("Refusal descriptions in JScript");
var spot = doc.AddLight("Spot1", 3, point(0, 0, 10), point(0, 0, 0));

var e = refusal(function () { spot.Position = point(0, 0, 0); });
check("a position on the target is refused", e && (e.number >>> 0).toString(16), "80004005");
var first = e ? e.description : "";
check("with a text", first.length > 0, true);

e = refusal(function () { return spot.EntityType; });
check("a refusal without a text of its own", e && (e.number >>> 0).toString(16), "80004001");
check("is told its HRESULT's text", e && e.description.substr(0, 15), "Not implemented");
check("not the earlier refusal's", e && e.description !== first, true);

check("a success raises nothing", refusal(function () { spot.Name = "Spot2"; }), null);
e = refusal(function () { spot.HotSpot = 200; });
check("a later refusal has a text", e !== null && e.description.length > 0, true);
check("not the last refusal's", e && /Not implemented/.test(e.description), false);

doc.Close();
WScript.Echo((checks - failures) + " passed, " + failures + " failed");
WScript.Quit(failures === 0 ? 0 : 1);
