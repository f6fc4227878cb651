// How long one Properties-palette refresh over N selected lights takes, next to its floor: the
// same work done plainly. Per light the floor reads every value the palette shows once through
// the light's own IDispatch (one Invoke per row, one GetElementValue per sub-row; each read opens
// the light as the wrapper's read access does), turns each into its text, and answers the
// ShowProperty and Editable questions of every row from the values it read (light type, target,
// status, shadows, shadow type, limits, read once more where no shown row holds them).
// The refresh keeps the opens its answers must make: every ShowProperty and Editable question
// reads the light afresh, each of its reads with a document lock and an open of its own (type,
// target, type again without a target; on, shadows, shadows again when on, type, use-limits),
// the Name row counts the lights of the implied selection, GetPredefinedStrings opens the light
// once, and each value and sub-row read opens it once.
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
#include "ed/XrEdResbuf.h"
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

constexpr int kSizes[] = {1, 100, 1000, 10000};

// Calls `body` exactly `runs` times and keeps every time, the first included. `runs` must be at
// least 1, or there is no element to return; wmain sees to that.
template <class F>
double median_ms(int runs, F&& body) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        double start = now_ms();
        body();
        times.push_back(now_ms() - start);
    }
    std::sort(times.begin(), times.end());
    // The middle element after sorting: with 5 runs index 2, the third smallest; with 4 runs also
    // index 2, the upper of the two middle times.
    return times[times.size() / 2];
}

// Counts the database opens of a refresh: the libraries that open objects for the palette get a
// counting stand-in for the open function in their import tables while one refresh runs.
namespace open_count {

using open_fn = Xr::ErrorStatus (*)(XrDbObject*&, XrDbObjectId, XrDb::OpenMode, bool);
// Where `counted` passes its calls on. It has to be set before any import entry is redirected.
open_fn g_real = nullptr;
long g_opens = 0;

// Goes into import tables in place of the real function, so its signature must match open_fn
// exactly. It counts before it forwards, so an open that fails counts as well.
Xr::ErrorStatus counted(XrDbObject*& obj, XrDbObjectId id, XrDb::OpenMode mode, bool openErased) {
    ++g_opens;
    return g_real(obj, id, mode, openErased);
}

// Only opens made through these modules' import tables are counted. A module that is not loaded is
// skipped by redirect_all.
constexpr const wchar_t* kOpeners[] = {L"XrVodozEzi.dll", L"XrAx.dll", L"XrEd.dll", L"XrOpm.dll",
                                       L"XrSceneObj.dll", L"XrCamera.xrx"};

// Every import-table entry of `module` that holds `from` is made to hold `to`.
void redirect(HMODULE module, void* from, void* to) {
    // A module handle is the address of the loaded image, and the offsets in its headers are
    // relative to that address.
    auto* base = reinterpret_cast<BYTE*>(module);
    auto* nt = reinterpret_cast<IMAGE_NT_HEADERS*>(base + reinterpret_cast<IMAGE_DOS_HEADER*>(base)->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    // A module without an import directory has nothing to redirect.
    if (!imports.VirtualAddress) return;
    // The descriptors end at one whose Name is zero, and each descriptor's address table ends at a
    // zero entry. FirstThunk leads to the table the loader filled with real addresses, the one
    // calls go through.
    for (auto* d = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress); d->Name; ++d)
        for (auto* t = reinterpret_cast<IMAGE_THUNK_DATA*>(base + d->FirstThunk); t->u1.Function; ++t) {
            // Entries are matched by address and not by name, so the same routine can undo its
            // work with `from` and `to` exchanged.
            if (reinterpret_cast<void*>(t->u1.Function) != from) continue;
            DWORD old = 0;
            // The table can be read-only once the module is loaded, so the one pointer is made
            // writable for the moment of the change. An entry that cannot be made writable keeps
            // its old target.
            if (!VirtualProtect(&t->u1.Function, sizeof(t->u1.Function), PAGE_READWRITE, &old)) continue;
            t->u1.Function = reinterpret_cast<ULONG_PTR>(to);
            // Puts the former protection back. The call insists on a place for the previous value,
            // hence `old` a second time.
            VirtualProtect(&t->u1.Function, sizeof(t->u1.Function), old, &old);
        }
}

void redirect_all(void* from, void* to) {
    for (const wchar_t* name : kOpeners)
        if (HMODULE m = GetModuleHandleW(name)) redirect(m, from, to);
}

// Runs `body` once with the redirected imports and returns the number of opens it made. The order
// matters: the real function and the zeroed count come first, then the redirection, and the
// imports are restored before the count is returned.
template <class F>
long during(F&& body) {
    // This cast compiles only while the library's function fits open_fn; the reinterpret_casts
    // below would accept anything.
    g_real = static_cast<open_fn>(&xrdbOpenObject);
    g_opens = 0;
    redirect_all(reinterpret_cast<void*>(g_real), reinterpret_cast<void*>(&counted));
    body();
    redirect_all(reinterpret_cast<void*>(&counted), reinterpret_cast<void*>(g_real));
    return g_opens;
}

}  // namespace open_count

