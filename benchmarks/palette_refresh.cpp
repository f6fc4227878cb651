// How long one Properties-palette refresh over N selected lights takes, next to its floor: the
// work no refresh can avoid. Per light the floor opens and closes the light as many times as the
// refresh opens database objects, each open under the current document's lock as the wrapper
// makes it, makes one ITypeInfo::Invoke on a trivial dual interface (the
// host colour's EntityColor) per row value the refresh reads, and writes the text of every row
// and sub-row value the refresh reads.
//   palette_refresh_bench [runs] [--show] [--profile]
//   (--show: print the palette of the one-light drawing; --profile: time each kind of question
//   over the largest drawing)
#include <windows.h>
#include <objbase.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "bench_clock.h"
#include "module_run.h"
#include "VeloHost.h"
#include "ax/XrAxAutomation.h"
#include "db/database/XrDbDatabase.h"
#include "db/lights/XrDbLight.h"
#include "ed/XrApDocument.h"
#include "opm/XrOpmInterfaces.h"
#include "opm/XrOpmTables.h"
#include "category_index.h"
#include "object_view.h"
#include "palette_player.h"
#include "property_list.h"
#include "rx/xrrx_modules.h"
#include "value_text.h"

namespace {

using bench::beside_exe;
using bench::now_ms;

constexpr int kSizes[] = {1, 100, 1000};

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

// Counts the database opens of a refresh: the libraries that open objects for the palette get a
// counting stand-in for the open function in their import tables while one refresh runs.
namespace open_count {

using open_fn = Xr::ErrorStatus (*)(XrDbObject*&, XrDbObjectId, XrDb::OpenMode, bool);
open_fn g_real = nullptr;
long g_opens = 0;

Xr::ErrorStatus counted(XrDbObject*& obj, XrDbObjectId id, XrDb::OpenMode mode, bool openErased) {
    ++g_opens;
    return g_real(obj, id, mode, openErased);
}

constexpr const wchar_t* kOpeners[] = {L"XrVodozEzi.dll", L"XrAx.dll", L"XrEd.dll", L"XrOpm.dll",
                                       L"XrSceneObj.dll", L"XrCamera.xrx"};

// Every import-table entry of `module` that holds `from` is made to hold `to`.
void redirect(HMODULE module, void* from, void* to) {
    auto* base = reinterpret_cast<BYTE*>(module);
    auto* nt = reinterpret_cast<IMAGE_NT_HEADERS*>(base + reinterpret_cast<IMAGE_DOS_HEADER*>(base)->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (!imports.VirtualAddress) return;
    for (auto* d = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress); d->Name; ++d)
        for (auto* t = reinterpret_cast<IMAGE_THUNK_DATA*>(base + d->FirstThunk); t->u1.Function; ++t) {
            if (reinterpret_cast<void*>(t->u1.Function) != from) continue;
            DWORD old = 0;
            if (!VirtualProtect(&t->u1.Function, sizeof(t->u1.Function), PAGE_READWRITE, &old)) continue;
            t->u1.Function = reinterpret_cast<ULONG_PTR>(to);
            VirtualProtect(&t->u1.Function, sizeof(t->u1.Function), old, &old);
        }
}

void redirect_all(void* from, void* to) {
    for (const wchar_t* name : kOpeners)
        if (HMODULE m = GetModuleHandleW(name)) redirect(m, from, to);
}

template <class F>
long during(F&& body) {
    g_real = static_cast<open_fn>(&xrdbOpenObject);
    g_opens = 0;
    redirect_all(reinterpret_cast<void*>(g_real), reinterpret_cast<void*>(&counted));
    body();
    redirect_all(reinterpret_cast<void*>(&counted), reinterpret_cast<void*>(g_real));
    return g_opens;
}

}  // namespace open_count

struct drawing {
    XrApDocument* doc = nullptr;
    std::vector<XrDbObjectId> ids;
    std::vector<IUnknown*> wrappers;

    IVeloDocument* automation = nullptr;  // the drawing's document object, as the host makes it

    ~drawing() {
        for (IUnknown* w : wrappers) w->Release();
        if (automation) automation->Release();
        if (doc) xrDocManager()->closeDocument(doc);
    }

