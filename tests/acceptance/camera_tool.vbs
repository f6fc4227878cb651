' A script client of camera tools: a tool on a palette of the host's script root, configured by
' late binding, its tool data saved as text and loaded into a second tool.
Option Explicit
Dim failures, checks : failures = 0 : checks = 0

Sub Check(label, actual, expected)
    checks = checks + 1
    If actual = expected And VarType(actual) = VarType(expected) Then
        WScript.Echo "ok   " & label & " = " & actual
    Else
        WScript.Echo "FAIL " & label & ": got " & actual & " (type " & VarType(actual) & "), expected " & expected
        failures = failures + 1
    End If
End Sub

' The catalogs of this run go to the folder the test names in XRTC_CATALOG_FOLDER; earlier
' runs' catalogs are removed first.
Dim fso, folder
Set fso = CreateObject("Scripting.FileSystemObject")
folder = CreateObject("WScript.Shell").ExpandEnvironmentStrings("%XRTC_CATALOG_FOLDER%")
If folder <> "%XRTC_CATALOG_FOLDER%" And fso.FolderExists(folder) Then fso.DeleteFolder folder, True

Dim app, doc, palette, first, second, camera, copy, xml
Set app = CreateObject("VeloHost.Application")
Set doc = app.NewDocument("Camera tools")
Set palette = app.AddToolPalette("Script cameras")
Set first = palette.AddTool("VodozEZI.CXrCameraToolPalette")
Set camera = first.Tool

camera.LensLength = "50"
camera.RollAngle = "15"
camera.IsPlotable = True
camera.FrontPlane = 1.25
camera.BackPlane = -40.5
camera.Clipping = "front ON"
camera.DiffProp = 2.5
Check "Clipping (any case)", camera.Clipping, "Front on"
camera.LensLength = "-5"
Check "LensLength -5 ignored", camera.LensLength, "50.0000"
Check "FieldOfView of lens 50 in degrees", Left(camera.FieldOfView, 2), "40"

first.Save
xml = first.ToolData
Check "tool data names the lens length", InStr(xml, "<LensLength") > 0, True

Set second = palette.AddTool("VodozEZI.CXrCameraToolPalette")
second.ToolData = xml
Set copy = second.Tool
' This script engine has no Eval: every property is named.
Check "second tool's LensLength", copy.LensLength, camera.LensLength
Check "second tool's FieldOfView", copy.FieldOfView, camera.FieldOfView
Check "second tool's RollAngle", copy.RollAngle, camera.RollAngle
Check "second tool's IsPlotable", copy.IsPlotable, camera.IsPlotable
Check "second tool's FrontPlane", copy.FrontPlane, camera.FrontPlane
Check "second tool's BackPlane", copy.BackPlane, camera.BackPlane
Check "second tool's Clipping", copy.Clipping, camera.Clipping
Check "second tool's DiffProp", copy.DiffProp, camera.DiffProp
Check "palette holds both tools", palette.Count, CLng(2)

' Tool data with a document type declaration is refused and the tool keeps its values.
On Error Resume Next
second.ToolData = "<!DOCTYPE ToolData [<!ENTITY x ""y"">]><ToolData/>"
Check "a document type declaration raises an error", (Err.Number <> 0), True
Err.Clear
On Error GoTo 0
Check "second tool's lens length after the refusal", copy.LensLength, "50.0000"

Set copy = Nothing : Set camera = Nothing
Set second = Nothing : Set first = Nothing : Set palette = Nothing
doc.Close

WScript.Echo CStr(checks - failures) & " passed, " & failures & " failed"
If failures = 0 Then WScript.Quit 0
WScript.Quit 1