// Owns one open document and everything taken from it. ids and wrappers run in the same order, so
// wrappers[i] belongs to the light ids[i].
struct drawing {
    XrApDocument* doc = nullptr;
    std::vector<XrDbObjectId> ids;
    // One owned reference per light, released by the destructor.
    std::vector<IUnknown*> wrappers;

    IVeloDocument* automation = nullptr;  // the drawing's document object, as the host makes it

    // The wrappers and the document object are let go before the document closes, so no reference
    // held here outlives it. Each member may still be null or empty, since measure can return
    // after any step.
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
        // Released before `hr` is tested, so that the success and the failure path both give the
        // reference back.
        app->Release();
        if (FAILED(hr)) return false;
        VARIANT name;
        V_VT(&name) = VT_BSTR;
        V_BSTR(&name) = SysAllocString(title);
        hr = velo->NewDocument(name, &automation);
        // The variant owns the title string, so clearing it frees the string whatever NewDocument
        // answered.
        VariantClear(&name);
        velo->Release();
        if (FAILED(hr) || !automation) return false;
        // The drawing just made is taken to be the current one, which gives the document that the
        // lights are added to and the destructor closes.
        doc = xrCurDoc();
        return doc != nullptr;
    }

    // Lights differ on purpose in some values and agree in others: light 0 is a spot light at x =
    // 0, light 1 a point light at x = 1, light 2 a spot light again. A value that differs at light
    // 1 is read from two lights, one that all share is read from every light.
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
            // A light the block table record did not take still belongs to this function and is
            // deleted. Once appended it belongs to the database and is only closed.
            delete light;
            return false;
        }
        light->close();
        ids.push_back(id);
        return true;
    }
};

// What a light's ShowProperty and Editable answers rest on, read with its values.
struct facts {
    long type = 0;
    bool target = false, on = false, shadows = false, limits = false;
    long shadow_type = 0;
    bool photometric = false;  // of the drawing
    bool one_light = false;    // of the selection
    bool distant() const { return type == 1; }
    bool point_or_web() const { return type == 2 || type == 10; }
};

