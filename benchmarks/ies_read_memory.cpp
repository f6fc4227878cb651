// What reading a large web file costs through the IES reader: "header", N MiB of line ends
// before the TILT= line; "values", a web of about N MiB of one-digit candela values. Reports the
// growth of the process's peak working set against the file's size (one case a process: the
// peak only rises), and the median time of a read.
//   ies_read_memory_bench header|values [MiB] [runs]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_clock.h"
#include "bench_memory.h"
#include "scene/IESFiler.h"

namespace {

using bench::now_ms;

SIZE_T peak_working_set() { return bench::memory_counters().PeakWorkingSetSize; }

// Written a MiB at a time, so that making the file does not raise the peak itself.
bool write_file(const std::wstring& path, bool values, int mib, unsigned long long& size) {
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    bool ok = true;
    size = 0;
    auto put = [&](const std::string& bytes) {
        DWORD written = 0;
        ok = ok && WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
             written == bytes.size();
        size += written;
    };
    put("IESNA:LM-63-2002\n[TEST] large file\n");
    const std::size_t chunk = std::size_t(1) << 20;
    if (!values) {
        const std::string line_ends(chunk, '\n');
        for (int i = 0; i < mib; ++i) put(line_ends);
        put("TILT=NONE\n1 1000 1 3 1 1 1 0 0 0\n1 1 10\n0 45 90\n0\n10 20 30\n");
    } else {
        // 1000 vertical angles and as many planes as N MiB of "1 " hold.
        const long long planes = std::max(1LL, static_cast<long long>(mib) * static_cast<long long>(chunk) / 2000);
        put("TILT=NONE\n1 1000 1 1000 " + std::to_string(planes) + " 1 1 0 0 0\n1 1 10\n");
        std::string angles;
        for (int i = 0; i < 1000; ++i) angles += std::to_string(i) + " ";
        put(angles + "\n");
        angles.clear();
        for (long long i = 0; i < planes; ++i) angles += std::to_string(i) + " ";
        put(angles + "\n");
        std::string row;
        for (int i = 0; i < 1000; ++i) row += "1 ";
        row += "\n";
        for (long long i = 0; i < planes; ++i) put(row);
    }
    CloseHandle(h);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "header";
    int mib = argc > 2 ? std::atoi(argv[2]) : 32;
    int runs = argc > 3 ? std::atoi(argv[3]) : 3;
    if ((mode != "header" && mode != "values") || mib < 1 || runs < 1) {
        std::fprintf(stderr, "usage: ies_read_memory_bench header|values [MiB] [runs]\n");
        return 2;
    }
    wchar_t temp[MAX_PATH + 1] = {};
    GetTempPathW(MAX_PATH, temp);
    std::wstring path = std::wstring(temp) + L"ies_read_memory_" + std::to_wstring(GetCurrentProcessId()) + L".ies";
    unsigned long long size = 0;
    if (!write_file(path, mode == "values", mib, size)) {
        std::fprintf(stderr, "cannot write the web file\n");
        return 1;
    }

    IESFiler filer;
    IES rec;
    filer.iesCreate(rec);
    SIZE_T before = peak_working_set();
    std::vector<double> times;
    bool read = true;
    for (int i = 0; i < runs; ++i) {
        double start = now_ms();
        read = filer.iesRead(path.c_str(), rec) != 0 && read;
        times.push_back(now_ms() - start);
        filer.iesDestroy(rec);
    }
    SIZE_T after = peak_working_set();
    DeleteFileW(path.c_str());
    std::sort(times.begin(), times.end());

    double growth = static_cast<double>(after > before ? after - before : 0);
    std::printf("IES %s case, %d MiB (file %llu bytes), %s\n", mode.c_str(), mib, size, read ? "read" : "REFUSED");
    std::printf("  median read           %10.1f ms over %d runs\n", times[times.size() / 2], runs);
    std::printf("  peak working set grew %10.1f MiB\n", growth / (1 << 20));
    std::printf("  ratio to file size    %10.2f\n", growth / static_cast<double>(size));
    return read ? 0 : 1;
}
