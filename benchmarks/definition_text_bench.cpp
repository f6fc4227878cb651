// What the definition serializer costs next to bare MSXML on one material definition (a physical
// body with eight procedural maps of four parameters each and an image map): parsing the text
// alone, reading it into records, and writing the records out again; and text beyond the element
// limit, parsed by bare MSXML against refused by the reader before it parses.
//   definition_text_bench [runs]
#include <windows.h>
#include <objbase.h>
#include <msxml2.h>

#include <cstdio>
#include <cwchar>
#include <string>

#include "XrDefinition.h"
#include "hostcom/bstr.h"
#include "hostcom/ref.h"
#include "hostcom/variant.h"
#include "hostcom/xml_dom.h"
#include "interleaved.h"

namespace {

using hostcom::bstr;
using hostcom::ref;

// Builds one definition in memory and reads it once, both as a check and to get the records the
// write row needs; then times a bare MSXML parse, a read and a write in turn through
// bench::interleaved. A second set times the parse against a read of text with 200,000 child
// elements, where the read has to fail for the round to count. The tables address rows by the
// order of the add calls and take row 0 as the base of the ratios. The timed calls share the flag
// ok, and a failure ends the program with code 1 before that set's table is printed.
constexpr int kRoundsPerRun = 50;

// The image map's identifier ends in 9 and the loop's maps end in 0 to 7, so all nine differ and
// the slot's textureReference finds the image map alone. The counter fills the last digit of the
// identifier, so it has to stay below 9.
std::wstring definition_text() {
    std::wstring text =
        L"<Material identifier=\"{6B29FC40-CA47-1067-B31D-00DD010662DA}\" application=\"VELO\" description=\"Brick\""
        L" xdataValue2=\"3\"><classification><Classification unitsCode=\"4\" formatVersion=\"1\"/></classification>"
        L"<body><ArchitecturalMaterial name=\"Brick\"><physical><PhysicalParameters><gloss><FloatValue value=\"0.25\"/>"
        L"</gloss><transparency><FloatValue value=\"0.1\"/></transparency></PhysicalParameters></physical>"
        L"<maps><MapList><textures><TextureEntry identifier=\"{00000000-0000-0000-0000-000000000009}\" name=\"Brick\">"
        L"<texture><ImageFile><coordinates><Coordinates><entries><UTransform offset=\"0.5\" scale=\"2\" tiling=\"1\"/>"
        L"<VTransform offset=\"0\" scale=\"2\" tiling=\"1\" third=\"1\"/><Rotation angle3=\"0.7853982\"/>"
        L"</entries></Coordinates></coordinates><bitmap><Bitmap transformFlag=\"true\"><file><File fileName=\"brick.png\"/>"
        L"</file></Bitmap></bitmap></ImageFile></texture></TextureEntry>";
    for (int i = 0; i < 8; ++i) {
        text += L"<TextureEntry identifier=\"{00000000-0000-0000-0000-00000000000" + std::to_wstring(i) +
                L"}\" name=\"Brick.Bump\"><texture><Checker><parameters>";
        // Numbers 0 to 2 tell the three equally named parameters apart; the fourth, added after
        // them, has another valueKind and a nested value.
        for (int p = 0; p < 3; ++p)
            text += L"<Parameter name=\"soften\" number=\"" + std::to_wstring(p) +
                    L"\" valueKind=\"0\"><value><FloatValue value=\"0.125\"/></value></Parameter>";
        text += L"<Parameter name=\"color1\" number=\"1\" valueKind=\"2\"><value><ColourValue><value>"
                L"<IntegerColour red=\"255\" green=\"128\" blue=\"0\"/></value></ColourValue></value></Parameter>"
                L"</parameters></Checker></texture></TextureEntry>";
    }
    text += L"</textures><slots><MapSlot channel=\"1\" name=\"Diffuse Color\" textureReference="
            L"\"{00000000-0000-0000-0000-000000000009}\" amount=\"100\" enabled=\"true\"/></slots></MapList></maps>"
            L"</ArchitecturalMaterial></body></Material>";
    return text;
}

int run(int runs) {
    ref<IXrDefinitionSerializer> serializer;
    // The comma operator prints the message and then makes 1 the value returned.
    if (FAILED(CoCreateInstance(CLSID_DefinitionSerializer, nullptr, CLSCTX_INPROC_SERVER, IID_IXrDefinitionSerializer,
                                serializer.put_void())))
        return std::fwprintf(stderr, L"the definition serializer is not registered\n"), 1;
    bstr text(definition_text());
    // The write row reads these records in each round, so root has to outlive both calls to run.
    hostcom::variant root;
    if (FAILED(serializer->read(text.get(), root.put())))
        return std::fwprintf(stderr, L"the definition is refused\n"), 1;

    bench::interleaved rounds(kRoundsPerRun);
    bool ok = true;
    // A new document is made for each parse, so its creation is part of the base figure. loadXML
    // can return S_FALSE for malformed text, which passes SUCCEEDED; hence the check of loaded as
    // well.
    auto parsed = [](BSTR xml) {
        ref<IXMLDOMDocument> doc;
        CoCreateInstance(hostcom::xml::kDomDocument60, nullptr, CLSCTX_INPROC_SERVER, IID_IXMLDOMDocument,
                doc.put_void());
        VARIANT_BOOL loaded = VARIANT_FALSE;
        return doc && SUCCEEDED(doc->loadXML(xml, &loaded)) && loaded;
    };
    rounds.add(L"bare MSXML: parse the text", [&] { ok = ok && parsed(text.get()); });
    // The graph is local to the call, so building and destroying it are both timed.
    rounds.add(L"read: the text into records", [&] {
        hostcom::variant graph;
        ok = ok && SUCCEEDED(serializer->read(text.get(), graph.put()));
    });
    rounds.add(L"write: the records as text", [&] {
        bstr xml;
        ok = ok && SUCCEEDED(serializer->write(root.get(), xml.put()));
    });
    rounds.run(runs);
    if (!ok) return std::fwprintf(stderr, L"a round failed\n"), 1;
    std::wprintf(L"a material definition (%u characters) against bare MSXML, %d runs of %d rounds each, medians\n",
                 SysStringLen(text.get()), runs, kRoundsPerRun);
    std::wprintf(L"%-40ls | %10ls | %7ls\n", L"round", L"us/round", L"ratio");
    // Nanoseconds become microseconds here. The ratio is the median of the per-run ratios, so it
    // may differ from the quotient of the two medians printed.
    for (size_t row = 0; row < 3; ++row)
        std::wprintf(L"%-40ls | %10.1f | %7.2f\n", rounds.what(row), rounds.median_ns(row) / 1000,
                     rounds.median_ratio(row, 0));

    // Text beyond the element limit: what parsing it would cost against what refusing it costs.
    std::wstring many = L"<Material>";
    // Four characters an element: with the 10 and 11 of the outer tags the text comes to 800,021
    // characters.
    for (int i = 0; i < 200000; ++i) many += L"<x/>";
    many += L"</Material>";
    bstr flood(many);
    // Two calls a block in place of 50, as one parse of this text is long enough to time; 11 runs
    // still make 22 calls a row.
    bench::interleaved beyond(2);
    beyond.add(L"bare MSXML: parse 200,000 elements", [&] { ok = ok && parsed(flood.get()); });
    beyond.add(L"read: 200,000 elements refused", [&] {
        hostcom::variant graph;
        // Here the refusal is the expected result: a read that accepts the text clears ok.
        ok = ok && FAILED(serializer->read(flood.get(), graph.put()));
    });
    beyond.run(runs);
    if (!ok) return std::fwprintf(stderr, L"a round beyond the limits failed\n"), 1;
    std::wprintf(L"\ntext beyond the element limit (%u characters), %d runs of 2 rounds each, medians\n",
                 SysStringLen(flood.get()), runs);
    std::wprintf(L"%-40ls | %10ls | %7ls\n", L"round", L"us/round", L"ratio");
    for (size_t row = 0; row < 2; ++row)
        std::wprintf(L"%-40ls | %10.1f | %7.2f\n", beyond.what(row), beyond.median_ns(row) / 1000,
                     beyond.median_ratio(row, 0));
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    // _wtoi gives 0 for text that is no number, which becomes 1 run; medians need at least one.
    const int runs = argc > 1 ? std::max(1, _wtoi(argv[1])) : 11;
    if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) return 2;
    // The COM references are locals of run, so their scopes have ended before CoUninitialize.
    const int rc = run(runs);
    CoUninitialize();
    return rc;
}
