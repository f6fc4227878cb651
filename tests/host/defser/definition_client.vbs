' A script client of the definition serializer: builds a small definition by late binding,
' writes it, reads it back and checks the records; a refused text raises an error.
Option Explicit
'@include script_checks.vbs

On Error Resume Next
Dim s
Set s = CreateObject("VeloDefinition.Serializer")
If Err.Number <> 0 Then
    WScript.Echo "FAIL CreateObject: " & Hex(Err.Number) & " " & Err.Description
    WScript.Quit 1
End If
On Error GoTo 0

Dim m, body, physical, gloss, slot, xml
Set m = s.create("Material")
m.initialize
m.identifier = "{6B29FC40-CA47-1067-B31D-00DD010662DA}"
m.application = "VELO"
m.description = "Red brick"
m.xdataValue2 = 2
m.optionBit1 = True
m.classification.unitsCode = 8

Set body = s.create("ArchitecturalMaterial")
body.initialize
body.name = "Brick"
Set gloss = s.create("FloatValue")
gloss.value = 0.25
Set body.physical.gloss = gloss
Set slot = s.create("MapSlot")
slot.initialize
slot.channel = 1
slot.name = "Diffuse Color"
slot.amount = 75
body.maps.slots.add slot
Set m.body = body

xml = s.write(m)
CheckTyped "body element written", InStr(xml, "<ArchitecturalMaterial name=""Brick""") > 0, True

Dim back
Set back = s.read(xml)
CheckTyped "description", back.description, "Red brick"
CheckTyped "xdata value 2", back.xdataValue2, 2
CheckTyped "option bit 1", back.optionBit1, True
CheckTyped "units code", back.classification.unitsCode, CLng(8)
CheckTyped "format version", back.classification.formatVersion, CSng(1)
CheckTyped "data block kind", back.dataBlock.blockKind, CLng(10)
CheckTyped "body name", back.body.name, "Brick"
CheckTyped "gloss", back.body.physical.gloss.value, CSng(0.25)
CheckTyped "slot count", back.body.maps.slots.count, CLng(1)
CheckTyped "slot amount", back.body.maps.slots(0).amount, 75
CheckTyped "slot enabled", back.body.maps.slots(0).enabled, True
back.body.maps.slots.add s.create("MapSlot")
Dim slotItem, channels
channels = ""
For Each slotItem In back.body.maps.slots
    channels = channels & "[" & slotItem.channel & "]"
Next
CheckTyped "For Each over the slots", channels, "[1][0]"

On Error Resume Next
Dim refused
Set refused = s.read("<Catalog/>")
CheckTyped "not a definition refused", Err.Number <> 0, True
CheckTyped "refusal source", Err.Source, "XrDefSer.DefinitionSerializer"
Err.Clear
m.body = 5
CheckTyped "a number is no body", Err.Number <> 0, True
CheckTyped "body refusal source", Err.Source, "XrDefSer.Material"
On Error GoTo 0

Finish
