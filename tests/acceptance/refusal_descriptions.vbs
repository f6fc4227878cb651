' A script client told why a call was refused, with the text of its HRESULT where the call has
' none of its own, and never with the text of an earlier refusal.
Option Explicit
Dim failures, checks : failures = 0 : checks = 0

Sub Check(label, actual, expected)
    checks = checks + 1
    If actual = expected Then
        WScript.Echo "ok   " & label & " = " & actual
    Else
        WScript.Echo "FAIL " & label & ": got " & actual & ", expected " & expected
        failures = failures + 1
    End If
End Sub

Dim app, doc, spot, n, first
Set app = CreateObject("VeloHost.Application")
Set doc = app.NewDocument("Refusal descriptions")
Set spot = doc.AddLight("Spot1", 3, Array(0, 0, 10), Array(0, 0, 0))

On Error Resume Next
spot.Position = Array(0, 0, 0)
Check "a position on the target is refused", Hex(Err.Number), "80004005"
first = Err.Description
Check "with a text", Len(first) > 0, True
Err.Clear

n = spot.EntityType
Check "a refusal without a text of its own", Hex(Err.Number), "80004001"
Check "is told its HRESULT's text", Left(Err.Description, 15), "Not implemented"
Check "not the earlier refusal's", Err.Description <> first, True
Err.Clear

spot.Name = "Spot2"
Check "a success raises nothing", Err.Number, 0
spot.HotSpot = 200
Check "a later refusal", Err.Number <> 0, True
Check "has a text", Len(Err.Description) > 0, True
Check "not the last refusal's", InStr(Err.Description, "Not implemented"), 0
Err.Clear
On Error GoTo 0

Set spot = Nothing
doc.Close
WScript.Echo CStr(checks - failures) & " passed, " & failures & " failed"
If failures = 0 Then WScript.Quit 0
WScript.Quit 1
