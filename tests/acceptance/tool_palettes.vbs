' A script client of the host's tool palettes: a palette made through the automation root, the
' errors a script writer meets, as exceptions with clear texts, and tool data a tool refuses.
Option Explicit
'@include script_checks.vbs

' The catalogs of this run go to the folder the test names in XRTC_CATALOG_FOLDER.
Dim shell, fso, folder
Set shell = CreateObject("WScript.Shell")
Set fso = CreateObject("Scripting.FileSystemObject")
folder = shell.ExpandEnvironmentStrings("%XRTC_CATALOG_FOLDER%")
If folder = "%XRTC_CATALOG_FOLDER%" Then
    WScript.Echo "FAIL XRTC_CATALOG_FOLDER is not set"
    WScript.Quit 1
End If
If fso.FolderExists(folder) Then fso.DeleteFolder folder, True

Dim app, palette, item
Set app = CreateObject("VeloHost.Application")
Set palette = app.AddToolPalette("Cameras")
Check "Name", palette.Name, "Cameras"
Check "Count", palette.Count, 0
Check "ID in braces", Left(palette.ID, 1) & Mid(palette.ID, 38, 1), "{}"
Check "saved with the tool catalogs", fso.FolderExists(folder & "\Tools"), True

On Error Resume Next
Set item = palette.AddTool("VeloHost.NoSuchTool")
Check "an unknown ProgID raises", Err.Number <> 0, True
Check "its text names it", InStr(Err.Description, """VeloHost.NoSuchTool""") > 0, True
Err.Clear
Set item = palette(0)
Check "a missing item raises", InStr(Err.Description, "no item 0") > 0, True
Err.Clear
On Error GoTo 0
Check "Count after the refusal", palette.Count, 0

' Tool data the tool refuses leaves the item's tool data as it was.
Dim doc, lamp, kept
Set doc = app.NewDocument("Refused tool data")
Set lamp = palette.AddTool("VodozEZI.LightsTool", "<ToolData><Light><LightType PropertyValue='3'/></Light></ToolData>")
kept = lamp.ToolData
On Error Resume Next
lamp.ToolData = "<ToolData><Light><LightType PropertyValue='2'/><AreaShadow/></Light></ToolData>"
Check "refused tool data raises", InStr(Err.Description, "did not load its tool data") > 0, True
Err.Clear
lamp.ToolData = "<ToolData/>"
Check "empty tool data raises", Err.Number <> 0, True
Err.Clear
On Error GoTo 0
Check "the item keeps its tool data", lamp.ToolData, kept
Set lamp = Nothing
Set doc = Nothing

Set palette = Nothing
Set app = Nothing
fso.DeleteFolder folder, True

Finish
