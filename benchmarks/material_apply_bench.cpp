// A material applied to 1, 100 and 1,000 solids in one selection: the time per object (median of
// the runs) against computing the same solids' mass properties alone in the same run, and the
// ratio. The application also fits each mapper (a transformed copy and its extents), opens every
// solid for write and sets material and mapper.
//   material_apply_bench [runs]
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <vector>

#include "bench_clock.h"
#include "db/database/XrDbDatabase.h"
#include "db/dictionaries/XrDbDictionary.h"
#include "db/entities/XrDb3dSolid.h"
#include "db/materials/XrDbMaterial.h"
#include "ed/XrApDocument.h"
#include "materials/material_apply.h"

namespace {

using bench::now_ns;

constexpr int kSizes[] = {1, 100, 1000};

std::vector<XrDbObjectId> drawSolids(XrApDocument* doc, int n) {
    std::vector<XrDbObjectId> ids;
    XrDbObjectPointer<XrDbBlockTableRecord> space(doc->database()->modelSpaceId(), XrDb::kForWrite);
    for (int i = 0; i < n; ++i) {
        auto* solid = new XrDb3dSolid;
        if (i % 2) solid->createCylinder(4 + i % 7, 1 + i % 3);
        else solid->createBox(2 + i % 5, 3, 4 + i % 3);
        solid->transformBy(XrGeMatrix3d::translation({10.0 * (i % 40), 10.0 * (i / 40), 0}) *
                           XrGeMatrix3d::rotation(0.1 * i, {1, 2, 3}, {}));
        XrDbObjectId id;
        if (space->appendXrDbEntity(id, solid) != Xr::eOk) {
            delete solid;
            continue;
        }
        ids.push_back(id);
    }
    return ids;
}

double massPropsOnly(const std::vector<XrDbObjectId>& ids) {
    double sink = 0;
    for (XrDbObjectId id : ids) {
        XrDbObjectPointer<XrDb3dSolid> solid(id, XrDb::kForRead);
        XrDbMassProps p;
        if (solid && solid->getMassProp(p) == Xr::eOk) sink += p.volume;
    }
    return sink;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const int runs = argc > 1 ? _wtoi(argv[1]) : 11;
    std::wprintf(L"material applied to N solids in one selection, per object (median of %d runs)\n", runs);
    std::wprintf(L"%8ls %14ls %14ls %8ls\n", L"N", L"apply ns", L"mass only ns", L"ratio");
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
        std::vector<double> apply, mass;
        double sink = 0;
        for (int r = 0; r < runs; ++r) {
            double t0 = now_ns();
            material_apply::applyToSelection(ss, L"Brick", false, XrGePoint3d());
            double t1 = now_ns();
            sink += massPropsOnly(ids);
            double t2 = now_ns();
            apply.push_back((t1 - t0) / n);
            mass.push_back((t2 - t1) / n);
        }
        xredSSFree(ss);
        const double a = bench::median(apply), m = bench::median(mass);
        std::wprintf(L"%8d %14.0f %14.0f %8.2f%ls\n", n, a, m, m > 0 ? a / m : 0.0, sink < 0 ? L" !" : L"");
        xrDocManager()->closeDocument(doc);
    }
    return 0;
}
