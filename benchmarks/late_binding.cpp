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

#include "bench_clock.h"
#include "module_run.h"
#include "interleaved.h"
#include "VeloHost.h"
#include "VodozEZI.h"
#include "ax/XrAxAutomation.h"
#include "db/database/XrDbDatabase.h"
#include "db/lights/XrDbLight.h"
#include "ed/XrApDocument.h"
#include "rx/xrrx_modules.h"

namespace {

using bench::beside_exe;
using bench::now_ns;
using bench::median;

// Sets up a colour object and a light wrapper, tries several of the calls once, then times eleven
// rows through bench::interleaved and prints each against a base row. light_drawing owns the
// document and the wrapper, while measure releases its other COM pointers by hand before it
// returns. The report table and the two goal lines know the rows by the order of the add calls, so
// a row inserted in the middle shifts their numbers. Property reads are compared with row 0, name
// lookups with row 4.
constexpr int kCallsPerRun = 2000;

struct light_drawing {
    XrApDocument* doc = nullptr;
    IDispatch* wrapper = nullptr;

    // The wrapper goes first, while the document holding its light is still open. Either member
    // may be null if make stopped early.
    ~light_drawing() {
        if (wrapper) wrapper->Release();
        if (doc) xrDocManager()->closeDocument(doc);
    }

    // May return false half way; the destructor then cleans up whatever was already stored in the
    // members.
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
        // The light is deleted here only because it did not get into the drawing; once appended,
        // the database owns it.
        if (!space || space->appendXrDbEntity(id, light) != Xr::eOk) {
            delete light;
            return false;
        }
        // Ends this function's access to the light, so that the wrapper's getters can open it
        // themselves.
        light->close();
        return SUCCEEDED(XrAxGetObjectFromId(id, nullptr, &wrapper)) && wrapper;
    }
};

// VariantInit leaves the result empty, so clearing it is valid even when Invoke fails.
// VariantClear frees a returned string such as Name, which would otherwise leak on each timed
// call.
HRESULT read(IDispatch* d, DISPID id) {
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    VARIANT out;
    VariantInit(&out);
    HRESULT hr = d->Invoke(id, IID_NULL, 0x0409, DISPATCH_PROPERTYGET, &none, &out, nullptr, nullptr);
    VariantClear(&out);
    return hr;
}

// GetIDsOfNames takes an array of non-const names: n serves as an array of one, and the cast only
// satisfies the signature.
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
        // The type information keeps a reference of its own, so the library can be released at
        // once.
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
    // Borrowed from drawing without a reference of its own, so it is not released here and is
    // valid as long as drawing lives.
    IDispatch* w = drawing.wrapper;

    // Each measured call must work, or the figures mean nothing.
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    // Calls the getter through the type information with color as the instance. The VARIANT is set
    // up and cleared as in read, so that this work weighs on both sides of a ratio.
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
    // The calls run while the array is being initialised, so the loop below only looks at their
    // results. The lookups overwrite the same id, as only their HRESULT counts.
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

    // The rows capture locals by reference, so what they use has to stay alive until calls.run
    // returns.
    bench::interleaved calls(kCallsPerRun);
    calls.add(L"bare ITypeInfo::Invoke, colour Green", [&] { bare(); });
    calls.add(L"wrapper Invoke by DISPID, inherited ObjectID", [&] { read(w, 0x405); });
    calls.add(L"wrapper Invoke by DISPID, inherited Handle (opens entity)", [&] { read(w, 0x400); });
    calls.add(L"wrapper Invoke by DISPID, own Intensity (opens light)", [&] { read(w, 8); });
    // Obtained before the rows run and released only after, as the direct call goes through this
    // pointer.
    ILightWrapper* direct = nullptr;
    if (FAILED(w->QueryInterface(__uuidof(ILightWrapper), reinterpret_cast<void**>(&direct)))) {
        trivial_info->Release();
        color->Release();
        return std::fwprintf(stderr, L"no ILightWrapper\n"), 1;
    }
    calls.add(L"bare ITypeInfo::GetIDsOfNames, colour Green", [&] { trivial_info->GetIDsOfNames(&green, 1, &id); });
    calls.add(L"wrapper GetIDsOfNames, own GlyphDisplay", [&] { name_of(w, L"GlyphDisplay", id); });
    calls.add(L"wrapper GetIDsOfNames, inherited ObjectID", [&] { name_of(w, L"ObjectID", id); });
    calls.add(L"wrapper GetIDsOfNames, inherited objectid (other case)", [&] { name_of(w, L"objectid", id); });
    // Reads of other value types, and the bare cost of the get itself without any dispatch.
    calls.add(L"wrapper Invoke by DISPID, own Name (BSTR, opens light)", [&] { read(w, 1); });
    // The last three rows are reads but follow the lookups, hence their numbers 8 to 10.
    calls.add(L"wrapper Invoke by DISPID, own StartLimit (double, opens light)", [&] { read(w, 15); });
    calls.add(L"direct vtable call, own Intensity (opens light)", [&] {
        double v = 0;
        direct->get_Intensity(&v);
    });
    // Each run times a block of 2000 calls of one row before the next row's block; 15 runs make
    // 30,000 calls a row.
    calls.run(runs);
    direct->Release();
    trivial_info->Release();
    color->Release();

    std::wprintf(L"late binding of the light wrapper, %d runs of %d calls each, medians\n", runs, kCallsPerRun);
    std::wprintf(L"%-58ls | %9ls | %9ls\n", L"call", L"ns/call", L"ratio");
    // Prints the reads together, rows 8 to 10 before the lookups 4 to 7. A row that is its own
    // base shows 1.00.
    const struct {
        size_t row, base;
    } report[] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {8, 0}, {9, 0}, {10, 0}, {4, 4}, {5, 4}, {6, 4}, {7, 4}};
    for (const auto& r : report)
        std::wprintf(L"%-58ls | %9.1f | %9.2f\n", calls.what(r.row), calls.median_ns(r.row), calls.median_ratio(r.row, r.base));
    std::wprintf(L"goal: inherited read by DISPID / bare Invoke <= 1.5: %.2f\n", calls.median_ratio(1, 0));
    // The base is the wrapper's own-name lookup, row 5, not the bare lookup of row 4: 600 ns
    // against 200 ns would print 3.00. The goals are only printed, and a missed one still returns
    // 0.
    std::wprintf(L"goal: inherited name / own name lookup <= 5: %.2f\n", calls.median_ratio(6, 5));
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    // Text that is no number gives 0 and so one run; without an argument there are 15, whose
    // median is the eighth value in order.
    const int runs = argc > 1 ? std::max(1, _wtoi(argv[1])) : 15;
    return bench::with_module([&] { return measure(runs); });
}
