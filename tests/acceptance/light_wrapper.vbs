' A script client of lights: a drawing made through the host's automation root, a spot light
' in it, and its properties read and written by late binding.
Option Explicit
'@include script_checks.vbs

Dim app, doc, spot, p, again, n, first
Set app = CreateObject("VeloHost.Application")
Set doc = app.NewDocument("Acceptance")
doc.SetVariable "LIGHTINGUNITS", 0
Set spot = doc.AddLight("Spot1", 3, Array(0, 0, 10), Array(0, 0, 0))

Check "Name", spot.Name, "Spot1"
Check "LightType", spot.LightType, "Spot"
spot.Intensity = -2
Check "Intensity after -2", spot.Intensity, 0
spot.Status = False
Check "Status", spot.Status, False
spot.Status = True
Check "Status", spot.Status, True
spot.AttenuationType = "inverse linear"
Check "AttenuationType (any case)", spot.AttenuationType, "Inverse Linear"
spot.StartLimit = 5
Check "EndLimit after StartLimit 5", spot.EndLimit, 10

' A member inherited from the host's entity interface.
Check "Layer", spot.Layer, "0"
doc.AddLayer "Lamps"
spot.Layer = "Lamps"
Check "Layer after the write", spot.Layer, "Lamps"

' Points come back as arrays of doubles, which this script engine cannot index: the host
' application reads their coordinates.
spot.Position = Array(1, 2, 3)
p = spot.Position
Check "Position X", app.PointCoordinate(p, 0), 1
Check "Position Z", app.PointCoordinate(p, 2), 3
Check "SourceVectorZ", spot.SourceVectorZ, -3

' A position on the target is refused, and the user is told once.
On Error Resume Next
spot.Position = Array(0, 0, 0)
Check "refused Position raises an error", (Err.Number <> 0), True
Err.Clear
On Error GoTo 0
p = spot.Position
Check "Position unchanged", app.PointCoordinate(p, 0), 1
Check "message shown", InStr(app.UserLog, "message box") > 0, True

' The same light found again is the same wrapper.
Set again = doc.FindLight("Spot1")
again.Intensity = 7
Check "Intensity through the second reference", spot.Intensity, 7

spot.LightType = "Point"
Check "LightType after the write", spot.LightType, "Point"
doc.SetVariable "LIGHTINGUNITS", 2
spot.LightType = "Web"
Check "web light in a photometric drawing", spot.LightType, "Web"
doc.SetVariable "LIGHTINGUNITS", 0
Check "web light in a drawing that is not photometric", spot.LightType, "Point"

' Why a call was refused: the text of its HRESULT where the call has none of its own, and never
' the text of an earlier refusal.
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

spot.Name = "Spot1"
Check "a success raises nothing", Err.Number, 0
spot.HotSpot = 200
Check "a later refusal", Err.Number <> 0, True
Check "has a text", Len(Err.Description) > 0, True
Check "not the last refusal's", InStr(Err.Description, "Not implemented"), 0
Err.Clear
On Error GoTo 0

Set spot = Nothing
Set again = Nothing
doc.Close

Finish