    // A drawing made as the host makes one for its user: through the automation root, so that
    // the drawing has its document object (the wrappers' Document answers it).
    bool open(const wchar_t* title) {
        IDispatch* app = nullptr;
        if (FAILED(XrAxGetApplication(&app)) || !app) return false;
        IVeloApplication* velo = nullptr;
        HRESULT hr = app->QueryInterface(IID_IVeloApplication, reinterpret_cast<void**>(&velo));
        app->Release();
        if (FAILED(hr)) return false;
        VARIANT name;
        V_VT(&name) = VT_BSTR;
        V_BSTR(&name) = SysAllocString(title);
        hr = velo->NewDocument(name, &automation);
        VariantClear(&name);
        velo->Release();
        if (FAILED(hr) || !automation) return false;
        doc = xrCurDoc();
        return doc != nullptr;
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

// The values one object's rows and sub-rows hold, as VARIANTs; objects are left out (the floor
// asks nothing of them).
struct row_values {
    std::vector<VARIANT> rows, sub_rows;
    row_values() = default;
    row_values(row_values&&) = default;
    ~row_values() {
        for (VARIANT& v : rows) VariantClear(&v);
        for (VARIANT& v : sub_rows) VariantClear(&v);
    }
};

row_values read_values(IUnknown* object, const xrpalette::palette& p) {
    row_values out;
    IDispatch* dispatch = nullptr;
    IOPMPropertyExpander* expander = nullptr;
    object->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch));
    object->QueryInterface(IID_IOPMPropertyExpander, reinterpret_cast<void**>(&expander));
    for (const xrpalette::palette_row& row : p.rows) {
        VARIANT v;
        VariantInit(&v);
        DISPPARAMS none{nullptr, nullptr, 0, 0};
        if (dispatch) dispatch->Invoke(row.id, IID_NULL, 0x0409, DISPATCH_PROPERTYGET, &none, &v, nullptr, nullptr);
        if ((V_VT(&v) & VT_TYPEMASK) == VT_DISPATCH || (V_VT(&v) & VT_TYPEMASK) == VT_UNKNOWN) VariantClear(&v);
        out.rows.push_back(v);
        CALPOLESTR names{0, nullptr};
        CADWORD cookies{0, nullptr};
        if (expander && SUCCEEDED(expander->GetElementStrings(row.id, &names, &cookies))) {
            for (ULONG i = 0; i < cookies.cElems; ++i) {
                VARIANT e;
                VariantInit(&e);
                expander->GetElementValue(row.id, cookies.pElems[i], &e);
                out.sub_rows.push_back(e);
            }
            XrOpmFreeCalpolestr(&names, &cookies);
        }
    }
    if (expander) expander->Release();
    if (dispatch) dispatch->Release();
    return out;
}

// The values a refresh reads: for each row and sub-row, the objects' values up to the first that
// differs from the first object's (after which the row shows *VARIES* without reading on).
struct value_reads {
    std::vector<row_values> objects;
    std::vector<std::vector<const VARIANT*>> rows, sub_rows;
    long count = 0;

