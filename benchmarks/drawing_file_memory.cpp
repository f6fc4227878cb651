// What reading a damaged drawing file costs before it is refused: an extended record whose
// block of N MiB declares as many items as its bytes could hold while its first item is already
// bad. Reports the growth of the process's peak working set and peak commit past what making
// the file took, against the file's size (one case a process: the peaks only rise), and the
// median time of a read.
//   drawing_file_memory_bench [MiB] [runs]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench_clock.h"
#include "bench_memory.h"
#include "db/dictionaries/XrDbDictionary.h"
#include "db/dictionaries/XrDbXrecord.h"
#include "drawing_file_testing.h"

namespace {

using drawingfile::Bytes;

void putU32(Bytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<unsigned char>(v >> (8 * i));
}

std::uint32_t getU32(const Bytes& b, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= std::uint32_t(b[at + i]) << (8 * i);
    return v;
}

// A drawing with one extended record of one text item, as saved.
bool savedDrawing(const std::wstring& path, Bytes& bytes) {
    XrDbDatabase db;
    XrDbObjectId dictId;
    {
        XrDbObjectPointer<XrDbObject> modelSpace(db.modelSpaceId(), XrDb::kForWrite);
        if (!modelSpace || modelSpace->createExtensionDictionary() != Xr::eOk) return false;
        dictId = modelSpace->extensionDictionary();
    }
    {
        XrDbObjectPointer<XrDbDictionary> dict(dictId, XrDb::kForWrite);
        auto* record = new XrDbXrecord;
        XrDbXrecord::Item item;
        item.code = 1;
        item.text = L"x";
        XrDbObjectId id;
        if (!dict || record->setItems({item}) != Xr::eOk || dict->setAt(L"KEY", record, id) != Xr::eOk) {
            delete record;
            return false;
        }
    }
    if (db.saveAs(path.c_str()) != Xr::eOk) return false;
    bytes = drawingfile::readBytes(path);
    return true;
}

// The record's block grows by `extra` bytes of an unknown group code, right before its first
// item, and its count becomes what the block could hold at six bytes an item.
bool damageRecords(Bytes& b, std::size_t extra) {
    const std::wstring kind = L"dbXrecord";
    Bytes name(4 + 2 * kind.size());
    putU32(name, 0, static_cast<std::uint32_t>(kind.size()));
    for (std::size_t i = 0; i < kind.size(); ++i) name[4 + 2 * i] = static_cast<unsigned char>(kind[i]);
    const auto found = std::search(b.begin(), b.end(), name.begin(), name.end());
    if (found == b.end()) return false;
    const std::size_t length = static_cast<std::size_t>(found - b.begin()) + name.size();
    const std::uint32_t block = getU32(b, length) + static_cast<std::uint32_t>(extra);
    b.insert(b.begin() + static_cast<std::ptrdiff_t>(length + 8), extra, 0xFF);
    putU32(b, length, block);
    putU32(b, length + 4, (block - 4) / 6);
    drawingfile::fixHeader(b);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const int mib = argc > 1 ? std::atoi(argv[1]) : 16;
    const int runs = argc > 2 ? std::atoi(argv[2]) : 3;
    if (mib < 1 || runs < 1) {
        std::fprintf(stderr, "usage: drawing_file_memory_bench [MiB] [runs]\n");
        return 2;
    }
    const std::wstring path = drawingfile::tempPath(L"memory_bench.xrdraw");
    Bytes bytes;
    const std::size_t extra = static_cast<std::size_t>(mib) << 20;
    if (!savedDrawing(path, bytes) || !damageRecords(bytes, extra)) {
        std::fprintf(stderr, "cannot make the drawing file\n");
        return 1;
    }
    drawingfile::writeBytes(path, bytes);
    bytes = Bytes();

    const PROCESS_MEMORY_COUNTERS before = bench::memory_counters();
    std::vector<double> times;
    Xr::ErrorStatus es = Xr::eOk;
    for (int i = 0; i < runs; ++i) {
        XrDbDatabase db(false, true);
        const double start = bench::now_ms();
        es = db.readDwgFile(path.c_str());
        times.push_back(bench::now_ms() - start);
    }
    const PROCESS_MEMORY_COUNTERS after = bench::memory_counters();
    WIN32_FILE_ATTRIBUTE_DATA info{};
    GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &info);
    DeleteFileW(path.c_str());
    const double size = static_cast<double>(info.nFileSizeLow) + 4294967296.0 * info.nFileSizeHigh;
    const double working = static_cast<double>(after.PeakWorkingSetSize - before.PeakWorkingSetSize);
    const double commit = static_cast<double>(after.PeakPagefileUsage - before.PeakPagefileUsage);
    std::printf("drawing file with a damaged record, %d MiB (file %.0f bytes), %s\n", mib, size,
                es == Xr::eOk ? "READ" : "refused");
    std::printf("  median read           %10.1f ms over %d runs\n", bench::median(times), runs);
    std::printf("  peak working set grew %10.1f MiB, ratio to file size %6.2f\n", working / (1 << 20), working / size);
    std::printf("  peak commit grew      %10.1f MiB, ratio to file size %6.2f\n", commit / (1 << 20), commit / size);
    return es == Xr::eOk ? 1 : 0;
}
