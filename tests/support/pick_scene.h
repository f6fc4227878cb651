// A drawing of a few shapes seen in plan (the default view: 800 x 600 pixels, 100 units high, so
// pixel (400, 300) is the world origin and a pixel is 1/6 unit), for the picking tests.
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "db/database/XrDbDatabase.h"
#include "db/entities/XrDb3dSolid.h"
#include "db/entities/XrDbLine.h"
#include "db/entities/XrDbRegion.h"
#include "ed/XrApDocument.h"

namespace pick_scene {

// Appends the entity to the model space of `doc` and answers its id (null on failure).
inline XrDbObjectId append(XrApDocument* doc, XrDbEntity* entity) {
    std::unique_ptr<XrDbEntity> owned(entity);
    XrDbObjectPointer<XrDbBlockTableRecord> space(doc->database()->modelSpaceId(), XrDb::kForWrite);
    XrDbObjectId id;
    if (!space || space->appendXrDbEntity(id, owned.get()) != Xr::eOk) return XrDbObjectId();
    owned.release();
    return id;
}

inline XrDbObjectId addBox(XrApDocument* doc, const XrGePoint3d& centre, double dx, double dy, double dz) {
    auto* solid = new XrDb3dSolid;
    solid->createBox(dx, dy, dz);
    solid->transformBy(XrGeMatrix3d::translation(centre - XrGePoint3d::kOrigin));
    return append(doc, solid);
}

inline XrDbObjectId addCylinder(XrApDocument* doc, const XrGeMatrix3d& placed, double height, double radius) {
    auto* solid = new XrDb3dSolid;
    solid->createCylinder(height, radius);
    solid->transformBy(placed);
    return append(doc, solid);
}

inline XrDbObjectId addLine(XrApDocument* doc, const XrGePoint3d& a, const XrGePoint3d& b) {
    return append(doc, new XrDbLine(a, b));
}

inline XrDbObjectId addRegion(XrApDocument* doc, const std::vector<XrGePoint3d>& points) {
    auto* region = new XrDbRegion;
    region->createFromPolygon(points);
    return append(doc, region);
}

}  // namespace pick_scene