    static void pick(const std::vector<const VARIANT*>& all, std::vector<const VARIANT*>& out) {
        const std::wstring first = xrpalette::value_text(*all.front());
        out.push_back(all.front());
        for (size_t i = 1; i < all.size(); ++i) {
            out.push_back(all[i]);
            if (xrpalette::value_text(*all[i]) != first) break;
        }
    }
    value_reads(const std::vector<IUnknown*>& selection, const xrpalette::palette& p) {
        for (IUnknown* o : selection) objects.push_back(read_values(o, p));
        auto column = [&](auto member, size_t j) {
            std::vector<const VARIANT*> all;
            for (const row_values& o : objects) all.push_back(&(o.*member)[j]);
            return all;
        };
        rows.resize(objects.front().rows.size());
        for (size_t j = 0; j < rows.size(); ++j) pick(column(&row_values::rows, j), rows[j]);
        sub_rows.resize(objects.front().sub_rows.size());
        for (size_t j = 0; j < sub_rows.size(); ++j) pick(column(&row_values::sub_rows, j), sub_rows[j]);
        for (const auto& r : rows) count += static_cast<long>(r.size());
    }
};

// One open of the floor, made as the wrapper makes it: under the current document's lock.
bool mandated_open(XrDbObjectId id) {
    XrAxDocLock lock;
    if (lock.lockStatus() != Xr::eOk) return false;
    XrDbObjectPointer<XrDbLight> light(id, XrDb::kForRead);
    return light.openStatus() == Xr::eOk;
}

// The trivial dual interface: a host colour and its type information.
struct trivial_dual {
    IVeloXrCmColor* object = nullptr;
    ITypeInfo* info = nullptr;
    ~trivial_dual() {
        if (info) info->Release();
        if (object) object->Release();
    }
    bool make() {
        return SUCCEEDED(CoCreateInstance(CLSID_VeloXrCmColor, nullptr, CLSCTX_INPROC_SERVER, IID_IVeloXrCmColor,
                                          reinterpret_cast<void**>(&object))) &&
               SUCCEEDED(object->GetTypeInfo(0, 0x0409, &info));
    }
    void read(VARIANT* out) {
        DISPPARAMS none{nullptr, nullptr, 0, 0};
        info->Invoke(object, 1, DISPATCH_PROPERTYGET, &none, out, nullptr, nullptr);
    }
};


// Where a refresh of the drawing's lights spends its time (--profile): the objects' answers to
// the questions, asked in the refresh's own order and number, next to the parts of the floor.
void profile(const drawing& d, const xrpalette::palette& shown, const value_reads& reads, long opens,
             trivial_dual& dual, int runs) {
    using namespace xrpalette;
    struct asked {
        IOPMPropertyExtension* extension = nullptr;
        IPerPropertyBrowsing* browsing = nullptr;
        IDispatch* dispatch = nullptr;
        IOPMPropertyExpander* expander = nullptr;
    };
    std::vector<asked> objects;
    for (IUnknown* w : d.wrappers) {
        asked a;
        w->QueryInterface(IID_IOPMPropertyExtension, reinterpret_cast<void**>(&a.extension));
        w->QueryInterface(IID_IPerPropertyBrowsing, reinterpret_cast<void**>(&a.browsing));
        w->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&a.dispatch));
        w->QueryInterface(IID_IOPMPropertyExpander, reinterpret_cast<void**>(&a.expander));
        if (!a.extension || !a.browsing || !a.dispatch || !a.expander) return;
        objects.push_back(a);
    }
    ITypeInfo* info = nullptr;
    type_of(objects.front().dispatch, &info);
    const property_list list = read_properties(info);
    if (info) info->Release();
    std::vector<std::pair<DISPID, DWORD>> elements;
    for (const palette_row& r : shown.rows)
        for (const element_row& e : object_view(d.wrappers.front()).elements(r.id)) elements.push_back({r.id, e.cookie});

    size_t k = 0;
    auto report = [&](const wchar_t* what, auto&& body) {
        std::wprintf(L"  %-44ls %8.3f ms\n", what, median_ms(runs, body));
    };
    std::wprintf(L"profile of the refresh over %zu lights\n", objects.size());
    report(L"the whole refresh", [&] { k += build_palette(d.wrappers).rows.size(); });
    report(L"answers: ShowProperty", [&] {
        for (const property_info& p : list.properties)
            for (const asked& o : objects) {
                BOOL show = TRUE;
                if (FAILED(o.extension->ShowProperty(p.id, &show)) || !show) break;
            }
    });
    report(L"answers: Editable", [&] {
        for (const palette_row& r : shown.rows)
            for (const asked& o : objects) {
                BOOL editable = TRUE;
                if (FAILED(o.extension->Editable(r.id, &editable)) || !editable) break;
            }
    });
    auto read_row = [&](size_t j) {
        for (size_t i = 0; i < reads.rows[j].size(); ++i) {
            BSTR text = nullptr;
            objects[i].browsing->GetDisplayString(shown.rows[j].id, &text);
            SysFreeString(text);
            DISPPARAMS none{nullptr, nullptr, 0, 0};
            VARIANT out;
            VariantInit(&out);
            EXCEPINFO excep{};
            objects[i].dispatch->Invoke(shown.rows[j].id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &none,
                                        &out, &excep, nullptr);
            SysFreeString(excep.bstrSource);
            SysFreeString(excep.bstrDescription);
            SysFreeString(excep.bstrHelpFile);
            VariantClear(&out);
        }
    };
    report(L"answers: GetDisplayString and Invoke per value", [&] {
        for (size_t j = 0; j < shown.rows.size(); ++j) read_row(j);
    });
    for (size_t j = 0; j < shown.rows.size(); ++j) {
        const double ms = median_ms(runs, [&] { read_row(j); });
        if (ms >= 0.5) std::wprintf(L"    %-42ls %8.3f ms  (%zu reads)\n", shown.rows[j].name.c_str(), ms, reads.rows[j].size());
    }
    report(L"answers: GetElementValue per sub-row value", [&] {
        for (size_t j = 0; j < elements.size(); ++j)
            for (size_t i = 0; i < reads.sub_rows[j].size(); ++i) {
                VARIANT out;
                VariantInit(&out);
                objects[i].expander->GetElementValue(elements[j].first, elements[j].second, &out);
                VariantClear(&out);
            }
    });
    report(L"answers: the first object's presentation", [&] {
        const object_view first(d.wrappers.front());
        for (const palette_row& r : shown.rows) {
            long c = 0;
            CLSID page;
            k += first.display_name(r.id, L"").size() + first.category(r.id, c) + first.choices(r.id).size() +
                 first.custom_control(r.id).size() + first.page(r.id, page) + first.filterable(r.id) +
                 first.elements(r.id).size();
        }
    });
    report(L"player: object views and types", [&] {
        for (IUnknown* w : d.wrappers) {
            object_view v(w);
            ITypeInfo* i = nullptr;
            type_of(v.dispatch(), &i);
            if (i) i->Release();
        }
    });
    report(L"player: the property list, from type information", [&] {
        ITypeInfo* i = nullptr;
        type_of(objects.front().dispatch, &i);
        k += read_properties(i).properties.size();
        if (i) i->Release();
    });
    report(L"player: the rows' categories", [&] {
        const object_view first(d.wrappers.front());
        category_index categories(first);
        for (const palette_row& r : shown.rows) k += categories.place(r.category_id).path.size();
    });
    report(L"player: value texts and their comparison", [&] {
        for (const auto* group : {&reads.rows, &reads.sub_rows})
            for (const auto& row : *group) {
                const std::wstring first = value_text(*row.front());
                for (size_t i = 1; i < row.size(); ++i) k += value_text(*row[i]) == first;
            }
    });
    report(L"floor: opens, each under the document lock", [&] {
        for (long i = 0; i < opens; ++i) k += mandated_open(d.ids[static_cast<size_t>(i) % d.ids.size()]);
    });
    report(L"host: a document lock per open", [&] {
        for (long i = 0; i < opens; ++i) {
            XrAxDocLock lock;
            k += lock.lockStatus() == Xr::eOk;
        }
    });
    report(L"floor: trivial Invokes", [&] {
        for (const auto& row : reads.rows)
            for (size_t i = 0; i < row.size(); ++i) {
                VARIANT answer;
                VariantInit(&answer);
                dual.read(&answer);
                VariantClear(&answer);
            }
    });
    for (asked& o : objects) {
        o.extension->Release();
        o.browsing->Release();
        o.dispatch->Release();
        o.expander->Release();
    }
    if (!k) std::wprintf(L"  (nothing answered)\n");
}

