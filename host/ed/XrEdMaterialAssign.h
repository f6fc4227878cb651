// The host's material-assignment command "_MATERIALASSIGN". A material tool cannot call it: it
// leaves the material in the scene data service ("VodozEZI.SceneDataService") and sends the
// command's name; the command reads the service's MaterialName and IsApplyMaterial and gives
// the material to the objects of the current selection set in the current document.
#pragma once
#include <string>

#include "xred_api.h"

struct XrEdMaterialAssignResult {
    std::wstring material;  // as read from the service
    bool apply = false;     // IsApplyMaterial
    int assigned = 0;       // objects that took the material
    int skipped = 0;        // selected objects that could not take it
};

// RTNORM when the command ran (also with nothing selected, or IsApplyMaterial false: nothing is
// assigned then); RTERROR without a current document, without the service, with an empty name,
// a material not in the drawing or a refused lock. Every outcome is written on the command line.
XRED_API int xredMaterialAssign(XrEdMaterialAssignResult* result = nullptr);

// Runs a host command given as typed ("_MATERIALASSIGN\n": any case, the underscore and the
// closing newline optional). RTREJ for a command the host does not run itself.
XRED_API int xredRunHostCommand(const wchar_t* text);
