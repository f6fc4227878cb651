/*
 * Reads the properties of a material into a plain struct and compares two such structs field by
 * field, naming each field that differs. snapshotOf does the reading; expectSame walks the kFields
 * table, where each row holds a name and a comparison that is exact, at float precision or made
 * for maps. A new Snapshot member has to be read in snapshotOf and listed in kFields, or a
 * difference in it goes unnoticed. A new map belongs in kMaps too, so that its values are printed.
 */
#include "material_snapshot.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "materialxml/velo_xdata.h"

using mxml::velo_item;

Snapshot snapshotOf(XrDbObjectId id) {
    XrDbObjectPointer<XrDbMaterial> m(id, XrDb::kForRead);
    EXPECT_EQ(m.openStatus(), Xr::eOk);
    Snapshot s;
    // The failed open has been reported by now; returning the defaults avoids using the empty
    // pointer below.
    if (!m) return s;
    s.description = m->description();
    s.mode = m->mode();
    s.shading = m->illuminationModel();
    s.channels = m->channelFlags();
    s.colourFactor = m->colorFactor();
    m->ambient(s.ambient);
    m->diffuse(s.diffuse, s.diffuseMap);
    m->specular(s.specular, s.specularMap, s.gloss);
    m->reflection(s.reflectionMap);
    m->opacity(s.opacity, s.opacityMap);
    m->bump(s.bumpMap);
    m->refraction(s.refraction, s.refractionMap);
    s.translucence = m->translucence();
    s.selfIllumination = m->selfIllumination();
    s.luminanceMode = m->luminanceMode();
    s.luminance = m->luminance();
    s.twoSided = m->twoSided();
    s.colourBleed = m->colorBleedScale();
    s.indirectBump = m->indirectBumpScale();
    s.reflectance = m->reflectanceScale();
    s.transmittance = m->transmittanceScale();
    // Presence is kept apart from the bytes, so a missing block and a present but empty one do not
    // compare as equal.
    s.firstBlock = m->blob(0).present;
    s.secondBlock = m->blob(1).present;
    s.firstBytes = m->blob(0).bytes;
    s.secondBytes = m->blob(1).bytes;
    s.blockName = m->blobName();
    s.units = mxml::velo_int(*m.get(), velo_item::kUnits);
    s.value2 = mxml::velo_int(*m.get(), velo_item::kValue2);
    s.flags = mxml::velo_int(*m.get(), velo_item::kFlags);
    s.libraryText = mxml::velo_text(*m.get(), velo_item::kLibraryText);
    return s;
}

// Equal at the precision of a 32-bit float, the precision definitions carry numbers in.
bool nearFloat(double a, double b) {
    // The allowance is about 9.5e-7 for values up to 1 and grows with the larger one beyond that:
    // near 1000 it is about 9.5e-4. A NaN is unequal to everything, itself included.
    return std::fabs(a - b) <= 8 * FLT_EPSILON * std::fmax(1.0, std::fmax(std::fabs(a), std::fabs(b)));
}

namespace {

bool sameMapper(const XrGiMapper& a, const XrGiMapper& b) {
    if (a.projection() != b.projection() || a.autoTransform() != b.autoTransform() || a.uTiling() != b.uTiling() ||
        a.vTiling() != b.vTiling())
        return false;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (!nearFloat(a.transform().entry[r][c], b.transform().entry[r][c])) return false;
    return true;
}

// Trees compare at float precision for their doubles, and so do the mappers' matrices in them.
bool sameTree(const XrGiVariant& a, const XrGiVariant& b) {
    if (a.type() != b.type()) return false;
    if (a.type() == XrGiVariant::kDouble) return nearFloat(a.asDouble(), b.asDouble());
    if (a.type() != XrGiVariant::kTable) return a == b;
    // With equal counts it is enough to look up each key of one table in the other, and the order
    // of the keys doesn't matter. Without this check, extra keys in b would go unseen.
    if (a.getElemCount() != b.getElemCount()) return false;
    for (int i = 0; i < a.getElemCount(); ++i) {
        std::wstring key;
        const XrGiVariant* mine = a.getElem(i, &key);
        const XrGiVariant* theirs = b.getElem(key.c_str());
        if (!theirs || !sameTree(*mine, *theirs)) return false;
    }
    return true;
}

}  // namespace

