' A script client of the definition serializer: builds a small definition by late binding,
' writes it, reads it back and checks the records; a refused text raises an error.
Option Explicit
Dim failures : failures = 0
Dim passes : passes = 0

Sub Check(label, actual, expected)
    If actual = expected And VarType(actual) = VarType(expected) Then
        WScript.Echo "ok   " & label & " = " & actual
        passes = passes + 1
    Else
        WScript.Echo "FAIL " & label & ": got " & actual & " (type " & VarType(actual) & "), expected " & expected
        failures = failures + 1
    End If
End Sub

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
Check "body element written", InStr(xml, "<ArchitecturalMaterial name=""Brick""") > 0, True

Dim back
Set back = s.read(xml)
Check "description", back.description, "Red brick"
Check "xdata value 2", back.xdataValue2, 2
Check "option bit 1", back.optionBit1, True
Check "units code", back.classification.unitsCode, CLng(8)
Check "format version", back.classification.formatVersion, CSng(1)
Check "data block kind", back.dataBlock.blockKind, CLng(10)
Check "body name", back.body.name, "Brick"
Check "gloss", back.body.physical.gloss.value, CSng(0.25)
Check "slot count", back.body.maps.slots.count, CLng(1)
Check "slot amount", back.body.maps.slots(0).amount, 75
Check "slot enabled", back.body.maps.slots(0).enabled, True
back.body.maps.slots.add s.create("MapSlot")
Dim slotItem, channels
channels = ""
For Each slotItem In back.body.maps.slots
    channels = channels & "[" & slotItem.channel & "]"
Next
Check "For Each over the slots", channels, "[1][0]"

On Error Resume Next
Dim refused
Set refused = s.read("<Catalog/>")
Check "not a definition refused", Err.Number <> 0, True
Check "refusal source", Err.Source, "XrDefSer.DefinitionSerializer"
Err.Clear
m.body = 5
Check "a number is no body", Err.Number <> 0, True
Check "body refusal source", Err.Source, "XrDefSer.Material"
On Error GoTo 0

If failures = 0 Then
    WScript.Echo passes & " passed, 0 failed"
    WScript.Quit 0
End If
WScript.Echo passes & " passed, " & failures & " failed"
WScript.Quit 1
