// The setters a drawing file is read through refuse reals that are not finite: mappers laid on
// entities, faces and material maps, textures, extended data and records. The same value finite is taken,
// so each refusal is the value's doing.
#include <gtest/gtest.h>

#include <limits>

#include "db/dictionaries/XrDbXrecord.h"
#include "db/entities/XrDb3dSolid.h"
#include "db/xdata/XrDbRegAppTable.h"
#include "db/xdata/XrResbuf.h"
#include "hostdb_testing.h"
#include "material_testing.h"

namespace {

// One entry differs from a default matrix, so the check has to look at single entries to notice
// it.
XrGiMapper mapperWith(double entry) {
    XrGiMapper mapper;
    XrGeMatrix3d m;
    m.entry[1][3] = entry;
    mapper.setTransform(m);
    return mapper;
}

// A failed setup answers eNotApplicable, which is neither of the two statuses the test expects, so
// it cannot pass for a refusal. `change` is a plain function pointer and its lambdas cannot
// capture, which is why the value travels beside it.
Xr::ErrorStatus onBox(XrDbDatabase& db, Xr::ErrorStatus (*change)(XrDb3dSolid&, double), double v) {
    auto* box = new XrDb3dSolid;
    if (box->createBox(1, 1, 1) != Xr::eOk) return Xr::eNotApplicable;
    const XrDbObjectId id = appendToModelSpace(db, box);
    XrDbObjectPointer<XrDb3dSolid> open(id, XrDb::kForWrite);
    return open ? change(*open.get(), v) : open.openStatus();
}

// A material of the drawing given `map` as its diffuse map.
Xr::ErrorStatus withMap(XrDbDatabase& db, const XrGiMaterialMap& map) {
    XrDbObjectPointer<XrDbMaterial> m(addMaterial(db, L"Brick"), XrDb::kForWrite);
    return m ? m->setDiffuse(XrGiMaterialColor(rgb(1, 2, 3)), map) : m.openStatus();
}

// The results of the map's own setters are not looked at, so the status tested is that of
// setDiffuse, which has to look through the map into its texture.
Xr::ErrorStatus withTexture(XrDbDatabase& db, const XrGiMaterialTexture& texture) {
    XrGiMaterialMap map;
    map.setSource(XrGiMaterialMap::kProcedural);
    map.setTexture(&texture);
    return withMap(db, map);
}

// The chain is built on the stack from its end: the value first, then the 1001 item with the
// application's name pointing to it. It has to live only until setXData returns.
Xr::ErrorStatus xdataOf(XrDbDatabase& db, short code, double v) {
    if (xrdbRegApp(&db, L"XR_APP") != Xr::eOk) return Xr::eNotApplicable;
    resbuf value{nullptr, code, {}};
    // With the other coordinates at zero, z alone can cause a refusal: code 1010 with NaN gives
    // the point (0, 0, NaN).
    value.resval.rpoint[0] = value.resval.rpoint[1] = value.resval.rpoint[2] = 0;
    if (code == 1040) value.resval.rreal = v;
    else value.resval.rpoint[2] = v;
    resbuf app{&value, 1001, {}};
    app.resval.rstring = const_cast<wchar_t*>(L"XR_APP");
    return changeLight(addLight(db), [&](XrDbLight& l) { return l.setXData(&app); });
}

TEST(FiniteValues, SettersThatFilesReadThroughRefuseNaNAndInfinities) {
    const struct {
        const char* what;
        Xr::ErrorStatus (*set)(XrDbDatabase&, double);
    } cases[] = {
        {"entity mapper", [](XrDbDatabase& db, double v) {
             return onBox(db, [](XrDb3dSolid& s, double e) { return s.setMaterialMapper(mapperWith(e)); }, v);
         }},
        {"face mapper", [](XrDbDatabase& db, double v) {
             return onBox(db, [](XrDb3dSolid& s, double e) {
                 return s.setSubentMaterialMapper(XrDbSubentId(XrDb::kFaceSubentType, 1), mapperWith(e));
             }, v);
         }},
        {"material map's mapper", [](XrDbDatabase& db, double v) {
             XrGiMaterialMap map;
             map.setMapper(mapperWith(v));
             return withMap(db, map);
         }},
        {"wood texture", [](XrDbDatabase& db, double v) {
             XrGiWoodTexture wood;
             wood.setGrainThickness(v);
             return withTexture(db, wood);
         }},
        {"generic texture's nested value", [](XrDbDatabase& db, double v) {
             // The real sits two tables down, tree to inner to scale, so a check of the top level
             // alone would miss it.
             XrGiVariant inner = XrGiVariant::table();
             inner.setElem(L"scale", XrGiVariant(v));
             XrGiVariant tree = XrGiVariant::table();
             tree.setElem(L"inner", inner);
             XrGiGenericTexture generic;
             generic.setDefinition(tree);
             return withTexture(db, generic);
         }},
        {"extended data real", [](XrDbDatabase& db, double v) { return xdataOf(db, 1040, v); }},
        {"extended data point", [](XrDbDatabase& db, double v) { return xdataOf(db, 1010, v); }},
        {"record real from a chain", [](XrDbDatabase&, double v) {
             // A chain of one item, with no next item and no drawing behind the record.
             resbuf real{nullptr, 40, {}};
             real.resval.rreal = v;
             XrDbXrecord record;
             return record.setFromRbChain(&real);
         }},
        {"record point as an item", [](XrDbDatabase&, double v) {
             XrDbXrecord::Item item;
             item.code = 10;
             item.values[1] = v;
             XrDbXrecord record;
             return record.setItems({item});
         }},
    };
    const double inf = std::numeric_limits<double>::infinity();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new drawing for each try, as many of the cases add a material named Brick or register
        // an application, and a second round in the same drawing would meet the first one's names.
        XrDbDatabase db;
        EXPECT_EQ(c.set(db, 2.5), Xr::eOk);
        // NaN needs its own try because comparisons such as v < 0 are false for it, so a plain
        // range check lets it through. Infinity is tried with both signs for checks that have only
        // one bound.
        for (double bad : {std::numeric_limits<double>::quiet_NaN(), inf, -inf}) {
            XrDbDatabase other;
            EXPECT_EQ(c.set(other, bad), Xr::eInvalidInput) << bad;
        }
    }
}

}  // namespace
