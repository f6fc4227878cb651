// What a camera tool's and a lights tool's tool data cost next to bare MSXML: one round is saving
// the tool into a fresh "ToolData" element, the document's text, parsing that text into a new
// document and loading a second tool from it. The floor builds the same tree (the elements and
// attributes the tool wrote, taken once as plain data) with createElement, setAttribute and
// appendChild, takes the text, parses it and reads every attribute back by name with
// getAttribute. The fixed cost both share is two documents made, the text of the same tree and
// its parse; each ratio is given whole and above that cost. Then tool data
// beyond the limits (200,000 empty elements, 1.6 MB): the tool's refusal of the parsed document
// next to parsing its text, which the host does before any tool sees it; and data within them
// (50,000 attributes) loaded next to parsing it.
//   tool_data_bench [runs]
#include <windows.h>
#include <objbase.h>
#include <msxml2.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "VodozEZI.h"
#include "bench_clock.h"
#include "module_run.h"
#include "ed/XrApDocument.h"
#include "hostcom/bstr.h"
#include "hostcom/ref.h"
#include "hostcom/variant.h"
#include "hostcom/xml_dom.h"
#include "dom_shape.h"
#include "interleaved.h"
#include "rx/xrrx_modules.h"
#include "tc/XrTcToolInterfaces.h"

