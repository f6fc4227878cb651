// A material applied to 1, 100 and 1,000 solids in one selection: the time per object against a
// floor, both in the same runs, interleaved. The application opens every solid for write, fits
// its mapper and sets material and mapper. The floor is the least that fitting needs, done
// plainly: each solid's mass properties, then one pass over its points measuring them along
// the principal axes about the centroid (the extents in that frame).
//   material_apply_bench [runs]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <vector>

#include "bench_clock.h"
#include "interleaved.h"
#include "db/database/XrDbDatabase.h"
#include "db/dictionaries/XrDbDictionary.h"
#include "db/entities/XrDb3dSolid.h"
#include "db/materials/XrDbMaterial.h"
#include "ed/XrApDocument.h"
#include "materials/material_apply.h"

namespace {

constexpr int kSizes[] = {1, 100, 1000};
constexpr double kGoal = 1.2;

std::vector<XrDbObjectId> drawSolids(XrApDocument* doc, int n) {
    std::vector<XrDbObjectId> ids;
    XrDbObjectPointer<XrDbBlockTableRecord> space(doc->database()->modelSpaceId(), XrDb::kForWrite);
    for (int i = 0; i < n; ++i) {
        auto* solid = new XrDb3dSolid;
        // Odd solids are cylinders and even ones boxes, with sizes that cycle: i = 3 gives
        // createCylinder(7, 1) and i = 4 gives createBox(6, 3, 5).
        if (i % 2) solid->createCylinder(4 + i % 7, 1 + i % 3);
        else solid->createBox(2 + i % 5, 3, 4 + i % 3);
        // The grid has 40 solids to a row, 10 units apart: i = 85 lands at x = 50, y = 20.
        solid->transformBy(XrGeMatrix3d::translation({10.0 * (i % 40), 10.0 * (i / 40), 0}) *
                           XrGeMatrix3d::rotation(0.1 * i, {1, 2, 3}, {}));
        XrDbObjectId id;
        if (space->appendXrDbEntity(id, solid) != Xr::eOk) {
            // A refused solid still belongs to this loop and is deleted; its id is not recorded.
            delete solid;
            continue;
        }
        ids.push_back(id);
    }
    return ids;
}

double floorPass(const std::vector<XrDbObjectId>& ids) {
    double sink = 0;
    for (XrDbObjectId id : ids) {
        XrDbObjectPointer<XrDb3dSolid> solid(id, XrDb::kForRead);
        XrDbMassProps p;
        if (!solid || solid->getMassProp(p) != Xr::eOk) continue;
        const std::vector<XrGePoint3d>& points = solid->body().vertices();
        double lo[3] = {1e300, 1e300, 1e300}, hi[3] = {-1e300, -1e300, -1e300};
        for (const XrGePoint3d& q : points) {
            const XrGeVector3d d = q - p.centroid;
            for (int i = 0; i < 3; ++i) {
                const double c = d.dotProduct(p.prinAxes[i]);
                lo[i] = std::min(lo[i], c);
                hi[i] = std::max(hi[i], c);
            }
        }
        sink += (hi[0] - lo[0]) * (hi[1] - lo[1]) * (hi[2] - lo[2]);
    }
    return sink;
}

struct Stats {
    double median, min, max;
};

// Per object, from times per call of a selection of n.
Stats stats(const std::vector<double>& v, int n) {
    return {bench::median(v) / n, *std::min_element(v.begin(), v.end()) / n, *std::max_element(v.begin(), v.end()) / n};
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const int runs = std::max(7, argc > 1 ? _wtoi(argv[1]) : 11);
    std::wprintf(L"material applied to N solids in one selection, ns per object (median of %d runs, min-max; ratio: median of the runs' ratios)\n", runs);
    std::wprintf(L"%6ls %26ls %26ls %8ls\n", L"N", L"apply", L"floor", L"ratio");
    double lastRatio = 0;
    for (int n : kSizes) {
        XrApDocument* doc = xrDocManager()->newDocument(L"Bench");
        {
            XrDbObjectPointer<XrDbDictionary> dict(doc->database()->materialDictionaryId(), XrDb::kForWrite);
            XrDbObjectId brick;
            dict->setAt(L"Brick", new XrDbMaterial, brick);
        }
        const std::vector<XrDbObjectId> ids = drawSolids(doc, n);
        xredSetImpliedSelection(ids);
        xr_name ss;
        if (xredSSGet(L"_I", nullptr, nullptr, nullptr, ss) != RTNORM) return 1;
        double sink = 0;
        // Small selections are repeated within a run, so that a run outlasts the clock's tick.
        const int repeats = std::max(1, 1000 / n);
        bench::interleaved rows(repeats);
        rows.add(L"apply", [&] { material_apply::applyToSelection(ss, L"Brick", false, XrGePoint3d()); });
        rows.add(L"floor", [&] { sink += floorPass(ids); });
        rows.run(runs);
        xredSSFree(ss);
        const Stats a = stats(rows.times(0), n), f = stats(rows.times(1), n);
        lastRatio = rows.median_ratio(0, 1);
        std::wprintf(L"%6d %10.0f (%6.0f-%6.0f) %10.0f (%6.0f-%6.0f) %7.2fx%ls\n", n, a.median, a.min, a.max, f.median,
                     f.min, f.max, lastRatio, sink < 0 ? L" !" : L"");
        xrDocManager()->closeDocument(doc);
    }
    std::wprintf(L"GOAL | material_apply_bench | apply a material to 1000 solids / mass properties + one point pass | <= %.2fx | %.2fx | %ls\n",
                 kGoal, lastRatio, lastRatio <= kGoal ? L"held" : L"missed");
    return 0;
}
