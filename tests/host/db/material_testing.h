// A drawing with materials in its material dictionary, for the material tests.
#pragma once
#include <gtest/gtest.h>

#include "db/database/XrDbDatabase.h"
#include "db/dictionaries/XrDbDictionary.h"
#include "db/materials/XrDbMaterial.h"

// Adds a material of that name to the drawing's material dictionary; a null id when refused.
inline XrDbObjectId addMaterial(XrDbDatabase& db, const wchar_t* name, Xr::ErrorStatus expected = Xr::eOk) {
    XrDbObjectPointer<XrDbDictionary> dict(db.materialDictionaryId(), XrDb::kForWrite);
    EXPECT_EQ(dict.openStatus(), Xr::eOk);
    if (!dict) return XrDbObjectId();
    auto* material = new XrDbMaterial;
    XrDbObjectId id;
    EXPECT_EQ(dict->setAt(name, material, id), expected) << testing::PrintToString(std::wstring(name));
    if (id.isNull()) delete material;
    return id;
}

inline XrCmColor rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    XrCmColor c;
    c.setRGB(r, g, b);
    return c;
}