// The palette's rules for a light's rows, written plainly over those facts: when a row is hidden
// and when it is read-only. Rows not named are shown and editable.
struct row_rule {
    const wchar_t* name;
    bool (*hidden)(const facts&);
    bool (*read_only)(const facts&);
};
bool never(const facts&) { return false; }
bool always(const facts&) { return true; }
bool dark(const facts& f) { return !f.on; }
bool dark_or_photometric(const facts& f) { return !f.on || f.photometric; }
bool not_web_here(const facts& f) { return f.distant() || !(f.type == 10 && f.photometric); }
bool distant(const facts& f) { return f.distant(); }
bool not_distant(const facts& f) { return !f.distant(); }
bool no_limits(const facts& f) { return !f.on || f.photometric || !f.limits; }
bool not_photometric(const facts& f) { return !f.photometric; }
constexpr row_rule kRules[] = {
    {L"Name", never, [](const facts& f) { return !f.one_light; }},
    {L"LightType", never, distant},
    {L"Shadows", always, dark},
    {L"HotSpot", [](const facts& f) { return f.point_or_web() || f.distant(); }, never},
    {L"FallOff", [](const facts& f) { return f.point_or_web() || f.distant(); }, never},
    {L"Color", never, dark},
    {L"PlotGlyph", distant, never},
    {L"Position", distant, never},
    {L"Target", [](const facts& f) { return f.distant() || !f.target; }, never},
    {L"AttenuationType", distant, dark_or_photometric},
    {L"UseLimits", distant, dark_or_photometric},
    {L"StartLimit", distant, no_limits},
    {L"EndLimit", distant, no_limits},
    {L"ShadowType", always, [](const facts& f) { return !f.on || !f.shadows; }},
    {L"MapSize", always, [](const facts& f) { return !f.on || !f.shadows || f.shadow_type == 0; }},
    {L"Softness", always, [](const facts& f) { return !f.on || !f.shadows || f.shadow_type == 0; }},
    {L"FromVector", not_distant, never},
    {L"ToVector", not_distant, never},
    {L"SourceVectorX", not_distant, never},
    {L"SourceVectorY", not_distant, never},
    {L"SourceVectorZ", not_distant, never},
    {L"LampIntensity", not_photometric, never},
    {L"ResultIntensity", not_photometric, [](const facts& f) { return f.photometric; }},
    {L"LampColor", not_photometric, never},
    {L"ResultColor", not_photometric, [](const facts& f) { return f.photometric; }},
    {L"WebFile", not_web_here, never},
    {L"WebPreview", not_web_here, never},
    {L"WebRotateX", not_web_here, never},
    {L"WebRotateY", not_web_here, never},
    {L"WebRotateZ", not_web_here, never},
    {L"HasTarget", distant, never},
    {L"ShadowSamples", always, never},
    {L"ShadowVisible", always, never},
    {L"ShadowShape", always, never},
    {L"ShadowRadius", always, never},
    {L"IlluminanceDistance", always, never},
    {L"ShadowLength", always, never},
    {L"ShadowWidth", always, never},
    {L"GlyphDisplay", distant, never},
};
constexpr DISPID kHostMembers = 0x501;  // the host's entity members, which a light's palette hides

DISPID id_named(IDispatch* d, const wchar_t* name) {
    DISPID id = DISPID_UNKNOWN;
    LPOLESTR n = const_cast<LPOLESTR>(name);
    return SUCCEEDED(d->GetIDsOfNames(IID_NULL, &n, 1, 0x0409, &id)) ? id : DISPID_UNKNOWN;
}

// One light of the floor: its interfaces, asked for once.
struct floor_light {
    IDispatch* dispatch = nullptr;
    IOPMPropertyExpander* expander = nullptr;
    explicit floor_light(IUnknown* o) {
        o->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch));
        o->QueryInterface(IID_IOPMPropertyExpander, reinterpret_cast<void**>(&expander));
    }
    floor_light(floor_light&& o) noexcept : dispatch(o.dispatch), expander(o.expander) {
        o.dispatch = nullptr;
        o.expander = nullptr;
    }
    ~floor_light() {
        if (expander) expander->Release();
        if (dispatch) dispatch->Release();
    }
};

// What the floor reads of each light and the rules it answers with, resolved once.
struct floor_plan {
    struct row {
        DISPID id;
        std::vector<DWORD> cookies;  // its sub-rows
        const row_rule* rule;
    };
    std::vector<row> shown;      // the rows the palette shows, read
    std::vector<row> listed;     // every property ShowProperty is asked about
    std::vector<DISPID> extra;   // facts no shown row holds, read as well
    DISPID type = 0, target = 0, on = 0, shadows = 0, shadow_type = 0, limits = 0;
    bool photometric = false;
    std::vector<std::pair<std::wstring, long>> named;  // the type texts and the numbers they stand for
};

