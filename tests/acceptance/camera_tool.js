// A script client of camera tools in JScript: a tool on a palette of the host's script root,
// configured by late binding, its tool data saved as text and loaded into a second tool.
//@include script_checks.js

clearCatalogFolder();

var app = new ActiveXObject("VeloHost.Application");
var doc = app.NewDocument("Camera tools in JScript");
var palette = app.AddToolPalette("JScript cameras");
var first = palette.AddTool("VodozEZI.CXrCameraToolPalette");
var camera = first.Tool;

camera.LensLength = "35";
camera.RollAngle = "-30";
camera.IsPlotable = false;
camera.FrontPlane = 0.1;
camera.BackPlane = 1e6 / 3;
camera.Clipping = "Back on";
camera.DiffProp = -7.125;
check("Clipping", camera.Clipping, "Back on");
camera.FieldOfView = "90";
check("LensLength after FieldOfView 90", camera.LensLength, "18.0000");

first.Save();
var xml = first.ToolData;
check("tool data names the clipping", xml.indexOf("<Clipping") >= 0, true);

var second = palette.AddTool("VodozEZI.CXrCameraToolPalette");
second.ToolData = xml;
var copy = second.Tool;
var names = ["LensLength", "FieldOfView", "RollAngle", "IsPlotable", "FrontPlane", "BackPlane", "Clipping", "DiffProp"];
for (var i = 0; i < names.length; i++)
    check("second tool's " + names[i], copy[names[i]], camera[names[i]]);
check("palette holds both tools", palette.Count, 2);

var refused = false;
try {
    second.ToolData = "<ToolData><Tool>";
} catch (e) {
    refused = true;
}
check("text that does not parse raises an error", refused, true);
check("second tool's lens length after the refusal", copy.LensLength, "18.0000");

doc.Close();
finish();
