' A script client of the scene data service: late binding through the registered type library.
Option Explicit
Dim failures : failures = 0

Sub Check(label, actual, expected)
    If actual = expected And VarType(actual) = VarType(expected) Then
        WScript.Echo "ok   " & label & " = " & actual
    Else
        WScript.Echo "FAIL " & label & ": got " & actual & " (type " & VarType(actual) & "), expected " & expected
        failures = failures + 1
    End If
End Sub

On Error Resume Next
Dim first, second
Set first = CreateObject("VodozEZI.SceneDataService")
If Err.Number <> 0 Then
    WScript.Echo "FAIL CreateObject: " & Hex(Err.Number) & " " & Err.Description
    WScript.Quit 1
End If
Set second = CreateObject("VodozEZI.SceneDataService.1")
If Err.Number <> 0 Then
    WScript.Echo "FAIL CreateObject by versioned ProgID: " & Hex(Err.Number)
    WScript.Quit 1
End If
On Error GoTo 0

Check "MaterialName (fresh)", first.MaterialName, ""
Check "IsApplyMaterial (fresh)", first.IsApplyMaterial, True
Check "IsMaterialToolCopied (fresh)", first.IsMaterialToolCopied, False
Check "IsInternalAssign (fresh)", first.IsInternalAssign, False
Check "IsInternalAssignInSession (fresh)", first.IsInternalAssignInSession, False

first.MaterialName = "Polished Marble"
first.IsInternalAssignInSession = True
Check "MaterialName through the second client", second.MaterialName, "Polished Marble"
Check "IsInternalAssignInSession through the second client", second.IsInternalAssignInSession, True
second.IsApplyMaterial = False
Check "IsApplyMaterial through the first client", first.IsApplyMaterial, False

Set first = Nothing
Dim third
Set third = CreateObject("VodozEZI.SceneDataService")
Check "MaterialName after the writer let go", third.MaterialName, "Polished Marble"

If failures = 0 Then
    WScript.Echo "1 passed, 0 failed"
    WScript.Quit 0
End If
WScript.Echo "0 passed, " & failures & " failed"
WScript.Quit 1