struct light_answers {
    size_t text_length = 0;
    std::vector<long> shown, editable;  // how many lights show each listed row, may edit each shown row
};

// One pass of the floor over the lights.
light_answers floor_pass(const std::vector<floor_light>& lights, const floor_plan& plan) {
    light_answers out;
    out.shown.assign(plan.listed.size(), 0);
    out.editable.assign(plan.shown.size(), 0);
    std::vector<std::pair<DISPID, long>> seen;
    const auto read = [&](IDispatch* d, DISPID id) {
        VARIANT v;
        VariantInit(&v);
        DISPPARAMS none{nullptr, nullptr, 0, 0};
        const HRESULT hr = d->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &none, &v, nullptr, nullptr);
        out.text_length += (SUCCEEDED(hr) ? xrpalette::value_text(v) : xrpalette::error_text(hr)).size();
        long n = 0;
        if (V_VT(&v) == VT_BSTR && V_BSTR(&v))
            for (const auto& t : plan.named)
                if (t.first == V_BSTR(&v)) n = t.second;
        if (V_VT(&v) == VT_I4) n = V_I4(&v);
        else if (V_VT(&v) == VT_BOOL || V_VT(&v) == VT_I2) n = V_I2(&v);
        VariantClear(&v);
        seen.push_back({id, n});
    };
    for (const floor_light& l : lights) {
        seen.clear();
        for (const floor_plan::row& r : plan.shown) {
            read(l.dispatch, r.id);
            for (DWORD cookie : r.cookies) {
                VARIANT e;
                VariantInit(&e);
                l.expander->GetElementValue(r.id, cookie, &e);
                out.text_length += xrpalette::value_text(e).size();
                VariantClear(&e);
            }
        }
        for (DISPID id : plan.extra) read(l.dispatch, id);
        const auto fact = [&](DISPID id) {
            for (const auto& s : seen)
                if (s.first == id) return s.second;
            return 0L;
        };
        facts f;
        f.type = fact(plan.type);
        f.target = fact(plan.target) != 0;
        f.on = fact(plan.on) != 0;
        f.shadows = fact(plan.shadows) != 0;
        f.shadow_type = fact(plan.shadow_type);
        f.limits = fact(plan.limits) != 0;
        f.photometric = plan.photometric;
        f.one_light = lights.size() == 1;
        for (size_t i = 0; i < plan.listed.size(); ++i) {
            const floor_plan::row& r = plan.listed[i];
            out.shown[i] += r.rule ? !r.rule->hidden(f) : r.id < kHostMembers;
        }
        for (size_t i = 0; i < plan.shown.size(); ++i)
            out.editable[i] += !(plan.shown[i].rule && plan.shown[i].rule->read_only(f));
    }
    return out;
}

