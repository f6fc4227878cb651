// How long one Properties-palette refresh over N selected lights takes, next to the bare cost of
// opening and closing each of those lights once: the palette's overhead per light.
//   palette_refresh_bench [runs] [--show]   (--show: print the palette of the one-light drawing)
#include <windows.h>
#include <objbase.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "ax/XrAxAutomation.h"
#include "db/XrDbDatabase.h"
#include "db/XrDbLight.h"
#include "ed/XrApDocument.h"
#include "palette_player.h"
#include "rx/xrrx_modules.h"

namespace {

constexpr int kSizes[] = {1, 100, 1000};

std::wstring beside_exe(const wchar_t* file) {
    wchar_t path[MAX_PATH] = {};
    DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring dir(path, n);
    return dir.substr(0, dir.find_last_of(L"\\/") + 1) + file;
}

double now_ms() {
    static const double ticks_per_ms = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return static_cast<double>(f.QuadPart) / 1000.0;
    }();
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return static_cast<double>(t.QuadPart) / ticks_per_ms;
}

template <class F>
double median_ms(int runs, F&& body) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        double start = now_ms();
        body();
        times.push_back(now_ms() - start);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

struct drawing {
    XrApDocument* doc = nullptr;
    std::vector<XrDbObjectId> ids;
    std::vector<IUnknown*> wrappers;

    ~drawing() {
        for (IUnknown* w : wrappers) w->Release();
        if (doc) xrDocManager()->closeDocument(doc);
    }

    bool add_light(int i) {
        auto* light = new XrDbLight;
        light->setDatabaseDefaults(doc->database());
        light->setLightType(i % 2 ? XrDbLight::kPointLight : XrDbLight::kSpotLight);
        light->setPosition(XrGePoint3d(i, 0, 10));
        light->setTargetLocation(XrGePoint3d(i, 0, 0));
        light->setName((L"Light" + std::to_wstring(i)).c_str());
        XrDbObjectId id;
        XrDbObjectPointer<XrDbBlockTableRecord> space(doc->database()->modelSpaceId(), XrDb::kForWrite);
        if (!space || space->appendXrDbEntity(id, light) != Xr::eOk) {
            delete light;
            return false;
        }
        light->close();
        ids.push_back(id);
        return true;
    }
};

int measure(int n, int runs, bool show) {
    drawing d;
    d.doc = xrDocManager()->newDocument(L"Palette refresh");
    if (!d.doc) return std::fwprintf(stderr, L"no document\n"), 1;
    for (int i = 0; i < n; ++i)
        if (!d.add_light(i)) return std::fwprintf(stderr, L"light %d refused\n", i), 1;
    for (XrDbObjectId id : d.ids) {
        IDispatch* wrapper = nullptr;
        HRESULT hr = XrAxGetObjectFromId(id, nullptr, &wrapper);
        if (FAILED(hr)) return std::fwprintf(stderr, L"no wrapper: 0x%08lX\n", static_cast<unsigned long>(hr)), 1;
        d.wrappers.push_back(wrapper);
    }

    if (show && n == 1) std::wprintf(L"%ls\n", xrpalette::format_palette(xrpalette::build_palette(d.wrappers)).c_str());
    size_t rows = 0;
    double palette = median_ms(runs, [&] { rows = xrpalette::build_palette(d.wrappers).rows.size(); });
    int opened = 0;
    double open_close = median_ms(runs, [&] {
        opened = 0;
        for (XrDbObjectId id : d.ids) {
            XrDbObjectPointer<XrDbLight> light(id, XrDb::kForRead);
            if (light) ++opened;
        }
    });
    if (opened != n) return std::fwprintf(stderr, L"only %d of %d lights opened\n", opened, n), 1;
    std::wprintf(L"%6d | %12.3f | %14.4f | %15.4f | %10.1f | %4zu\n", n, palette, open_close, palette / n,
                 open_close > 0 ? palette / open_close : 0.0, rows);
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    int runs = 5;
    bool show = false;
    for (int i = 1; i < argc; ++i) {
        if (std::wcscmp(argv[i], L"--show") == 0)
            show = true;
        else
            runs = std::max(1, _wtoi(argv[i]));
    }
    if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) return std::fwprintf(stderr, L"no COM\n"), 1;
    int rc = 0;
    if (!xrrxLoadModule(beside_exe(L"XrVodozEzi.dll").c_str(), false, false)) {
        std::fwprintf(stderr, L"XrVodozEzi.dll does not load\n");
        rc = 1;
    } else {
        std::wprintf(L"palette refresh over N selected lights, median of %d runs\n", runs);
        std::wprintf(L"     N |   palette ms |  open/close ms | palette ms/light |      ratio | rows\n");
        for (int n : kSizes)
            if ((rc = measure(n, runs, show)) != 0) break;
        xrrxUnloadModule(beside_exe(L"XrVodozEzi.dll").c_str(), false);
    }
    CoUninitialize();
    return rc;
}
