' A script client of material tools: a tool added to a palette of the host's script root with a
' material definition in its tool data, clicked; the scene data service then holds the material
' for the host's assignment command. The palette item's name is the material's name (the item
' takes the tool's name here). A second click meets the name clash and copies.
Option Explicit
'@include script_checks.vbs

ClearCatalogFolder

Dim app, doc, palette, item, service
Set app = CreateObject("VeloHost.Application")
Set doc = app.NewDocument("Material tools")
Set palette = app.AddToolPalette("Script materials")
Set item = palette.AddTool("MaterialTool.CMaterialTool", _
    "<ToolData><Material><body><ArchitecturalMaterial name=""Slate""/></body></Material></ToolData>")

Dim name : name = item.Name
item.Click
CheckTyped "the item's name is kept in the tool data", InStr(item.ToolData, "<ItemName>" & name & "</ItemName>") > 0, True
Set service = CreateObject("VodozEZI.SceneDataService")
CheckTyped "the clicked tool's material", service.MaterialName, name
CheckTyped "IsApplyMaterial", service.IsApplyMaterial, True
CheckTyped "IsInternalAssignInSession", service.IsInternalAssignInSession, True
Set service = Nothing

' The material is in the drawing now: the clash dialog's copy button makes the next name.
app.PushAnswer 1001
item.Click
Set service = CreateObject("VodozEZI.SceneDataService")
CheckTyped "the second click copies", service.MaterialName, name & "(1)"
Set service = Nothing

Set item = Nothing : Set palette = Nothing
doc.Close

Finish