floor_plan plan_of(const xrpalette::palette& shown, IUnknown* first, const xrpalette::property_list& list) {
    floor_plan plan;
    const xrpalette::object_view view(first);
    IDispatch* d = view.dispatch();
    const auto rule_of = [&](DISPID id) -> const row_rule* {
        for (const row_rule& r : kRules)
            if (id_named(d, r.name) == id) return &r;
        return nullptr;
    };
    for (const xrpalette::palette_row& r : shown.rows) {
        floor_plan::row row{r.id, {}, rule_of(r.id)};
        for (const xrpalette::element_row& e : view.elements(r.id)) row.cookies.push_back(e.cookie);
        // The palette shows the lamp's intensity in photometric drawings only.
        if (row.rule && std::wcscmp(row.rule->name, L"LampIntensity") == 0) plan.photometric = true;
        plan.shown.push_back(std::move(row));
    }
    for (const xrpalette::property_info& p : list.properties) plan.listed.push_back({p.id, {}, rule_of(p.id)});
    DISPID* facts_of[] = {&plan.type, &plan.target, &plan.on, &plan.shadows, &plan.shadow_type, &plan.limits};
    const wchar_t* names[] = {L"LightType", L"HasTarget", L"Status", L"Shadows", L"ShadowType", L"UseLimits"};
    for (size_t i = 0; i < std::size(names); ++i) {
        *facts_of[i] = id_named(d, names[i]);
        if (std::none_of(plan.shown.begin(), plan.shown.end(), [&](const floor_plan::row& r) { return r.id == *facts_of[i]; }))
            plan.extra.push_back(*facts_of[i]);
    }
    // The light type and the shadow type are read as texts: their numbers are the cookies of
    // their drop-downs.
    IPerPropertyBrowsing* browsing = nullptr;
    if (SUCCEEDED(first->QueryInterface(IID_IPerPropertyBrowsing, reinterpret_cast<void**>(&browsing)))) {
        for (DISPID id : {plan.type, plan.shadow_type}) {
            CALPOLESTR texts{0, nullptr};
            CADWORD cookies{0, nullptr};
            if (browsing->GetPredefinedStrings(id, &texts, &cookies) != S_OK) continue;
            for (ULONG i = 0; i < texts.cElems && i < cookies.cElems; ++i)
                plan.named.push_back({texts.pElems[i], static_cast<long>(cookies.pElems[i])});
            XrOpmFreeCalpolestr(&texts, &cookies);
        }
        browsing->Release();
    }
    return plan;
}

