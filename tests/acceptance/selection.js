// A script client of the selection in JScript: objects of a drawing selected through its
// document, as one object, a script array, or nothing.
//@include script_checks.js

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

doc.Close();
finish();
