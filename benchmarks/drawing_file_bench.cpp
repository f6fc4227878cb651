// Opening and saving drawing files against their floors, for 10,000 and 100,000 lights and for
// 1,000 solids with materials. The floor of an open reads the same file whole into fresh
// memory (CreateFile, ReadFile, nothing made of it); the floor of a save writes the same bytes
// durably the plain way (a file beside the target, WriteFile, FlushFileBuffers, MoveFileEx over
// the target). Each run opens, reads, saves and writes in turn; ratios are taken within a run.
//   drawing_file_bench [runs]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_clock.h"
#include "db/database/XrDbDatabase.h"
#include "db/dictionaries/XrDbDictionary.h"
#include "db/entities/XrDb3dSolid.h"
#include "db/lights/XrDbLight.h"
#include "db/materials/XrDbMaterial.h"
#include "drawing_file_testing.h"

namespace {

using drawingfile::Bytes;
using drawingfile::tempPath;

// Fills a drawing database through a builder, saves it, and then times four steps in each run:
// opening the saved file, reading it whole, saving the database again and writing the same bytes
// durably. Both builders hand finished entities to append, which adds them to model space or
// deletes them on failure, so a caller must not touch an entity after append returns false. The
// times go into four vectors with one entry a run, which lets the ratios pair figures of the same
// run. main runs three cases and fails if one of them fails.
bool append(XrDbDatabase& db, XrDbEntity* e) {
    XrDbObjectPointer<XrDbBlockTableRecord> space(db.modelSpaceId(), XrDb::kForWrite);
    XrDbObjectId id;
    if (space && space->appendXrDbEntity(id, e) == Xr::eOk) return true;
    delete e;
    return false;
}

// Until append is called the light belongs to this loop, so a failed setter deletes it here; after
// that a second delete would free it twice. Light 4 lands at (4, 2, 10).
bool addLights(XrDbDatabase& db, int n) {
    for (int i = 0; i < n; ++i) {
        auto* light = new XrDbLight;
        light->setDatabaseDefaults(&db);
        if (light->setPosition(XrGePoint3d(i, 0.5 * i, 10)) != Xr::eOk ||
            light->setName((L"Light" + std::to_wstring(i)).c_str()) != Xr::eOk) {
            delete light;
            return false;
        }
        if (!append(db, light)) return false;
    }
    return true;
}

// Solids of boxes, each with one of 20 materials on the whole and another on one face.
bool addSolids(XrDbDatabase& db, int n) {
    // Ids in order of creation, indexed 0 to 19 by the remainders below.
    std::vector<XrDbObjectId> materials;
    {
        XrDbObjectPointer<XrDbDictionary> dict(db.materialDictionaryId(), XrDb::kForWrite);
        if (!dict) return false;
        for (int i = 0; i < 20; ++i) {
            auto* m = new XrDbMaterial;
            XrDbObjectId id;
            // Until setAt succeeds the material has no other owner, so a failure of either call
            // deletes it.
            if (m->setDescription(L"Bench material") != Xr::eOk ||
                dict->setAt((L"Material" + std::to_wstring(i)).c_str(), m, id) != Xr::eOk) {
                delete m;
                return false;
            }
            materials.push_back(id);
        }
    }
    for (int i = 0; i < n; ++i) {
        auto* s = new XrDb3dSolid;
        // The first side cycles through 1 to 7, so solid 8 gets 2. Each later step runs only while
        // es is eOk, which keeps the first error.
        Xr::ErrorStatus es = s->createBox(1 + i % 7, 2, 3);
        if (es == Xr::eOk) es = s->transformBy(XrGeMatrix3d::translation({double(i), 0, 0}));
        if (es == Xr::eOk) es = s->setMaterial(materials[i % 20]);
        // The face takes the next material in the cycle, so it differs from the solid's own: solid
        // 19 has material 19 and, on the face, material 0.
        if (es == Xr::eOk) es = s->setSubentMaterial(XrDbSubentId(XrDb::kFaceSubentType, 2), materials[(i + 1) % 20]);
        if (es != Xr::eOk) {
            delete s;
            return false;
        }
        if (!append(db, s)) return false;
    }
    return true;
}

// CreateFileW reports failure as INVALID_HANDLE_VALUE and not as null, so that is the value not to
// close.
struct FileHandle {
    HANDLE h;
    explicit FileHandle(HANDLE handle) : h(handle) {}
    ~FileHandle() {
        if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
    }
};

// The buffer is allocated anew on each call, so the floor of an open pays for fresh memory too.
// One ReadFile takes a 32-bit count, so the file has to be smaller than 4 GiB; a short read counts
// as failure.
bool readWhole(const std::wstring& path, Bytes& out) {
    FileHandle f(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    LARGE_INTEGER size;
    if (f.h == INVALID_HANDLE_VALUE || !GetFileSizeEx(f.h, &size)) return false;
    out = Bytes(static_cast<std::size_t>(size.QuadPart));
    DWORD got = 0;
    return ReadFile(f.h, out.data(), static_cast<DWORD>(out.size()), &got, nullptr) && got == out.size();
}

bool writeDurably(const std::wstring& path, const Bytes& bytes) {
    const std::wstring temp = path + L".tmp";
    {
        // The file is opened without sharing, so this scope has to close it before the move below
        // can succeed. The flush comes before the move, so the target is replaced only by bytes
        // already sent to disk.
        FileHandle f(CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
        DWORD wrote = 0;
        if (f.h == INVALID_HANDLE_VALUE ||
            !WriteFile(f.h, bytes.data(), static_cast<DWORD>(bytes.size()), &wrote, nullptr) ||
            wrote != bytes.size() || !FlushFileBuffers(f.h))
            return false;
    }
    return MoveFileExW(temp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}

struct Spread {
    double median, low, high;
};

// Needs at least one value, as the minimum and maximum of an empty vector cannot be dereferenced;
// main's lower bound of one run provides it.
Spread spread(const std::vector<double>& v) {
    return {bench::median(v), *std::min_element(v.begin(), v.end()), *std::max_element(v.begin(), v.end())};
}

// Pairs entries by index, so b needs at least as many as a.
std::vector<double> ratios(const std::vector<double>& a, const std::vector<double>& b) {
    std::vector<double> r;
    for (std::size_t i = 0; i < a.size(); ++i) r.push_back(a[i] / b[i]);
    return r;
}

// Only the median decides, and a figure equal to the limit is held.
void goal(const char* what, double limit, const Spread& ratio) {
    std::printf("GOAL | drawing_file_bench | %s | <= %.2fx | %.2fx | %s\n", what, limit, ratio.median,
                ratio.median <= limit ? "held" : "missed");
}

// The count serves only the bytes-per-object figure; the builder has its own number, and the two
// must be changed together.
template <class Build>
bool measure(const char* name, int count, Build build, int runs) {
    const std::wstring source = tempPath(L"bench_source.xrdraw"), saved = tempPath(L"bench_saved.xrdraw"),
                       plain = tempPath(L"bench_plain.xrdraw");
    XrDbDatabase db(true, true);
    if (!build(db) || db.saveAs(source.c_str()) != Xr::eOk) return std::fprintf(stderr, "cannot make %s\n", name), false;
    Bytes bytes;
    if (!readWhole(source, bytes)) return false;
    std::vector<double> open, read, save, write;
    bool ok = true;
    for (int r = 0; r < runs && ok; ++r) {
        {
            // Made before the clock starts and destroyed after the time is stored, so neither is
            // part of the open.
            XrDbDatabase back(false, true);
            double t = bench::now_ms();
            ok = back.readDwgFile(source.c_str()) == Xr::eOk;
            open.push_back(bench::now_ms() - t);
        }
        {
            Bytes whole;
            double t = bench::now_ms();
            // Once ok is false the remaining steps are skipped but still store a time; such
            // figures are never printed, because of the return after the loop.
            ok = ok && readWhole(source, whole) && whole.size() == bytes.size();
            read.push_back(bench::now_ms() - t);
        }
        double t = bench::now_ms();
        ok = ok && db.saveAs(saved.c_str()) == Xr::eOk;
        save.push_back(bench::now_ms() - t);
        t = bench::now_ms();
        ok = ok && writeDurably(plain, bytes);
        write.push_back(bench::now_ms() - t);
    }
    // Comes before the check of ok, so a failed run removes its files too.
    for (const std::wstring& p : {source, saved, plain}) DeleteFileW(p.c_str());
    if (!ok) return std::fprintf(stderr, "%s: a run failed\n", name), false;
    const double mb = bytes.size() / 1e6;
    std::printf("%s: file %.1f MB (%.0f bytes each), %d runs, ms median (min-max)\n", name, mb,
                double(bytes.size()) / count, runs);
    const struct {
        const char* what;
        const std::vector<double>& times;
    } rows[] = {{"open", open}, {"read whole", read}, {"save", save}, {"durable write", write}};
    for (const auto& row : rows) {
        const Spread s = spread(row.times);
        // MB means a million bytes: 5 MB in a median of 20 ms gives 250 MB/s.
        std::printf("  %-14s %8.1f (%.1f-%.1f) ms  %7.0f MB/s\n", row.what, s.median, s.low, s.high, mb / s.median * 1000);
    }
    const Spread openRatio = spread(ratios(open, read)), saveRatio = spread(ratios(save, write));
    std::printf("  open / read whole     %.2fx (%.2f-%.2f)\n", openRatio.median, openRatio.low, openRatio.high);
    std::printf("  save / durable write  %.2fx (%.2f-%.2f)\n", saveRatio.median, saveRatio.low, saveRatio.high);
    goal((std::string("open ") + name + " / read whole").c_str(), 2.0, openRatio);
    goal((std::string("save ") + name + " / durable write").c_str(), 2.0, saveRatio);
    // Keeps a finished case's figures visible if a later case ends the process, even with the
    // output redirected.
    std::fflush(stdout);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    bool ok = measure("10000 lights", 10000, [](XrDbDatabase& db) { return addLights(db, 10000); }, runs);
    // measure stands left of && so that this case runs even after an earlier one failed.
    ok = measure("100000 lights", 100000, [](XrDbDatabase& db) { return addLights(db, 100000); }, runs) && ok;
    ok = measure("1000 solids", 1000, [](XrDbDatabase& db) { return addSolids(db, 1000); }, runs) && ok;
    return ok ? 0 : 1;
}