namespace {

using bench::beside_exe;
using hostcom::bstr;
using hostcom::ref;
using bench::shape;
using bench::spread;
using bench::described;
using bench::value_count;
using bench::read_back;
using bench::spread_of;

constexpr int kRoundsPerRun = 200;
constexpr int kHugeElements = 200000;
constexpr int kHugeRoundsPerRun = 2;
constexpr int kWideAttributes = 50000;

ref<IXMLDOMDocument> new_document() {
    ref<IXMLDOMDocument> doc;
    if (FAILED(CoCreateInstance(hostcom::xml::kDomDocument60, nullptr, CLSCTX_INPROC_SERVER, IID_IXMLDOMDocument,
            doc.put_void())))
        return {};
    doc->put_async(VARIANT_FALSE);
    return doc;
}

// A document whose element "ToolData" is returned.
ref<IXMLDOMElement> tool_data_root(ref<IXMLDOMDocument>& doc) {
    // The caller's `doc` receives the document and the element is returned; an empty result means
    // that some step failed.
    doc = new_document();
    ref<IXMLDOMElement> root;
    ref<IXMLDOMNode> added;
    if (!doc || FAILED(doc->createElement(bstr(L"ToolData").get(), root.put())) ||
        FAILED(doc->appendChild(root.get(), added.put())))
        return {};
    return root;
}

// The document's text parsed into a new document; its root element.
ref<IXMLDOMElement> reparse(IXMLDOMDocument* doc, ref<IXMLDOMDocument>& parsed) {
    bstr text;
    VARIANT_BOOL ok = VARIANT_FALSE;
    ref<IXMLDOMElement> root;
    parsed = new_document();
    // `ok` is tested besides the result code, because loadXML answers malformed text with S_FALSE,
    // which FAILED does not catch.
    if (!parsed || FAILED(doc->get_xml(text.put())) || FAILED(parsed->loadXML(text.get(), &ok)) || !ok ||
        FAILED(parsed->get_documentElement(root.put())))
        return {};
    return root;
}

// The palette object is not the tool itself: its stock-tool interface makes one. Each step runs
// only if the one before succeeded, so no empty reference is used.
ref<IVeloTool> new_camera_tool() {
    ref<IUnknown> object;
    ref<IVeloStockTool> stock;
    ref<IUnknown> made;
    ref<IVeloTool> tool;
    if (FAILED(CoCreateInstance(CLSID_XrCameraToolPalette, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                                object.put_void())) ||
        FAILED(object->QueryInterface(IID_IVeloStockTool, stock.put_void())) || FAILED(stock->CreateTool(made.put())) ||
        FAILED(made->QueryInterface(IID_IVeloTool, tool.put_void())))
        return {};
    return tool;
}

ref<IVeloTool> new_lights_tool() {
    ref<IVeloTool> first;
    ref<IUnknown> stock;
    ref<IVeloStockTool> maker;
    ref<IUnknown> made;
    ref<IVeloTool> tool;
    if (FAILED(CoCreateInstance(CLSID_LightsTool, nullptr, CLSCTX_INPROC_SERVER, IID_IVeloTool, first.put_void())) ||
        FAILED(first->GetStockTool(stock.put())) || FAILED(stock->QueryInterface(IID_IVeloStockTool, maker.put_void())) ||
        FAILED(maker->CreateTool(made.put())) || FAILED(made->QueryInterface(IID_IVeloTool, tool.put_void())))
        return {};
    return tool;
}

// A spotlight with an area shadow, so that every part of its format is written.
bool configure_lights(IVeloTool* tool) {
    ref<ILightsTool2> lights;
    if (FAILED(tool->QueryInterface(IID_ILightsTool2, lights.put_void()))) return false;
    bool ok = SUCCEEDED(lights->put_LightType(2));
    ok = ok && SUCCEEDED(lights->put_Intensity(1.5));
    ok = ok && SUCCEEDED(lights->put_HotSpot(0.5));
    ok = ok && SUCCEEDED(lights->put_ShadowType(2));
    ok = ok && SUCCEEDED(lights->put_ShadowSamples(32));
    return ok && SUCCEEDED(lights->put_StartLimit(2.0));
}

// After the first setter that fails, the remaining ones are skipped and the answer is false.
bool configure(IVeloTool* tool) {
    ref<IXrCameraToolPalette> camera;
    if (FAILED(tool->QueryInterface(IID_IXrCameraToolPalette, camera.put_void()))) return false;
    bool ok = SUCCEEDED(camera->put_LensLength(bstr(L"50").get()));
    ok = ok && SUCCEEDED(camera->put_RollAngle(bstr(L"15").get()));
    ok = ok && SUCCEEDED(camera->put_IsPlotable(VARIANT_TRUE));
    ok = ok && SUCCEEDED(camera->put_FrontPlane(1.25));
    ok = ok && SUCCEEDED(camera->put_BackPlane(-40.5));
    ok = ok && SUCCEEDED(camera->put_Clipping(bstr(L"Front and back on").get()));
    return ok && SUCCEEDED(camera->put_DiffProp(2.5));
}

// The tree a tool wrote under the data element.
shape saved_shape(IXMLDOMElement* root) {
    ref<IXMLDOMNode> first;
    if (FAILED(root->get_firstChild(first.put())) || !first) return {};
    return described(first.get());
}

// Saves one tool and loads another, so `into` takes its data from the parsed text. Both tools are
// used again in every round.
bool tool_round(IVeloTool* from, IVeloTool* into) {
    ref<IXMLDOMDocument> doc, parsed;
    ref<IXMLDOMElement> root = tool_data_root(doc);
    if (!root || FAILED(from->Save(root.get()))) return false;
    ref<IXMLDOMElement> back = reparse(doc.get(), parsed);
    return back && SUCCEEDED(into->Load(back.get()));
}

bool bare_round(const shape& tree, std::size_t values) {
    ref<IXMLDOMDocument> doc, parsed;
    ref<IXMLDOMElement> root = tool_data_root(doc);
    if (!root || !bench::build(doc.get(), root.get(), tree)) return false;
    ref<IXMLDOMElement> back = reparse(doc.get(), parsed);
    ref<IXMLDOMNode> first;
    return back && SUCCEEDED(back->get_firstChild(first.put())) && first && read_back(first.get(), tree) == values;
}

// What both rounds do whatever they write: two documents made, the text of the same tree and
// its parse.
bool fixed_round(IXMLDOMDocument* saved) {
    ref<IXMLDOMDocument> doc, parsed;
    return tool_data_root(doc) && reparse(saved, parsed);
}

void goal(const wchar_t* what, double limit, double figure) { bench::goal(L"tool_data_bench", what, limit, figure); }

constexpr double kRoundGoal = 1.3;

// One tool's round against the floor, whole and above the fixed cost.
int measure_rounds(const wchar_t* tool_name, IVeloTool* from, IVeloTool* into, int runs) {
    ref<IXMLDOMDocument> doc;
    ref<IXMLDOMElement> root = tool_data_root(doc);
    if (!root || FAILED(from->Save(root.get())))
        return std::fwprintf(stderr, L"the %ls tool does not save\n", tool_name), 1;
    const shape tree = saved_shape(root.get());
    const std::size_t values = value_count(tree);
    if (values == 0 || !tool_round(from, into) || !bare_round(tree, values) || !fixed_round(doc.get()))
        return std::fwprintf(stderr, L"a %ls round fails (%d values saved)\n", tool_name, static_cast<int>(values)), 1;

    bench::interleaved rounds(kRoundsPerRun);
    rounds.add(L"fixed: two documents, text, parse", [&] { fixed_round(doc.get()); });
    rounds.add(L"bare MSXML: build, text, parse, read attributes", [&] { bare_round(tree, values); });
    rounds.add(L"tool: save, text, parse, load", [&] { tool_round(from, into); });
    // Call by call: the fixed cost is most of each round, and the figures above it are
    // differences, which a block's worth of the machine's load would swamp.
    rounds.run_call_by_call(runs);

    std::wprintf(L"%ls tool data (%d values) against bare MSXML, %d runs of %d rounds each\n", tool_name,
                 static_cast<int>(values), runs, kRoundsPerRun);
    std::wprintf(L"%-50ls | %10ls | %19ls\n", L"round", L"us/round", L"min-max");
    for (size_t row = 0; row < 3; ++row) {
        std::vector<double> us;
        for (double t : rounds.times(row)) us.push_back(t / 1000);
        const spread s = spread_of(us);
        std::wprintf(L"%-50ls | %10.1f | %8.1f-%-8.1f\n", rounds.what(row), s.median, s.low, s.high);
    }
    const spread whole = spread_of(bench::ratios_of(rounds, 2, 1));
    const spread above = spread_of(bench::ratios_above(rounds, 2, 1, 0));
    std::wprintf(L"ratio tool / bare, whole: %.2f (%.2f-%.2f); above the fixed cost: %.2f (%.2f-%.2f)\n",
                 whole.median, whole.low, whole.high, above.median, above.low, above.high);

    // The two halves apart, without documents made: writing into a new element of a kept
    // document, and reading a kept parsed one.
    ref<IXMLDOMDocument> parsed;
    ref<IXMLDOMElement> parsed_root = reparse(doc.get(), parsed);
    ref<IXMLDOMNode> parsed_first;
    if (!parsed_root || FAILED(parsed_root->get_firstChild(parsed_first.put())) || !parsed_first)
        return std::fwprintf(stderr, L"the %ls tool data does not parse\n", tool_name), 1;
    auto fresh = [&] {
        ref<IXMLDOMElement> element;
        doc->createElement(bstr(L"ToolData").get(), element.put());
        return element;
    };
    bench::interleaved halves(kRoundsPerRun);
    halves.add(L"bare MSXML: build into a new element", [&] { bench::build(doc.get(), fresh().get(), tree); });
    halves.add(L"tool: save into a new element", [&] { from->Save(fresh().get()); });
    halves.add(L"bare MSXML: read the parsed tree", [&] { read_back(parsed_first.get(), tree); });
    halves.add(L"tool: load the parsed tree", [&] { into->Load(parsed_root.get()); });
    halves.run_call_by_call(runs);
    for (size_t row = 0; row < 4; ++row) {
        std::vector<double> us;
        for (double t : halves.times(row)) us.push_back(t / 1000);
        const spread s = spread_of(us);
        const spread ratio = spread_of(bench::ratios_of(halves, row, row & ~size_t{1}));
        std::wprintf(L"%-50ls | %10.1f | %8.1f-%-8.1f | %5.2f (%.2f-%.2f)\n", halves.what(row), s.median, s.low,
                     s.high, ratio.median, ratio.low, ratio.high);
    }

    std::wstring what = std::wstring(tool_name) + L" tool round / bare MSXML";
    goal((what + L", whole").c_str(), kRoundGoal, whole.median);
    goal((what + L", above the fixed cost").c_str(), kRoundGoal, above.median);
    return 0;
}

// The drawing whose units the tool's texts use, closed on every path.
struct drawing_scope {
    XrApDocument* doc = xrDocManager()->newDocument(L"Tool data");
    ~drawing_scope() {
        if (doc) xrDocManager()->closeDocument(doc);
    }
};

int measure(int runs) {
    drawing_scope drawing;
    if (!drawing.doc) return std::fwprintf(stderr, L"no drawing\n"), 1;
    ref<IVeloTool> from = new_camera_tool(), into = new_camera_tool();
    if (!from || !into || !configure(from.get())) return std::fwprintf(stderr, L"no camera tool\n"), 1;
    if (measure_rounds(L"camera", from.get(), into.get(), runs)) return 1;
    ref<IVeloTool> light_from = new_lights_tool(), light_into = new_lights_tool();
    if (!light_from || !light_into || !configure_lights(light_from.get())) return std::fwprintf(stderr, L"no lights tool\n"), 1;
    if (measure_rounds(L"lights", light_from.get(), light_into.get(), runs)) return 1;

    std::wstring huge = L"<ToolData><Tool>";
    for (int i = 0; i < kHugeElements; ++i) huge += L"<x/>";
    huge += L"</Tool></ToolData>";
    const bstr huge_text(huge);
    auto parse = [&](ref<IXMLDOMDocument>& parsed) {
        VARIANT_BOOL ok = VARIANT_FALSE;
        parsed = new_document();
        return parsed && SUCCEEDED(parsed->loadXML(huge_text.get(), &ok)) && ok;
    };
    ref<IXMLDOMDocument> parsed;
    ref<IXMLDOMElement> huge_root;
    if (!parse(parsed) || FAILED(parsed->get_documentElement(huge_root.put())) ||
        into->Load(huge_root.get()) != E_INVALIDARG)
        return std::fwprintf(stderr, L"tool data beyond the limits is not refused\n"), 1;
    bench::interleaved huge_rounds(kHugeRoundsPerRun);
    huge_rounds.add(L"bare MSXML: parse 200,000 empty elements", [&] {
        ref<IXMLDOMDocument> again;
        parse(again);
    });
    huge_rounds.add(L"camera tool: refuse them, parsed", [&] { into->Load(huge_root.get()); });
    huge_rounds.run(runs);
    std::wprintf(L"%-50ls | %10.1f | %7.2f\n", huge_rounds.what(0), huge_rounds.median_ns(0) / 1000, 1.0);
    std::wprintf(L"%-50ls | %10.1f | %7.2f\n", huge_rounds.what(1), huge_rounds.median_ns(1) / 1000,
                 huge_rounds.median_ratio(1, 0));
    goal(L"refusing data beyond the limits / parsing it", 0.5, huge_rounds.median_ratio(1, 0));

    // Within the limits: 50,000 attributes, 256 on each element but the last.
    std::wstring wide = L"<ToolData><Tool>";
    for (int n = 0; n < kWideAttributes;) {
        wide += L"<x";
        for (int a = 0; a < 256 && n < kWideAttributes; ++a, ++n) wide += L" a" + std::to_wstring(a) + L"='1'";
        wide += L"/>";
    }
    wide += L"</Tool></ToolData>";
    const bstr wide_text(wide);
    auto parse_wide = [&](ref<IXMLDOMDocument>& doc) {
        VARIANT_BOOL ok = VARIANT_FALSE;
        doc = new_document();
        return doc && SUCCEEDED(doc->loadXML(wide_text.get(), &ok)) && ok;
    };
    ref<IXMLDOMDocument> wide_doc;
    ref<IXMLDOMElement> wide_root;
    if (!parse_wide(wide_doc) || FAILED(wide_doc->get_documentElement(wide_root.put())) ||
        into->Load(wide_root.get()) != S_OK)
        return std::fwprintf(stderr, L"tool data within the limits is not loaded\n"), 1;
    bench::interleaved wide_rounds(kHugeRoundsPerRun);
    wide_rounds.add(L"bare MSXML: parse 50,000 attributes", [&] {
        ref<IXMLDOMDocument> again;
        parse_wide(again);
    });
    wide_rounds.add(L"camera tool: load them, parsed", [&] { into->Load(wide_root.get()); });
    wide_rounds.run(runs);
    std::wprintf(L"%-50ls | %10.1f | %7.2f\n", wide_rounds.what(0), wide_rounds.median_ns(0) / 1000, 1.0);
    std::wprintf(L"%-50ls | %10.1f | %7.2f\n", wide_rounds.what(1), wide_rounds.median_ns(1) / 1000,
                 wide_rounds.median_ratio(1, 0));
    goal(L"loading 50,000 attributes / parsing them", 2.0, wide_rounds.median_ratio(1, 0));
    return 0;
}

}  // namespace

// Eleven runs unless a number is given; zero, negative or non-numeric input becomes one run.
int wmain(int argc, wchar_t** argv) {
    const int runs = argc > 1 ? std::max(1, _wtoi(argv[1])) : 11;
    return bench::with_module([&] { return measure(runs); });
}
