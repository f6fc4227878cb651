' The checks of the VBScript clients and their closing line "N passed, M failed", which is the
' verdict ctest reads (cscript exits 0 even when a script does not parse). A client takes this
' text in with the line "'@include script_checks.vbs" (see xr_add_script_test).
Dim failures, checks : failures = 0 : checks = 0

' The value equals the expected one, as "=" compares them.
Sub Check(label, actual, expected)
    checks = checks + 1
    If actual = expected Then
        WScript.Echo "ok   " & label & " = " & actual
    Else
        WScript.Echo "FAIL " & label & ": got " & actual & ", expected " & expected
        failures = failures + 1
    End If
End Sub

' The value equals the expected one and is of its type.
Sub CheckTyped(label, actual, expected)
    checks = checks + 1
    If actual = expected And VarType(actual) = VarType(expected) Then
        WScript.Echo "ok   " & label & " = " & actual
    Else
        WScript.Echo "FAIL " & label & ": got " & actual & " (type " & VarType(actual) & "), expected " & expected
        failures = failures + 1
    End If
End Sub

' The catalogs of this run go to the folder the test names in XRTC_CATALOG_FOLDER; earlier runs'
' catalogs are removed first.
Sub ClearCatalogFolder()
    Dim fso, folder
    Set fso = CreateObject("Scripting.FileSystemObject")
    folder = CreateObject("WScript.Shell").ExpandEnvironmentStrings("%XRTC_CATALOG_FOLDER%")
    If folder <> "%XRTC_CATALOG_FOLDER%" And fso.FolderExists(folder) Then fso.DeleteFolder folder, True
End Sub

' The closing line, and the exit code: 0 when no check failed.
Sub Finish()
    WScript.Echo CStr(checks - failures) & " passed, " & failures & " failed"
    If failures = 0 Then WScript.Quit 0
    WScript.Quit 1
End Sub
