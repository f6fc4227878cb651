// A drawing with lights in model space, for the database tests.
#pragma once
#include <gtest/gtest.h>

#include "db/database/XrDbDatabase.h"
#include "db/lights/XrDbLight.h"

inline XrDbObjectId appendToModelSpace(XrDbDatabase& db, XrDbEntity* entity) {
    XrDbObjectPointer<XrDbBlockTableRecord> modelSpace(db.modelSpaceId(), XrDb::kForWrite);
    XrDbObjectId id;
    EXPECT_EQ(modelSpace.openStatus(), Xr::eOk);
    if (modelSpace) {
        EXPECT_EQ(modelSpace->appendXrDbEntity(id, entity), Xr::eOk);
    }
    return id;
}

// A light made and named outside the drawing, then appended.
inline XrDbObjectId addLight(XrDbDatabase& db, const wchar_t* name = nullptr) {
    auto* light = new XrDbLight;
    if (name) {
        EXPECT_EQ(light->setName(name), Xr::eOk);
    }
    XrDbObjectId id = appendToModelSpace(db, light);
    if (id.isNull()) delete light;
    return id;
}

// Opens for write, applies `change`, closes; answers the change's status.
template <class Change>
Xr::ErrorStatus changeLight(XrDbObjectId id, Change change) {
    XrDbObjectPointer<XrDbLight> light(id, XrDb::kForWrite);
    if (!light) return light.openStatus();
    return change(*light.get());
}
