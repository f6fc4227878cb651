// What a camera tool's tool data costs next to bare MSXML: one round is saving the tool into a
// fresh "ToolData" element, the document's text, parsing that text into a new document and
// loading a second tool from it; the bare round builds the same elements and attributes with
// plain DOM calls, takes the text, parses it and reads every attribute back. Then tool data
// beyond the limits (200,000 empty elements, 1.6 MB): the tool's refusal of the parsed document
// next to parsing its text, which the host does before any tool sees it; and data within them
// (50,000 attributes) loaded next to parsing it.
//   tool_data_bench [runs]
#include <windows.h>
#include <objbase.h>
#include <msxml2.h>

#include <algorithm>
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
#include "interleaved.h"
#include "rx/xrrx_modules.h"
#include "tc/XrTcToolInterfaces.h"

namespace {

using bench::beside_exe;
using hostcom::bstr;
using hostcom::ref;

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
    if (!parsed || FAILED(doc->get_xml(text.put())) || FAILED(parsed->loadXML(text.get(), &ok)) || !ok ||
        FAILED(parsed->get_documentElement(root.put())))
        return {};
    return root;
}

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

// The elements below "Tool" and their "PropertyValue" texts, as the tool wrote them.
std::vector<std::pair<std::wstring, std::wstring>> written_values(IXMLDOMElement* root) {
    std::vector<std::pair<std::wstring, std::wstring>> values;
    ref<IXMLDOMNode> tool;
    if (FAILED(root->get_firstChild(tool.put())) || !tool) return values;
    ref<IXMLDOMNode> child;
    for (tool->get_firstChild(child.put()); child;) {
        bstr name;
        child->get_nodeName(name.put());
        ref<IXMLDOMElement> element;
        hostcom::variant value;
        if (SUCCEEDED(child->QueryInterface(IID_IXMLDOMElement, element.put_void())))
            element->getAttribute(bstr(L"PropertyValue").get(), value.put());
        values.emplace_back(name.get() ? name.get() : L"", value.get().vt == VT_BSTR ? value.get().bstrVal : L"");
        ref<IXMLDOMNode> next;
        child->get_nextSibling(next.put());
        child = std::move(next);
    }
    return values;
}

bool tool_round(IVeloTool* from, IVeloTool* into) {
    ref<IXMLDOMDocument> doc, parsed;
    ref<IXMLDOMElement> root = tool_data_root(doc);
    if (!root || FAILED(from->Save(root.get()))) return false;
    ref<IXMLDOMElement> back = reparse(doc.get(), parsed);
    return back && SUCCEEDED(into->Load(back.get()));
}

bool bare_round(const std::vector<std::pair<std::wstring, std::wstring>>& values) {
    ref<IXMLDOMDocument> doc, parsed;
    ref<IXMLDOMElement> root = tool_data_root(doc);
    ref<IXMLDOMElement> tool;
    ref<IXMLDOMNode> added;
    if (!root || FAILED(doc->createElement(bstr(L"Tool").get(), tool.put())) ||
        FAILED(root->appendChild(tool.get(), added.put())))
        return false;
    for (const auto& [name, value] : values) {
        ref<IXMLDOMElement> element;
        ref<IXMLDOMNode> child;
        bstr value_text(value);
        VARIANT text;
        V_VT(&text) = VT_BSTR;
        V_BSTR(&text) = value_text.get();
        if (FAILED(doc->createElement(bstr(name).get(), element.put())) ||
            FAILED(element->setAttribute(bstr(L"PropertyValue").get(), text)) ||
            FAILED(tool->appendChild(element.get(), child.put())))
            return false;
    }
    ref<IXMLDOMElement> back = reparse(doc.get(), parsed);
    return back && written_values(back.get()).size() == values.size();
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

    ref<IXMLDOMDocument> doc;
    ref<IXMLDOMElement> root = tool_data_root(doc);
    if (!root || FAILED(from->Save(root.get()))) return std::fwprintf(stderr, L"the camera tool does not save\n"), 1;
    const auto values = written_values(root.get());
    if (values.size() != 9 || !tool_round(from.get(), into.get()) || !bare_round(values))
        return std::fwprintf(stderr, L"a round fails (%d elements saved)\n", static_cast<int>(values.size())), 1;

    bench::interleaved rounds(kRoundsPerRun);
    rounds.add(L"bare MSXML: build, text, parse, read attributes", [&] { bare_round(values); });
    rounds.add(L"camera tool: save, text, parse, load", [&] { tool_round(from.get(), into.get()); });
    rounds.run(runs);

    std::wprintf(L"camera tool data against bare MSXML, %d runs of %d rounds each, medians\n", runs, kRoundsPerRun);
    std::wprintf(L"%-50ls | %10ls | %7ls\n", L"round", L"us/round", L"ratio");
    for (size_t row = 0; row < 2; ++row)
        std::wprintf(L"%-50ls | %10.1f | %7.2f\n", rounds.what(row), rounds.median_ns(row) / 1000,
                     rounds.median_ratio(row, 0));
    std::wprintf(L"goal: camera tool / bare MSXML <= 2: %.2f\n", rounds.median_ratio(1, 0));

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
    std::wprintf(L"goal: refusing / parsing <= 0.5: %.2f\n", huge_rounds.median_ratio(1, 0));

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
    std::wprintf(L"goal: loading / parsing <= 2: %.2f\n", wide_rounds.median_ratio(1, 0));
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const int runs = argc > 1 ? std::max(1, _wtoi(argv[1])) : 11;
    return bench::with_module([&] { return measure(runs); });
}
