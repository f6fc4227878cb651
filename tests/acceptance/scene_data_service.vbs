' A script client of the scene data service: late binding through the registered type library.
Option Explicit
'@include script_checks.vbs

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

CheckTyped "MaterialName (fresh)", first.MaterialName, ""
CheckTyped "IsApplyMaterial (fresh)", first.IsApplyMaterial, True
CheckTyped "IsMaterialToolCopied (fresh)", first.IsMaterialToolCopied, False
CheckTyped "IsInternalAssign (fresh)", first.IsInternalAssign, False
CheckTyped "IsInternalAssignInSession (fresh)", first.IsInternalAssignInSession, False

first.MaterialName = "Polished Marble"
first.IsInternalAssignInSession = True
CheckTyped "MaterialName through the second client", second.MaterialName, "Polished Marble"
CheckTyped "IsInternalAssignInSession through the second client", second.IsInternalAssignInSession, True
second.IsApplyMaterial = False
CheckTyped "IsApplyMaterial through the first client", first.IsApplyMaterial, False

Set first = Nothing
Dim third
Set third = CreateObject("VodozEZI.SceneDataService")
CheckTyped "MaterialName after the writer let go", third.MaterialName, "Polished Marble"

Finish