bool sameMap(const XrGiMaterialMap& a, const XrGiMaterialMap& b) {
    if (a.source() != b.source() || !nearFloat(a.blendFactor(), b.blendFactor()) || !sameMapper(a.mapper(), b.mapper()))
        return false;
    // Two maps without a texture match and one without does not. Past this line both pointers are
    // set.
    if (!a.texture() || !b.texture()) return !a.texture() && !b.texture();
    // Generic textures go through the tree comparison because their own equality would not allow
    // for float rounding. The kind check also makes the casts valid.
    if (a.texture()->kind() == XrGiMaterialTexture::kGeneric && b.texture()->kind() == XrGiMaterialTexture::kGeneric)
        return sameTree(static_cast<const XrGiGenericTexture*>(a.texture())->definition(),
                        static_cast<const XrGiGenericTexture*>(b.texture())->definition());
    return *a.texture() == *b.texture();
}

namespace {

// A plain function pointer is enough, as the lambdas in the table capture nothing.
struct Field {
    const char* name;
    bool (*same)(const Snapshot&, const Snapshot&);
};

// The name is made from the member itself, so the text in a failure can't drift from the field
// compared.
#define EXACT(f) {#f, [](const Snapshot& a, const Snapshot& b) { return a.f == b.f; }}
#define FLOAT(f) {#f, [](const Snapshot& a, const Snapshot& b) { return nearFloat(a.f, b.f); }}
#define MAP(f) {#f, [](const Snapshot& a, const Snapshot& b) { return sameMap(a.f, b.f); }}

const Field kFields[] = {
    EXACT(description), EXACT(mode), EXACT(shading), EXACT(channels), FLOAT(colourFactor), EXACT(ambient),
    EXACT(diffuse), EXACT(specular), FLOAT(gloss), FLOAT(opacity), FLOAT(refraction), FLOAT(translucence),
    FLOAT(selfIllumination), EXACT(luminanceMode), FLOAT(luminance), EXACT(twoSided), FLOAT(colourBleed),
    FLOAT(indirectBump), FLOAT(reflectance), FLOAT(transmittance), MAP(diffuseMap), MAP(specularMap),
    MAP(reflectionMap), MAP(opacityMap), MAP(bumpMap), MAP(refractionMap), EXACT(firstBlock), EXACT(secondBlock),
    EXACT(firstBytes), EXACT(secondBytes), EXACT(blockName), EXACT(units), EXACT(value2),
    EXACT(flags), EXACT(libraryText),
};

#undef EXACT
#undef FLOAT
#undef MAP

// Prints six decimals and only the kind of the texture. Maps that differ just in file name or in a
// generic definition therefore give two identical lines.
std::string mapText(const XrGiMaterialMap& map) {
    const XrGiMapper& m = map.mapper();
    std::string text = "source " + std::to_string(map.source()) + ", blend " + std::to_string(map.blendFactor()) +
                       ", projection " + std::to_string(m.projection()) + ", tiling " + std::to_string(m.uTiling()) +
                       "/" + std::to_string(m.vTiling()) + ", auto " + std::to_string(m.autoTransform()) +
                       ", texture " + (map.texture() ? std::to_string(map.texture()->kind()) : "none") + ", transform";
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) text += " " + std::to_string(m.transform().entry[r][c]);
    return text;
}

// The names must be spelled as in the MAP rows above, since detailOf finds a map by comparing this
// text.
const std::pair<const char*, XrGiMaterialMap Snapshot::*> kMaps[] = {
    {"diffuseMap", &Snapshot::diffuseMap}, {"specularMap", &Snapshot::specularMap},
    {"reflectionMap", &Snapshot::reflectionMap}, {"opacityMap", &Snapshot::opacityMap},
    {"bumpMap", &Snapshot::bumpMap}, {"refractionMap", &Snapshot::refractionMap},
};

// The values of a field that differs, where they are not plain to print.
std::string detailOf(const char* field, const Snapshot& expected, const Snapshot& actual) {
    for (const auto& [name, map] : kMaps)
        if (std::string(name) == field)
            return "\n  expected " + mapText(expected.*map) + "\n  actual   " + mapText(actual.*map);
    // Other fields get no detail; their name alone is reported.
    return {};
}

}  // namespace

void expectSame(const Snapshot& expected, const Snapshot& actual, const std::string& what) {
    // Uses an expectation, not an assertion, so one run lists every field that differs. The detail
    // text is built only for a field that fails.
    for (const Field& field : kFields) EXPECT_TRUE(field.same(expected, actual))
            << what << ": " << field.name << detailOf(field.name, expected, actual);
}

