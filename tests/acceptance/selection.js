// A script client of the selection in JScript: objects of a drawing selected through its
// document, as one object, a script array, or nothing; and what a light's refusals tell it.
//@include script_checks.js

// The exception a call raised, or null.
function refusal(call) {
    try {
        call();
    } catch (e) {
        return e;
    }
    return null;
}

// Points go as arrays of the host's kind (a JScript array is an object of its own).
function point(x, y, z) {
    var d = new ActiveXObject("Scripting.Dictionary");
    d.Add(0, x);
    d.Add(1, y);
    d.Add(2, z);
    return d.Items();
}

var app = new ActiveXObject("VeloHost.Application");
var doc = app.NewDocument("Selection in JScript");
var key = doc.AddLight("Key", 3, point(0, 0, 10), point(0, 0, 0));
var fill = doc.AddLight("Fill", 2, point(5, 0, 10), point(0, 0, 0));
check("nothing selected at first", doc.SelectionCount, 0);

doc.Select([key, fill]);
check("a script array selects each", doc.SelectionCount, 2);
doc.Select(key);
check("one object", doc.SelectionCount, 1);

var refused = false;
try {
    doc.Select([key, 3]);
} catch (e) {
    refused = true;
}
check("a number in the array is refused", refused, true);
check("the refusal keeps the selection", doc.SelectionCount, 1);

doc.Select();
check("nothing given selects nothing", doc.SelectionCount, 0);

// Why a call was refused: the text of its HRESULT where the call has none of its own, and never
// the text of an earlier refusal.
var e = refusal(function () { key.Position = point(0, 0, 0); });
check("a position on the target is refused", e && (e.number >>> 0).toString(16), "80004005");
var first = e ? e.description : "";
check("with a text", first.length > 0, true);

e = refusal(function () { return key.EntityType; });
check("a refusal without a text of its own", e && (e.number >>> 0).toString(16), "80004001");
check("is told its HRESULT's text", e && e.description.substr(0, 15), "Not implemented");
check("not the earlier refusal's", e && e.description !== first, true);

check("a success raises nothing", refusal(function () { key.Name = "Key"; }), null);
e = refusal(function () { key.HotSpot = 200; });
check("a later refusal has a text", e !== null && e.description.length > 0, true);
check("not the last refusal's", e && /Not implemented/.test(e.description), false);

doc.Close();
finish();
