' A script client of cameras: a camera added through the host's script root, every one of its
' properties read and written by name (late binding), and the refusals a script writer meets.
Option Explicit
'@include script_checks.vbs

' A real within `tolerance` of the expected one (this engine's Round keeps no decimals).
Sub CheckNear(label, actual, expected, tolerance)
    checks = checks + 1
    If Abs(actual - expected) <= tolerance Then
        WScript.Echo "ok   " & label & " = " & actual
    Else
        WScript.Echo "FAIL " & label & ": got " & actual & ", expected " & expected
        failures = failures + 1
    End If
End Sub

' A point read through the host application: this script engine cannot index arrays of doubles.
Sub CheckPoint(label, point, x, y, z)
    CheckNear label & " X", app.PointCoordinate(point, 0), x, 1E-9
    CheckNear label & " Y", app.PointCoordinate(point, 1), y, 1E-9
    CheckNear label & " Z", app.PointCoordinate(point, 2), z, 1E-9
End Sub

' The error a statement raised ("" when none), cleared.
Function Refusal()
    Refusal = ""
    If Err.Number <> 0 Then Refusal = "error: " & Err.Description
    If Err.Number <> 0 And Err.Description = "" Then Refusal = "error " & Hex(Err.Number)
    Err.Clear
End Function

Dim app, doc, cam, again, other, outcome
Set app = CreateObject("VeloHost.Application")
Set doc = app.NewDocument("Cameras")
Set cam = doc.AddCamera("North", Array(0, -10, 0), Array(0, 0, 0))

' What a new camera shows: a 50 mm lens on the 36 mm film, the frame at the target following it.
Check "Name", cam.Name, "North"
CheckPoint "Location", cam.Location, 0, -10, 0
CheckPoint "Target", cam.Target, 0, 0, 0
Check "LensLength", cam.LensLength, 50
CheckNear "FieldOfView of lens 50", cam.FieldOfView, 0.6911, 1E-4
CheckNear "FrameWidth", cam.FrameWidth, 7.2, 1E-9
CheckNear "FrameHeight", cam.FrameHeight, 4.8, 1E-9
Check "RollAngle", cam.RollAngle, 0
Check "IsPlotable", cam.IsPlotable, False
Check "FrontPlane", cam.FrontPlane, 0
Check "BackPlane", cam.BackPlane, 0
Check "Clipping", cam.Clipping, "Off"

' Lens, field of view and frame follow each other; 0 or a negative lens or angle is ignored.
cam.LensLength = 0
Check "LensLength 0 ignored", cam.LensLength, 50
cam.LensLength = -35
Check "LensLength -35 ignored", cam.LensLength, 50
cam.FieldOfView = 0
Check "FieldOfView 0 ignored", cam.LensLength, 50
cam.FieldOfView = -1
Check "FieldOfView -1 ignored", cam.LensLength, 50
cam.LensLength = 100
CheckNear "FrameWidth after lens 100", cam.FrameWidth, 3.6, 1E-9
CheckNear "FrameHeight after lens 100", cam.FrameHeight, 2.4, 1E-9
cam.FieldOfView = 2 * Atn(0.18)
CheckNear "LensLength after FieldOfView", cam.LensLength, 100, 1E-9
cam.FrameWidth = 7.2
CheckNear "LensLength after FrameWidth 7.2", cam.LensLength, 50, 1E-9
CheckNear "FrameHeight keeps the ratio", cam.FrameHeight, 4.8, 1E-9
cam.FrameHeight = 1.2
CheckNear "FrameWidth after FrameHeight 1.2", cam.FrameWidth, 1.8, 1E-9
CheckNear "LensLength after FrameHeight 1.2", cam.LensLength, 200, 1E-9

cam.RollAngle = 0.5
Check "RollAngle", cam.RollAngle, 0.5

' A plottable camera reads True, which is -1, not 1.
cam.IsPlotable = True
Check "IsPlotable", CInt(cam.IsPlotable), -1
Check "IsPlotable is a truth value", VarType(cam.IsPlotable), vbBoolean
cam.IsPlotable = False
Check "IsPlotable off", cam.IsPlotable, False

' The front plane never lies behind the back plane: the other one moves.
cam.FrontPlane = 2
cam.BackPlane = -3
Check "FrontPlane", cam.FrontPlane, 2
Check "BackPlane", cam.BackPlane, -3
cam.BackPlane = 5
Check "FrontPlane moved with BackPlane 5", cam.FrontPlane, 5
cam.FrontPlane = -4
Check "BackPlane moved with FrontPlane -4", cam.BackPlane, -4

' Clipping takes the palette's four texts exactly; any other text, or another letter case, is
' refused and changes nothing.
Dim state
For Each state In Array("Front on", "Back on", "Front and back on", "Off")
    cam.Clipping = state
    Check "Clipping " & state, cam.Clipping, state
Next
cam.Clipping = "Back on"
On Error Resume Next
cam.Clipping = "back on"
outcome = Refusal()
cam.Clipping = "FRONT ON"
outcome = outcome & "|" & Refusal()
cam.Clipping = "Sideways"
outcome = outcome & "|" & Refusal()
On Error GoTo 0
Check "wrong letter case and unknown texts refused", InStr(outcome, "||") = 0 And Left(outcome, 5) = "error", True
Check "Clipping unchanged", cam.Clipping, "Back on"

' Location is always the target plus the view direction: moving one keeps the other, the lens
' stays and the frame follows the distance.
cam.LensLength = 50
cam.Location = Array(3, 4, 0)
CheckPoint "Location", cam.Location, 3, 4, 0
CheckPoint "Target kept", cam.Target, 0, 0, 0
CheckNear "FrameWidth at distance 5", cam.FrameWidth, 3.6, 1E-9
cam.Target = Array(3, 4, -10)
CheckPoint "Target", cam.Target, 3, 4, -10
CheckPoint "Location kept", cam.Location, 3, 4, 0
Check "LensLength kept", cam.LensLength, 50
CheckNear "FrameWidth at distance 10", cam.FrameWidth, 7.2, 1E-9
On Error Resume Next
cam.Location = "here"
outcome = Refusal()
On Error GoTo 0
Check "a Location that is no point refused", Left(outcome, 5), "error"
' An eye on the target is no camera: the host keeps the camera as it was.
cam.Location = Array(3, 4, -10)
CheckPoint "Location after the refusals", cam.Location, 3, 4, 0

' Renamed, found by its new name in any case: the same wrapper.
cam.Name = "Overhead"
Set again = doc.FindCamera("OVERHEAD")
Check "FindCamera after a rename is the same object", again Is cam, True
Check "the old name finds nothing", doc.FindCamera("North") Is Nothing, True
again.RollAngle = 0
Check "RollAngle through the second reference", cam.RollAngle, 0

' A second camera without a name takes the next free one; a taken name is refused with its text.
Set other = doc.AddCamera("", Array(0, 0, 5), Array(0, 0, 0))
Check "an unnamed camera's name", other.Name, "Camera1"
On Error Resume Next
doc.AddCamera "overhead", Array(1, 0, 0), Array(0, 0, 0)
outcome = Refusal()
On Error GoTo 0
Check "a taken name refused", outcome, "error: Duplicate record name"
On Error Resume Next
doc.AddCamera "Flat", Array(1, 1, 1), Array(1, 1, 1)
outcome = Refusal()
On Error GoTo 0
Check "a camera on its target refused", outcome, "error: Invalid input"
Check "the refused cameras are not there", doc.FindCamera("Flat") Is Nothing, True

Set cam = Nothing
Set again = Nothing
Set other = Nothing
doc.Close

Finish