int measure(int n, int runs, bool show, bool profiled, trivial_dual& dual) {
    drawing d;
    if (!d.open(L"Palette refresh")) return std::fwprintf(stderr, L"no document\n"), 1;
    for (int i = 0; i < n; ++i)
        if (!d.add_light(i)) return std::fwprintf(stderr, L"light %d refused\n", i), 1;
    for (XrDbObjectId id : d.ids) {
        IDispatch* wrapper = nullptr;
        HRESULT hr = XrAxGetObjectFromId(id, nullptr, &wrapper);
        if (FAILED(hr)) return std::fwprintf(stderr, L"no wrapper: 0x%08lX\n", static_cast<unsigned long>(hr)), 1;
        d.wrappers.push_back(wrapper);
    }

    xrpalette::palette shown;
    const long opens = open_count::during([&] { shown = xrpalette::build_palette(d.wrappers); });
    if (show && n == 1) std::wprintf(L"%ls\n", xrpalette::format_palette(shown).c_str());
    const value_reads values(d.wrappers, shown);

    size_t rows = 0;
    double palette = median_ms(runs, [&] { rows = xrpalette::build_palette(d.wrappers).rows.size(); });
    size_t text_length = 0;
    int opened = 0;
    double floor = median_ms(runs, [&] {
        opened = 0;
        text_length = 0;
        for (long k = 0; k < opens; ++k) opened += mandated_open(d.ids[static_cast<size_t>(k % n)]);
        for (const auto& row : values.rows)
            for (const VARIANT* v : row) {
                VARIANT answer;
                VariantInit(&answer);
                dual.read(&answer);
                VariantClear(&answer);
                text_length += xrpalette::value_text(*v).size();
            }
        for (const auto& row : values.sub_rows)
            for (const VARIANT* v : row) text_length += xrpalette::value_text(*v).size();
    });
    if (opened != opens) return std::fwprintf(stderr, L"only %d of %ld opens succeeded\n", opened, opens), 1;
    std::wprintf(L"%6d | %10.3f | %10.3f | %7.2f | %11.1f | %11.1f | %4zu\n", n, palette, floor,
                 floor > 0 ? palette / floor : 0.0, static_cast<double>(opens) / n, static_cast<double>(values.count) / n,
                 rows);
    if (profiled && n == kSizes[std::size(kSizes) - 1]) profile(d, shown, values, opens, dual, runs);
    return text_length ? 0 : 1;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    int runs = 5;
    bool show = false, profiled = false;
    for (int i = 1; i < argc; ++i) {
        if (std::wcscmp(argv[i], L"--show") == 0)
            show = true;
        else if (std::wcscmp(argv[i], L"--profile") == 0)
            profiled = true;
        else
            runs = std::max(1, _wtoi(argv[i]));
    }
    return bench::with_module([&] {
        trivial_dual dual;
        if (!dual.make()) return std::fwprintf(stderr, L"no colour object to invoke\n"), 1;
        std::wprintf(L"palette refresh over N selected lights and its floor, median of %d runs\n", runs);
        std::wprintf(L"     N | refresh ms |   floor ms |   ratio | opens/light | reads/light | rows\n");
        int rc = 0;
        for (int n : kSizes)
            if ((rc = measure(n, runs, show, profiled, dual)) != 0) break;
        return rc;
    });
}
