// The shell's built-in demo: what the module can do today, run end to end.
#pragma once

namespace shell {

// The lines run in order in one session, so each relies on what earlier ones left: named objects
// live until their release, and settings such as LIGHTINGUNITS hold until set again. Queued
// answers must stand before the command that asks for them, as the two points before "click copy"
// do. A leading "!" marks a command meant to fail, such as placing a light on its own target.
// Files follow the same order: mxexport writes demo_clay.xml before mximport reads it. In this raw
// literal, quotes and backslashes stand as typed, and only the closing parenthesis followed by
// demo and a quote ends it.
inline constexpr const wchar_t* kDemoScript = LR"demo(# VodozEZI host shell demo
echo -- the host loads the module as a plug-in
load
modules
echo -- the scene data service is one shared instance
create first VodozEZI.SceneDataService
create second {081C22B0-FAB3-47EF-8EDB-A966D8C51AA6}
same first second
get first MaterialName
get first IsApplyMaterial
get first IsMaterialToolCopied
get first IsInternalAssign
get first IsInternalAssignInSession
echo -- what one client writes, the next reads
set first MaterialName "Brushed Steel"
set first IsInternalAssignInSession true
get second MaterialName
get second IsInternalAssignInSession
echo -- flags are kept exactly as given
set second IsInternalAssign bool:1
get first IsInternalAssign
canunload
release first
release second
canunload
echo -- a drawing with lights: each light's COM object is the wrapper the module registered
drawing Studio
setvar LIGHTINGUNITS 0
addlight key Key spot (0,0,10) (0,0,0)
addlight fill Fill point (5,5,5) (5,5,0)
addlight sun Sun distant (0,0,100) (0,0,0)
addlight globe Globe web (2,2,8) (2,2,0)
lights
get key LightType
get fill LightType
get sun LightType
echo -- a web light shows as a point light unless the drawing is photometric
get globe LightType
setvar LIGHTINGUNITS 2
get globe LightType
get key AttenuationType
setvar LIGHTINGUNITS 0
get key AttenuationType
echo -- properties through IDispatch by name, with the light's own checks
set key Intensity 2.5
get key Intensity
set key Intensity -2
get key Intensity
set key HotSpot 0.4
get key HotSpot
set key StartLimit 5
get key EndLimit
set key GlyphDisplay "On"
get key GlyphDisplay
get key SourceVectorZ
echo -- members inherited from the host's entity interface
get key Layer
get key Handle
echo -- a position on the target is refused, and the user is told
!set key Position (0,0,0)
get key Position
userlog
echo -- a name another light has is refused with the host's dialog
set key Name "Fill"
userlog
set key Name "Key light"
echo -- a point light whose target lies on it becomes a spot aiming down
set fill FromVector (5,5,0)
set fill LightType "Spot"
get fill Target
lights
echo -- photometric values: a web light takes its lamp intensity from its web file's peak
setvar LIGHTINGUNITS 2
set globe WebFile "Testlamp_Isym4_43cef5d76a391dd85c41d4d09d68600d.ies"
get globe WebFile
get globe LampIntensity
set globe Intensity 0.5
get globe ResultIntensity
set globe LampIntensity "2000 cd"
get globe LampIntensity
get globe LampColor
set globe WebRotateZ 1.5707963267949
get globe WebRotateZ
echo -- a broken web file is refused, the user is told, and the light keeps its values
!set globe WebFile "bad\truncated_candela.ies"
userlog
get globe WebFile
get globe LampIntensity
echo -- a written unit does not change the method; the [method, value] form does
set globe LampIntensity "30 lx"
get globe LampIntensity
set globe LampIntensity [2,30.0]
get globe LampIntensity
echo -- illuminance is shown in lux, or in foot-candles when the drawing's units are American
setvar LIGHTINGUNITS 1
get globe ResultIntensity
setvar LIGHTINGUNITS 2
echo -- lamp colours: a temperature within 1000 to 20000 kelvin, or a preset
set globe LampColor [0,6500.0]
get globe LampColor
!set globe LampColor [0,999.0]
set globe LampColor [1,5]
get globe LampColor
echo -- shadow settings
get key Shadows
set key ShadowType "Soft (shadow map)"
get key ShadowType
set key MapSize "512px"
get key MapSize
set key Softness 3
get key Softness
!set key ShadowSamples 5000
get key ShadowSamples
echo -- numbers that are not finite never reach the drawing; the module keeps a trace of its refusals
failures
!set key ShadowRadius 1e999
failures
set key ShadowShape "Disk"
get key ShadowShape
set key ShadowRadius 0.25
get key ShadowRadius
echo -- the Properties palette, as the host shows a selected light
echo -- in a drawing that is not photometric: a distant light and a point light without a target
setvar LIGHTINGUNITS 0
properties sun
addlight lamp Lamp point (1,1,3) (1,1,0)
properties lamp
echo -- in a photometric drawing: a spot light, and a web light with its web file and rotation rows
setvar LIGHTINGUNITS 2
properties key
properties globe
echo -- two lights selected: common values, *VARIES* where they differ, and no name editing
properties key fill
echo -- the lamp-intensity button opens the host's dialog; the user enters intensity, method, lamp intensity, distance
answer values "1" "0" "1800" "1.5"
echo -- answers are typed: a message box asked first is a mismatch, gets its safe answer, and the entries wait
!set key Position (0,0,0)
userlog
dialog 25 globe
get globe LampIntensity
echo -- one lamp-colour edit over two lights (values is the short form of answer values)
values "0" "5000" "0" "0"
dialog 27 key globe
get key LampColor
get globe LampColor
userlog
release key
release fill
release sun
release globe
release lamp
release Studio
canunload
echo -- the host's tool palettes: catalogs are files on disk that load back the same
palette "Lighting Presets"
palette "Cameras and Views"
catalogs load
echo -- the palettes and their tools; a tool of a class nobody registered is refused, clearly
tools
!addtool cam "Cameras and Views" VeloHost.NoSuchTool
echo -- a camera tool on a palette, made as the palette makes it: site, stock tool, its tool data loaded
drawing Cameras
setvar AUPREC 2
load XrToolPalette.xrx
addtool cam "Cameras and Views" VodozEZI.CXrCameraToolPalette
set cam LensLength "50"
set cam FrontPlane 2.5
set cam DiffProp 2.5
toolprop cam Clipping "Front on"
echo -- its field of view in the drawing's angular units: degrees, then radians
get cam FieldOfView
setvar AUNITS 3
get cam FieldOfView
setvar AUNITS 0
echo -- the Properties palette over the tool (DiffProp is kept but never shown)
toolprops cam
echo -- its settings saved into its item's tool data
toolsave cam
tooldata cam
echo -- a second item made from that tool data has the same settings
addtool copy "Cameras and Views" VodozEZI.CXrCameraToolPalette
toolload copy cam
get copy LensLength
get copy FieldOfView
get copy Clipping
get copy FrontPlane
get copy DiffProp
echo -- a click starts the camera command, which asks for the camera's location, then its target
answer point (0,-12,1.7)
answer point (0,0,1)
click copy
userlog
echo -- without a working database a click fails; the next one runs again
workingdb none
!click copy
workingdb current
answer enter
click copy
echo -- dragging over the palette at a pixel point of its view, then leaving it
dragover cam "Cameras and Views" 10,60
dragleave cam
echo -- the camera tool builds the "CAMERAS" palette in a catalog of its own
call cam CreateToolPalette "" ""
tools
echo -- the catalogs on disk load back the same
catalogs load
tools
release cam
release copy
echo -- reals and angles as the drawing shows them (decimal, architectural; degrees, degrees/minutes/seconds)
rtos 1234.5678 2 2
rtos 30.5 4 2
angtos 0.785398163397 0 2
angtos 1.2345 1 2
echo -- a front view: a pixel of it as a point on its plane, and a point between world, user and display coordinates
view (0,0,0) (0,-1,0) 0 60
pixel 500 200
trans (10,0,10) world display
view (0,0,0) (0,0,1) 0 100
echo -- a camera tool's command asks for the camera's location, then its target from there
answer point (0,-12,1.7)
answer point (0,0,1)
camerago
userlog
echo -- drawing data dragged onto a palette while no camera is selected: refused; item images of XrTpCatalogRes.dll
addtool dragged "Cameras and Views" VodozEZI.CXrCameraToolPalette
!dragdrop dragged "Cameras and Views" 10,60 C:\drawings\cameras.dwg
tpimage RCDATA_64_POINTLIGHT
toolimage dragged RCDATA_32_CAMERA_TOOL
catalogs load
paletteimages "Cameras and Views"
release dragged
echo -- cameras are drawing objects with a view each; the selection's last object is the current one
addcamera north North (0,-10,2) (0,0,0)
cameras
select north
release north
echo -- a material in the drawing: channels, maps, textures, a data block and xdata, field by field
addmaterial Brick
!addmaterial brick
material Brick
echo -- a material definition read from its XML, shown as its records, changed and written out again
defread def '<Material description="Red brick"><classification><Classification unitsCode="8" formatVersion="1"/></classification><body><ArchitecturalMaterial name="Brick"/></body></Material>'
set def description "Old brick"
defwrite def
!defread bad '<!DOCTYPE Material><Material/>'
release def
echo -- material definitions: a physical and a shader material, each with a checker and a wood texture, written as XML
drawing Catalogue
addmaterial Clay clay.png
addmaterial Glaze glaze.png shader
mxexport Glaze
mxexport Clay demo_clay.xml
mxexport Glaze demo_glaze.xml
echo -- read into another drawing and compared field by field; a physical body carries no ambient or specular colour,
echo -- colours come back at factor 1, an image file's mapper as its offsets, scales and angle, and no texture mapper but a tree's
drawing Showroom
mximport Clay demo_clay.xml
mximport Glaze demo_glaze.xml
!mxcompare Catalogue Clay Showroom Clay
mxcompare Catalogue Glaze Showroom Glaze
echo -- a definition that is refused leaves no material behind
!mximport Broken '<Material description="no body"/>'
material
echo -- a drawing saved as a file of the host's format and opened again as a new document
drawing Filed
addlight filed Filed spot (1,2,9) (1,2,0)
release filed
addcamera filedview FiledView (0,-8,3) (0,0,0)
release filedview
addmaterial Tile
setvar INSUNITS 4
savedrawing demo.xrdraw
opendrawing demo.xrdraw
lights
cameras
material
echo -- the drawing's insertion units travel with its file: lights and materials read the same value
getvar INSUNITS
echo -- cameras in the Properties palette: a perspective camera shows its lens and field of view, a parallel one its frame
drawing Views
addcamera street Street (0,-10,1.7) (0,0,1.7)
addcamera plan Plan (0,0,20) (0,0,0) parallel
properties street
properties plan
echo -- clipping planes set and turned on by the palette's own text (another letter case is refused), then the rows again
set street FrontPlane 2
set street BackPlane -5
set street Clipping "Front and back on"
!set street Clipping "front and back on"
get street Clipping
properties street
cameras
release street
release plan
echo -- a selected camera dragged onto a palette becomes a camera tool with its settings; a click makes a second camera
drawing Dropping
addcamera wide Wide (0,-10,2) (0,0,1)
set wide LensLength 24
set wide Clipping "Front on"
set wide FrontPlane 1.5
select wide
addtool taker "Cameras and Views" VodozEZI.CXrCameraToolPalette
dragselection taker "Cameras and Views" 10,30 wideTool
get wideTool LensLength
get wideTool FieldOfView
get wideTool Clipping
get wideTool FrontPlane
tooldata wideTool
answer point (6,-6,2)
answer point (0,0,1)
click wideTool
userlog
cameras
release wide
release taker
release wideTool
echo -- lights tools on a palette: each keeps a whole light (a new item starts from its light type)
drawing Presets
setvar LIGHTINGUNITS 2
addtool point "Lighting Presets" VodozEZI.LightsTool "<ToolData><Light><LightType PropertyValue='2'/></Light></ToolData>"
addtool spot "Lighting Presets" VodozEZI.LightsTool "<ToolData><Light><LightType PropertyValue='3'/></Light></ToolData>"
addtool web "Lighting Presets" VodozEZI.LightsTool "<ToolData><Light><LightType PropertyValue='10'/></Light></ToolData>"
addtool sun "Lighting Presets" VodozEZI.LightsTool "<ToolData><Light><LightType PropertyValue='1'/></Light></ToolData>"
echo -- tool data without a target setting: point lights have none, the others do
get point HasTarget
get spot HasTarget
echo -- the cone is kept within 160 degrees, the falloff never inside the hotspot
set spot HotSpot 3.0
get spot HotSpot
get spot FallOff
set spot FallOff 0.8
get spot HotSpot
set spot ShadowType 2
set spot ShadowShape "Disk"
set spot ShadowRadius 0.25
echo -- the web tool takes its lamp intensity from its web file's peak
set web WebFile "Testlamp_Isym4_43cef5d76a391dd85c41d4d09d68600d.ies"
get web LampIntensity
set sun Intensity 0.8
tools
echo -- saved before it ever loaded photometry, a tool writes the photometric defaults
toolsave spot
tooldata spot
echo -- loaded back, it keeps its own photometric values from now on
toolload spot spot
echo -- the spot tool in the Properties palette; its lamp-intensity button: intensity, method, lamp intensity, distance
toolprops spot
values "" "1" "1200" "1"
dialog 25 spot
get spot LampIntensity
echo -- the four tools saved; the spot's tool data, with one area-shadow shape in metres
toolsave point
toolsave spot
toolsave web
toolsave sun
tooldata spot
echo -- a distant light's tool data has no area shadow
tooldata sun
echo -- a fifth item reloaded from the spot's tool data has its settings
addtool copy "Lighting Presets" VodozEZI.LightsTool "<ToolData><Light/></ToolData>"
toolload copy spot
get copy LightType
get copy LampIntensity
get copy ShadowShape
get copy ShadowRadius
tools
echo -- values no tool may keep are refused and change nothing: not finite, or radians whose degrees overflow
!set spot HotSpot 1e999
!set web WebRotateX 1e308
get web WebRotateX
echo -- a lamp colour given without its packed RGB makes a white lamp
set point LampColor [0,6500.0]
get point LampColor
echo -- rows picked as a user picks them: On or Off for a truth value; a name three rows share is named by its category
toolprop point "On/Off Status" "Off"
get point Status
!toolprop spot Type "Soft (sampled)"
toolprop spot "Rendered Shadow Details > Type" "Soft (sampled)"
echo -- tool data the tool refuses changes neither the tool nor its item's tool data
toolsave spot
!settooldata spot "<ToolData><Light><LightType PropertyValue='2'/><AreaShadow/></Light></ToolData>"
get spot LightType
!settooldata spot "<ToolData><Light><LightType PropertyValue='2'/><AreaShadow Samples='2'><Sphere Radius='-1e308'/></AreaShadow></Light></ToolData>"
get spot LightType
echo -- a general property's value that does not read as its type is not taken; the rest of the data loads
settooldata copy "<ToolData><Light><LightType PropertyValue='3'/><HotSpot PropertyValue='1,5'/><Intensity PropertyValue='0.5'/></Light></ToolData>"
get copy HotSpot
get copy Intensity
echo -- the tools placed no lights: the dialog's scratch light belongs to no drawing
lights
echo -- modelled objects: solids, a region, surfaces, a sub-d mesh and a line, with faces of their own
drawing Models
addmaterial Oak
addmaterial Brass
addbox crate (10,0,0) 4 2 1
rotate crate 30 (0,0,1) (10,0,0)
setmaterial crate Oak
setmaterial crate Brass 2
massprops crate
addcylinder post (0,0,2) 4 0.5
massprops post
addsphere ball (0,5,0) 1
massprops ball
addextrusion ell (0,0,3) (0,0,0) (4,0,0) (4,1,0) (1,1,0) (1,3,0) (0,3,0)
massprops ell
addregion plate (0,0,0) (4,0,0) (4,2,0) (0,2,0)
massprops plate
addsurface fence (0,0,2) (0,0,0) (1,0,0) (1,1,0)
massprops fence
addsubdmesh blob (0,-5,0) 2 2 2
setmaterial blob Brass 1
massprops blob
addline edge (0,0,0) (3,4,0)
massprops edge
echo -- a material released over the drawing: the box takes it whole, the cylinder with Ctrl on its top face only, each with a mapper fitted to its shape
drawing Applied
addmaterial Brick
addbox box (-20,0,0) 10 6 4
addcylinder can (20,0,0) 8 3
applymaterial Brick 280 300
applymaterial Brick 532 294 ctrl
massprops box
massprops can
applymaterial Brick 100 100
cmdline
echo -- a library material on the clipboard pasted into the drawing; a tool leaves it in the scene data service and _MATERIALASSIGN gives it to the selection
drawing Library
libmaterial Brick
pastematerial
!pastematerial
addlight lamp Lamp point (0,0,3) (0,0,0)
select lamp
create mailbox VodozEZI.SceneDataService
set mailbox MaterialName "Brick"
set mailbox IsInternalAssignInSession true
release mailbox
scenedata
materialassign
get lamp Material
release lamp
echo -- a library material dropped on a palette becomes a material tool with a swatch
drawing Materials
palette "Materials"
addtool matdrop "Materials" MaterialTool.CMaterialTool
libmaterial Brick
dropclipboard matdrop "Materials" 10,10 brick
paletteimages "Materials"
echo -- clicked: the material comes into the drawing under the tool's name, and _MATERIALASSIGN runs through the scene data service
click brick
material
scenedata
runsent
echo -- clicked again: the name clash dialog; copy makes Brick(1)
answer button 1001
click brick
material
scenedata
runsent
echo -- the tool dragged onto a box (overwriting the drawing's Brick), then with Ctrl onto one face of a cylinder: each takes the material with a mapper fitted to its shape
addbox box (-20,0,0) 10 6 4
addcylinder can (20,0,0) 8 3
answer button 1002
dragtool brick 280,300
answer button 1002
answer keys ctrl
dragtool brick 532,294
massprops box
massprops can
userlog
echo -- the add-only command of the tool's menu brings the material in and starts no command
libmaterial Oak
dropclipboard matdrop "Materials" 10,10 oak
menucommand oak 1
material
runsent
echo -- a copied material tool carries only its marker; pasting that onto a palette is refused
tooldata oak
copytool brick
clipboard
!pastetool matdrop "Materials"
libmaterial Glass
pastetool matdrop "Materials"
tools
release brick
release oak
release matdrop
echo -- the spot tool clicked: the sun warning accepted, the jig asks for the position, then the target
answer button 1
answer point (0,0,10)
answer point (5,0,0)
click spot
userlog
lights
echo -- the point tool dragged into the drawing and released at pixel 500,200: it stands there, asked nothing more
answer button 1
dragtool point 500,200
userlog
lights
echo -- a light dragged from the drawing onto the palette becomes a lights tool with its settings and name
addlight desk DeskLamp spot (2,2,3) (2,2,0)
set desk HotSpot 0.4
select desk
addtool taker "Lighting Presets" VodozEZI.LightsTool "<ToolData><Light/></ToolData>"
dragselection taker "Lighting Presets" 10,400 deskTool
get deskTool LightType
get deskTool HotSpot
echo -- the palette's items: a spot shows as a point light in a photometric drawing, with the badge at half the image size
paletteimages "Lighting Presets"
tools
release desk
release taker
release deskTool
echo -- the host unloads the module
unload
modules
)demo";

}  // namespace shell
