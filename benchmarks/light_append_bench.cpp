// Appending N named lights to a new drawing and closing it again: the time of each (median of
// the runs), the process memory before, after appending and after closing, and the figures per
// light. Each light is named inside the drawing, so the unique-name check runs for every one.
//   light_append_bench [runs]
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "bench_clock.h"
#include "db/database/XrDbDatabase.h"
#include "db/lights/XrDbLight.h"
#include "ed/XrApDocument.h"

namespace {

using bench::now_ms;

constexpr int kSizes[] = {10000, 100000};

struct memory {
    double privateMb = 0, workingMb = 0;
};

// Private bytes: the committed private memory of the process, found by walking its address
// space (Wine leaves PrivateUsage at 0). The working set comes from psapi.
double private_mb() {
    std::uint64_t bytes = 0;
    MEMORY_BASIC_INFORMATION mbi;
    for (char* p = nullptr; VirtualQuery(p, &mbi, sizeof(mbi)) == sizeof(mbi);) {
        if (mbi.State == MEM_COMMIT && mbi.Type == MEM_PRIVATE) bytes += mbi.RegionSize;
        char* next = static_cast<char*>(mbi.BaseAddress) + mbi.RegionSize;
        if (next <= p) break;
        p = next;
    }
    return bytes / 1048576.0;
}

memory memory_now() {
    PROCESS_MEMORY_COUNTERS pmc{};
    pmc.cb = sizeof(pmc);
    memory m;
    m.privateMb = private_mb();
    if (GetProcessMemoryInfo(GetCurrentProcess(), &pmc, sizeof(pmc))) m.workingMb = pmc.WorkingSetSize / 1048576.0;
    return m;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

bool add_light(XrDbDatabase* db, int i) {
    auto* light = new XrDbLight;
    light->setDatabaseDefaults(db);
    light->setPosition(XrGePoint3d(i, 0, 10));
    XrDbObjectId id;
    {
        XrDbObjectPointer<XrDbBlockTableRecord> space(db->modelSpaceId(), XrDb::kForWrite);
        if (!space || space->appendXrDbEntity(id, light) != Xr::eOk) {
            delete light;
            return false;
        }
    }
    // Named inside the drawing: the name is checked against the drawing's lights.
    XrDbObjectPointer<XrDbLight> added(id, XrDb::kForWrite);
    return added && added->setName((L"Light" + std::to_wstring(i)).c_str()) == Xr::eOk;
}

struct run {
    double appendMs = 0, closeMs = 0;
    memory before, appended, closed;
};

bool measure_once(int n, run& r) {
    r.before = memory_now();
    XrApDocument* doc = xrDocManager()->newDocument(L"Light append");
    if (!doc) return std::fwprintf(stderr, L"no document\n"), false;
    double start = now_ms();
    for (int i = 0; i < n; ++i)
        if (!add_light(doc->database(), i)) {
            xrDocManager()->closeDocument(doc);
            return std::fwprintf(stderr, L"light %d refused\n", i), false;
        }
    r.appendMs = now_ms() - start;
    r.appended = memory_now();
    start = now_ms();
    xrDocManager()->closeDocument(doc);
    r.closeMs = now_ms() - start;
    r.closed = memory_now();
    return true;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const int runs = argc > 1 ? std::max(1, _wtoi(argv[1])) : 5;
    std::wprintf(L"append N named lights to a new drawing, then close it; median of %d runs\n", runs);
    std::wprintf(L"memory in MB (private / working set) of the first run; per light in bytes\n");
    std::wprintf(L"     N | append ms | close ms | us/light | before MB   | appended MB | closed MB   | B/light "
                 L"| kept B/light\n");
    double perLight[2] = {};
    for (int s = 0; s < 2; ++s) {
        const int n = kSizes[s];
        std::vector<run> all(runs);
        for (run& r : all)
            if (!measure_once(n, r)) return 1;
        std::vector<double> appends, closes;
        for (const run& r : all) {
            appends.push_back(r.appendMs);
            closes.push_back(r.closeMs);
        }
        const double appendMs = median(appends), closeMs = median(closes);
        const run& m = all.front();  // later runs reuse what the allocator kept from earlier ones
        perLight[s] = appendMs * 1000.0 / n;
        const double grown = (m.appended.privateMb - m.before.privateMb) * 1048576.0 / n;
        const double kept = (m.closed.privateMb - m.before.privateMb) * 1048576.0 / n;
        std::wprintf(L"%6d | %9.1f | %8.1f | %8.3f | %5.1f/%5.1f | %5.1f/%5.1f | %5.1f/%5.1f | %7.0f | %12.0f\n", n,
                     appendMs, closeMs, perLight[s], m.before.privateMb, m.before.workingMb, m.appended.privateMb,
                     m.appended.workingMb, m.closed.privateMb, m.closed.workingMb, grown, kept);
        std::fflush(stdout);
        std::fflush(stdout);
    }
    std::wprintf(L"per-light append time at %d / at %d: %.2f (linear is about 1)\n", kSizes[1], kSizes[0],
                 perLight[0] > 0 ? perLight[1] / perLight[0] : 0.0);
    return 0;
}
