// Picking in the current view: selection sets made by hit-testing points against the objects of
// the current drawing's model space, the topmost face at a point, entity names, the subentity
// types picking reports, the always-pick setting and the key state that picking reads.
//
// Selection modes of xredSSGet (points in user coordinates, three doubles each):
//   "_I"            the implied selection (no points)
//   "_+C:S"         crossing: every object that crosses the view rectangle of pt1 and pt2
//   "_+.:A:S"       the topmost object under pt1
//   "_+.:V:A:S:E"   the same, for a pick that goes on to ask for the topmost face
// An object is under a point when the line of sight through it (along the view direction) meets
// one of its triangles, or passes within kXrEdPickBoxPixels of a line. RTNORM, or RTERROR when
// nothing is selected, the mode is unknown or a point is missing.
#pragma once
#include <vector>

#include "XrApDocument.h"
#include "db/entities/XrDbSubentId.h"

inline constexpr int kXrEdPickBoxPixels = 3;

// The entity name of entry `index` of the set (ent receives it): RTNORM or RTERROR.
XRED_API int xredSSName(const xr_name ss, int index, xr_name ent);
// The object id an entity name stands for: eOk, or eInvalidInput for a name that names none.
XRED_API Xr::ErrorStatus xrdbGetObjectId(XrDbObjectId& id, const xr_name ent);

// Makes the set the implied selection (null: nothing selected); the second set is not used.
// RTNORM, or RTERROR for a set that does not exist or without a current document.
XRED_API int xredSSSetFirst(const xr_name ss, const xr_name unused);

// The subentity types picking looks for; with an empty list (the default) the topmost-face
// query reports nothing. RTNORM.
XRED_API int xredSSSetSubentTypes(const std::vector<int>& types);
XRED_API std::vector<int> xredSSSubentTypes();

// Whether a pick on a solid picks its body; kept for the picks that follow.
XRED_API void xredSetAlwaysPickOnSolved3dSolidBody(bool on);
XRED_API bool xredAlwaysPickOnSolved3dSolidBody();

// The nearest part of the set's objects along the line of sight through `world`: the entity
// and its subentity (a face of a solid, surface or sub-d mesh, face 1 of a region, edge 1 of a
// line: an object without faces answers its own kind of part). False when the line meets none,
// or while no subentity types are set.
XRED_API bool xredGetTopmostFaceInSelectionSet(const xr_name ss, const XrGePoint3d& world, XrDbObjectId& entity,
                                               XrDbSubentId& subent);

// The state of a key as the user holds it: bit 0x8000 set while it is down. The host has no
// keyboard, so the scripted user answers (a keys answer; VK_CONTROL and VK_SHIFT are known).
XRED_API short xredGetKeyState(int virtualKey);
