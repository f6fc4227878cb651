' A script client of camera tools: a tool on a palette of the host's script root, configured by
' late binding, its tool data saved as text and loaded into a second tool.
Option Explicit
'@include script_checks.vbs

ClearCatalogFolder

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
CheckTyped "Clipping (any case)", camera.Clipping, "Front on"
camera.LensLength = "-5"
CheckTyped "LensLength -5 ignored", camera.LensLength, "50.0000"
CheckTyped "FieldOfView of lens 50 in degrees", Left(camera.FieldOfView, 2), "40"

first.Save
xml = first.ToolData
CheckTyped "tool data names the lens length", InStr(xml, "<LensLength") > 0, True

Set second = palette.AddTool("VodozEZI.CXrCameraToolPalette")
second.ToolData = xml
Set copy = second.Tool
' This script engine has no Eval: every property is named.
CheckTyped "second tool's LensLength", copy.LensLength, camera.LensLength
CheckTyped "second tool's FieldOfView", copy.FieldOfView, camera.FieldOfView
CheckTyped "second tool's RollAngle", copy.RollAngle, camera.RollAngle
CheckTyped "second tool's IsPlotable", copy.IsPlotable, camera.IsPlotable
CheckTyped "second tool's FrontPlane", copy.FrontPlane, camera.FrontPlane
CheckTyped "second tool's BackPlane", copy.BackPlane, camera.BackPlane
CheckTyped "second tool's Clipping", copy.Clipping, camera.Clipping
CheckTyped "second tool's DiffProp", copy.DiffProp, camera.DiffProp
CheckTyped "palette holds both tools", palette.Count, CLng(2)

' Tool data with a document type declaration is refused and the tool keeps its values.
On Error Resume Next
second.ToolData = "<!DOCTYPE ToolData [<!ENTITY x ""y"">]><ToolData/>"
CheckTyped "a document type declaration raises an error", (Err.Number <> 0), True
Err.Clear
On Error GoTo 0
CheckTyped "second tool's lens length after the refusal", copy.LensLength, "50.0000"

Set copy = Nothing : Set camera = Nothing
Set second = Nothing : Set first = Nothing : Set palette = Nothing
doc.Close

Finish
