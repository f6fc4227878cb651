// What late binding of the light wrapper costs next to a bare ITypeInfo::Invoke on a trivial
// dual interface (the host's colour object, whose Green reads a field):
// a read by DISPID of an inherited member, and name lookups of inherited and own members.
//   late_binding_bench [runs]
#include <windows.h>
#include <objbase.h>
#include <oleauto.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "VeloHost.h"
#include "ax/XrAxAutomation.h"
#include "db/XrDbDatabase.h"
#include "db/XrDbLight.h"
#include "ed/XrApDocument.h"
#include "rx/xrrx_modules.h"

namespace {

constexpr int kCallsPerRun = 20000;

std::wstring beside_exe(const wchar_t* file) {
    wchar_t path[MAX_PATH] = {};
    DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring dir(path, n);
    return dir.substr(0, dir.find_last_of(L"\\/") + 1) + file;
}

double now_ns() {
    static const double ticks_per_ns = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return static_cast<double>(f.QuadPart) / 1e9;
    }();
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return static_cast<double>(t.QuadPart) / ticks_per_ns;
}

// Median over `runs` of the mean time of one call in a run of kCallsPerRun calls, in ns.
template <class F>
double median_ns(int runs, F&& call) {
    std::vector<double> times;
    for (int r = 0; r < runs; ++r) {
        double start = now_ns();
        for (int i = 0; i < kCallsPerRun; ++i) call();
        times.push_back((now_ns() - start) / kCallsPerRun);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

struct light_drawing {
    XrApDocument* doc = nullptr;
    IDispatch* wrapper = nullptr;

    ~light_drawing() {
        if (wrapper) wrapper->Release();
        if (doc) xrDocManager()->closeDocument(doc);
    }

    bool make() {
        doc = xrDocManager()->newDocument(L"Late binding");
        if (!doc) return false;
        auto* light = new XrDbLight;
        light->setDatabaseDefaults(doc->database());
        light->setLightType(XrDbLight::kSpotLight);
        light->setPosition(XrGePoint3d(0, 0, 10));
        light->setTargetLocation(XrGePoint3d(0, 0, 0));
        XrDbObjectId id;
        XrDbObjectPointer<XrDbBlockTableRecord> space(doc->database()->modelSpaceId(), XrDb::kForWrite);
        if (!space || space->appendXrDbEntity(id, light) != Xr::eOk) {
            delete light;
            return false;
        }
        light->close();
        return SUCCEEDED(XrAxGetObjectFromId(id, nullptr, &wrapper)) && wrapper;
    }
};

HRESULT read(IDispatch* d, DISPID id) {
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    VARIANT out;
    VariantInit(&out);
    HRESULT hr = d->Invoke(id, IID_NULL, 0x0409, DISPATCH_PROPERTYGET, &none, &out, nullptr, nullptr);
    VariantClear(&out);
    return hr;
}

HRESULT name_of(IDispatch* d, const wchar_t* name, DISPID& id) {
    LPOLESTR n = const_cast<LPOLESTR>(name);
    return d->GetIDsOfNames(IID_NULL, &n, 1, 0x0409, &id);
}

int measure(int runs) {
    IVeloXrCmColor* color = nullptr;
    if (FAILED(CoCreateInstance(CLSID_VeloXrCmColor, nullptr, CLSCTX_ALL, IID_IVeloXrCmColor,
                                reinterpret_cast<void**>(&color))))
        return std::fwprintf(stderr, L"no colour object\n"), 1;
    ITypeInfo* trivial_info = nullptr;
    ITypeLib* lib = nullptr;
    HRESULT hr = LoadRegTypeLib(LIBID_VeloHostLib, 1, 0, 0x0409, &lib);
    if (SUCCEEDED(hr)) {
        hr = lib->GetTypeInfoOfGuid(IID_IVeloXrCmColor, &trivial_info);
        lib->Release();
    }
    if (FAILED(hr)) {
        color->Release();
        return std::fwprintf(stderr, L"no type information of the colour\n"), 1;
    }
    light_drawing drawing;
    if (!drawing.make()) {
        trivial_info->Release();
        color->Release();
        return std::fwprintf(stderr, L"no light wrapper\n"), 1;
    }
    IDispatch* w = drawing.wrapper;

    // Each measured call must work, or the figures mean nothing.
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    auto bare = [&] {
        VARIANT out;
        VariantInit(&out);
        HRESULT r = trivial_info->Invoke(color, 8, DISPATCH_PROPERTYGET, &none, &out,
                                         nullptr, nullptr);
        VariantClear(&out);
        return r;
    };
    DISPID id = 0;
    LPOLESTR green = const_cast<LPOLESTR>(L"Green");
    const struct {
        const wchar_t* what;
        HRESULT hr;
    } checks[] = {
        {L"bare Invoke", bare()},
        {L"ObjectID by DISPID", read(w, 0x405)},
        {L"Handle by DISPID", read(w, 0x400)},
        {L"Intensity by DISPID", read(w, 8)},
        {L"GetIDsOfNames ObjectID", name_of(w, L"ObjectID", id)},
        {L"GetIDsOfNames GlyphDisplay", name_of(w, L"GlyphDisplay", id)},
        {L"ITypeInfo::GetIDsOfNames Green", trivial_info->GetIDsOfNames(&green, 1, &id)},
    };
    for (const auto& c : checks)
        if (FAILED(c.hr)) {
            trivial_info->Release();
            color->Release();
            return std::fwprintf(stderr, L"%ls fails: 0x%08lX\n", c.what, static_cast<unsigned long>(c.hr)), 1;
        }

    const double t_bare = median_ns(runs, bare);
    const double t_object_id = median_ns(runs, [&] { read(w, 0x405); });
    const double t_handle = median_ns(runs, [&] { read(w, 0x400); });
    const double t_own = median_ns(runs, [&] { read(w, 8); });
    const double t_names_trivial = median_ns(runs, [&] { trivial_info->GetIDsOfNames(&green, 1, &id); });
    const double t_names_own = median_ns(runs, [&] { name_of(w, L"GlyphDisplay", id); });
    const double t_names_inherited = median_ns(runs, [&] { name_of(w, L"ObjectID", id); });
    const double t_names_inherited_case = median_ns(runs, [&] { name_of(w, L"objectid", id); });
    trivial_info->Release();
    color->Release();

    std::wprintf(L"late binding of the light wrapper, median of %d runs of %d calls, ns per call\n", runs, kCallsPerRun);
    std::wprintf(L"%-58ls | %9ls | %7ls\n", L"call", L"ns", L"ratio");
    auto row = [](const wchar_t* what, double ns, double base) {
        std::wprintf(L"%-58ls | %9.1f | %7.2f\n", what, ns, base > 0 ? ns / base : 0.0);
    };
    row(L"bare ITypeInfo::Invoke, colour Green (baseline)", t_bare, t_bare);
    row(L"wrapper Invoke by DISPID, inherited ObjectID", t_object_id, t_bare);
    row(L"wrapper Invoke by DISPID, inherited Handle (opens entity)", t_handle, t_bare);
    row(L"wrapper Invoke by DISPID, own Intensity (opens light)", t_own, t_bare);
    row(L"bare ITypeInfo::GetIDsOfNames, Green (baseline)", t_names_trivial, t_names_trivial);
    row(L"wrapper GetIDsOfNames, own GlyphDisplay", t_names_own, t_names_trivial);
    row(L"wrapper GetIDsOfNames, inherited ObjectID", t_names_inherited, t_names_trivial);
    row(L"wrapper GetIDsOfNames, inherited objectid (other case)", t_names_inherited_case, t_names_trivial);
    std::wprintf(L"inherited name lookup / own name lookup: %.2f\n", t_names_own > 0 ? t_names_inherited / t_names_own : 0.0);
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const int runs = argc > 1 ? std::max(1, _wtoi(argv[1])) : 15;
    if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) return std::fwprintf(stderr, L"no COM\n"), 1;
    int rc = 0;
    if (!xrrxLoadModule(beside_exe(L"XrVodozEzi.dll").c_str(), false, false)) {
        std::fwprintf(stderr, L"XrVodozEzi.dll does not load\n");
        rc = 1;
    } else {
        rc = measure(runs);
        xrrxUnloadModule(beside_exe(L"XrVodozEzi.dll").c_str(), false);
    }
    CoUninitialize();
    return rc;
}
