// Applying a material to the objects of a selection set, or to the face under a point.
#pragma once
#include "db/entities/XrDbFacetedEntity.h"
#include "ed/XrApDocument.h"

namespace material_apply {

// Whole objects (`face` false, or an empty set): each entry gets material `name` and its fitted
// mapper. One face (`face` true): the topmost face of the set at the world point `pick` gets
// them; a topmost part that is not a face prints message 1320. Under a write lock of the
// current document; without one nothing is applied.
void applyToSelection(const xr_name ss, const wchar_t* name, bool face, const XrGePoint3d& pick);

// Material `materialId` and the entity's fitted mapper on face `face` of an entity open for
// write; nothing without a working database. The host's status of the last call.
Xr::ErrorStatus applyToFace(XrDbObjectId materialId, XrDbFacetedEntity& entity, const XrDbSubentId& face);

// The id of material `name` in the working database, else the working database's current
// material (null without a working database).
XrDbObjectId materialOrCurrent(const wchar_t* name);

}  // namespace material_apply