// Where a refresh of the drawing's lights spends its time (--profile): the objects' answers to
// the questions, asked in the refresh's own order and number, next to the parts of the floor.
void profile(const drawing& d, const xrpalette::palette& shown, const floor_plan& plan,
             const std::vector<floor_light>& lights, long opens, int runs) {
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
        for (size_t i = 0; i < objects.size(); ++i) {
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
    report(L"answers: GetDisplayString and Invoke, every light", [&] {
        for (size_t j = 0; j < shown.rows.size(); ++j) read_row(j);
    });
    for (size_t j = 0; j < shown.rows.size(); ++j) {
        const double ms = median_ms(runs, [&] { read_row(j); });
        if (ms >= 0.5) std::wprintf(L"    %-42ls %8.3f ms  (%zu reads)\n", shown.rows[j].name.c_str(), ms, objects.size());
    }
    report(L"answers: GetElementValue per sub-row value", [&] {
        for (size_t j = 0; j < elements.size(); ++j)
            for (size_t i = 0; i < objects.size(); ++i) {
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
    report(L"floor: one pass", [&] {
        k += floor_pass(lights, plan).text_length;
    });
    report(L"host: an open under the document lock per open", [&] {
        for (long i = 0; i < opens; ++i) {
            XrAxDocLock lock;
            XrDbObjectPointer<XrDbLight> light(d.ids[static_cast<size_t>(i) % d.ids.size()], XrDb::kForRead);
            k += light.openStatus() == Xr::eOk;
        }
    });
    report(L"host: LIGHTINGUNITS read per light and row", [&] {
        for (size_t i = 0; i < objects.size() * shown.rows.size(); ++i) {
            resbuf rb{};
            k += xredGetVar(L"LIGHTINGUNITS", &rb) == RTNORM;
        }
    });
    report(L"answers: ShowProperty(8) of every light", [&] {
        for (const asked& o : objects) {
            BOOL show = TRUE;
            k += o.extension->ShowProperty(8, &show) == S_OK;
        }
    });
    report(L"answers: ShowProperty(0x501) of every light, no open", [&] {
        for (const asked& o : objects) {
            BOOL show = TRUE;
            k += o.extension->ShowProperty(0x501, &show) == S_OK;
        }
    });
    report(L"answers: Editable(8) of every light", [&] {
        for (const asked& o : objects) {
            BOOL e = TRUE;
            k += o.extension->Editable(8, &e) == S_OK;
        }
    });
    report(L"host: two opens under the lock of every light", [&] {
        for (int twice = 0; twice < 2; ++twice)
            for (XrDbObjectId id : d.ids) {
                XrAxDocLock lock;
                XrDbObjectPointer<XrDbLight> light(id, XrDb::kForRead);
                k += light.openStatus() == Xr::eOk;
            }
    });
    report(L"host: a document lock per open", [&] {
        for (long i = 0; i < opens; ++i) {
            XrAxDocLock lock;
            k += lock.lockStatus() == Xr::eOk;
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

struct spread {
    double median, low, high;
    explicit spread(std::vector<double> t) {
        std::sort(t.begin(), t.end());
        median = t[t.size() / 2], low = t.front(), high = t.back();
    }
};

int measure(int n, int runs, bool show, bool profiled) {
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
    ITypeInfo* info = nullptr;
    xrpalette::type_of(xrpalette::object_view(d.wrappers.front()).dispatch(), &info);
    const xrpalette::property_list list = xrpalette::read_properties(info);
    if (info) info->Release();
    const floor_plan plan = plan_of(shown, d.wrappers.front(), list);
    std::vector<floor_light> lights;
    for (IUnknown* w : d.wrappers) lights.emplace_back(w);
    light_answers answered;
    const long floor_opens = open_count::during([&] { answered = floor_pass(lights, plan); });
    // The floor's answers must be the palette's: the rows every light shows are the rows shown,
    // and a shown row every light may edit is editable unless it has no put.
    size_t everyones = 0;
    for (long c : answered.shown) everyones += c == n;
    for (size_t i = 0; i < shown.rows.size(); ++i)
        if (shown.rows[i].editable && answered.editable[i] != n)
            return std::fwprintf(stderr, L"the floor keeps row %ls read-only\n", shown.rows[i].name.c_str()), 1;
    if (everyones != shown.rows.size()) {
        for (size_t i = 0; i < plan.listed.size(); ++i)
            if (answered.shown[i] == n &&
                std::none_of(shown.rows.begin(), shown.rows.end(), [&](const xrpalette::palette_row& r) { return r.id == plan.listed[i].id; }))
                std::fwprintf(stderr, L"  the floor shows %ld\n", plan.listed[i].id);
        return std::fwprintf(stderr, L"the floor shows %zu rows, the palette %zu\n", everyones, shown.rows.size()), 1;
    }

    // Refresh and floor run in turns, so that the machine's load falls on both alike.
    std::vector<double> refresh_ms, floor_ms;
    size_t rows = 0, text_length = 0;
    for (int r = 0; r < runs; ++r) {
        double start = now_ms();
        rows = xrpalette::build_palette(d.wrappers).rows.size();
        refresh_ms.push_back(now_ms() - start);
        start = now_ms();
        text_length = floor_pass(lights, plan).text_length;
        floor_ms.push_back(now_ms() - start);
    }
    const spread p(refresh_ms), f(floor_ms);
    const double ratio = f.median > 0 ? p.median / f.median : 0.0;
    std::wprintf(L"%6d | %8.3f (%8.3f-%8.3f) | %8.3f (%8.3f-%8.3f) | %5.2f | %6.1f | %6.1f | %4zu\n", n, p.median, p.low,
                 p.high, f.median, f.low, f.high, ratio, static_cast<double>(opens) / n,
                 static_cast<double>(floor_opens) / n, rows);
    if (n >= 1000) {
        const double goal = 1.3;
        std::wprintf(L"GOAL | palette_refresh | refresh %d lights / reads and texts of every shown value | <= %.2fx | %.2fx | %ls\n",
                     n, goal, ratio, ratio <= goal ? L"held" : L"missed");
    }
    if (profiled && n == kSizes[std::size(kSizes) - 1]) profile(d, shown, plan, lights, opens, runs);
    return text_length ? 0 : 1;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    int runs = 7;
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
        std::wprintf(L"palette refresh over N selected lights and its floor, median (min-max) of %d interleaved runs\n", runs);
        std::wprintf(L"     N | refresh ms                     | floor ms                       | ratio | opens/light refresh | floor | rows\n");
        int rc = 0;
        for (int n : kSizes)
            if ((rc = measure(n, runs, show, profiled)) != 0) break;
        return rc;
    });
}
