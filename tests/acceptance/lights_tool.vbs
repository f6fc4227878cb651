' A script client of lights tools: a tool added to a palette of the host's script root by its
' ProgID with starting tool data, configured by late binding, saved, and clicked with the user's
' answers scripted; the new light is found in the drawing.
Option Explicit
'@include script_checks.vbs

ClearCatalogFolder

Dim app, doc, palette, item, lights, xml, light, second
Set app = CreateObject("VeloHost.Application")
' The palette runs a tool's command through the host's tool-palette service.
CheckTyped "the tool-palette service loads", app.LoadModule("XrToolPalette.xrx"), True
Set doc = app.NewDocument("Lights tools")
Set palette = app.AddToolPalette("Script lights")

' A lights tool refuses tool data without its own element: the item starts with some.
On Error Resume Next
Set item = palette.AddTool("VodozEZI.LightsTool")
CheckTyped "a lights tool without tool data is refused", (Err.Number <> 0), True
Err.Clear
On Error GoTo 0

Set item = palette.AddTool("VodozEZI.LightsTool", "<ToolData><Light><LightType PropertyValue='3'/></Light></ToolData>")
Set lights = item.Tool
CheckTyped "starting tool data loaded", lights.LightType, CLng(3)
lights.LightType = 2
lights.HasTarget = False
lights.Intensity = 0.5
item.Save
xml = item.ToolData
CheckTyped "tool data holds the light", InStr(xml, "<Light>") > 0, True
CheckTyped "tool data holds the type", InStr(xml, "<LightType PropertyValue=""2""") > 0, True

' The sun warning is accepted, then the jig's position is given.
app.PushAnswer 1
app.PushPointAnswer 3, 4, 5
item.Click
CheckTyped "one light in the drawing", doc.LightCount, CLng(1)
Set light = doc.FindLight("Pointlight1")
CheckTyped "the new light is found by its name", light Is Nothing, False
If Not light Is Nothing Then
    CheckTyped "its X", app.PointCoordinate(light.Position, 0), CDbl(3)
    CheckTyped "its Z", app.PointCoordinate(light.Position, 2), CDbl(5)
    CheckTyped "its intensity", light.Intensity, CDbl(0.5)
End If

' A second tool with the saved data places the next name.
Set second = palette.AddTool("VodozEZI.LightsTool", xml)
app.PushAnswer 1
app.PushPointAnswer 6, 0, 2
second.Click
CheckTyped "the second light takes the next name", doc.FindLight("Pointlight2") Is Nothing, False
CheckTyped "the user was asked for two positions", (InStr(app.UserLog, "point") > 0), True

Set light = Nothing : Set lights = Nothing : Set second = Nothing : Set item = Nothing : Set palette = Nothing
doc.Close

Finish
