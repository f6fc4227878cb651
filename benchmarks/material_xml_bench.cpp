// What the module's material definitions cost next to bare MSXML on the same text: a material
// with all four maps (an image file, a checker with a noise sub-texture, wood and marble) exported
// to its definition's XML and that XML imported into a second material, through the module's
// exported conversions. Each has the floor of the same DOM work: export's builds the definition's
// tree (its elements and attributes, taken once as plain data) with createElement, setAttribute
// and appendChild and writes the text; import's parses the text and reads every attribute back by
// name. The serializer's read of the text is shown too, the part of an import that is not the
// module's.
//   material_xml_bench [runs]
#include <windows.h>
#include <objbase.h>
#include <msxml2.h>

#include <algorithm>
#include <cstddef>
#include <vector>
#include <cstdio>
#include <string>

#include "XrDefinition.h"
#include "db/database/XrDbDatabase.h"
#include "db/dictionaries/XrDbDictionary.h"
#include "db/materials/XrDbMaterial.h"
#include "db/xdata/XrDbRegAppTable.h"
#include "ed/XrApDocument.h"
#include "hostcom/bstr.h"
#include "hostcom/ref.h"
#include "hostcom/variant.h"
#include "hostcom/xml_dom.h"
#include "dom_shape.h"
#include "interleaved.h"
#include "material_xml_export.h"
#include "module_run.h"

namespace {

using hostcom::bstr;
using hostcom::ref;

// How often each body is called within one run; `measure` hands it to `bench::interleaved`, so 11
// runs make 550 calls of every row.
constexpr int kRoundsPerRun = 50;

// The texture is handed over by address. `fill` passes temporaries such as `checker()`, which live
// until the end of the full expression and so outlast both this call and the setter that takes the
// map. The mapper scales by half about the origin: (2, 4, 0) becomes (1, 2, 0).
XrGiMaterialMap mapWith(const XrGiMaterialTexture& texture, int source, double blend) {
    XrGiMaterialMap map;
    map.setSource(source);
    map.setTexture(&texture);
    map.setBlendFactor(blend);
    XrGiMapper mapper;
    mapper.setTransform(XrGeMatrix3d::scaling(0.5, XrGePoint3d::kOrigin));
    map.setMapper(mapper);
    return map;
}

XrGiVariant colourMap(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    XrCmColor c;
    c.setRGB(r, g, b);
    XrGiVariant map = XrGiVariant::table();
    map.setElem(L"Color", XrGiVariant(c));
    return map;
}

// Built from the inside out: the noise goes into `map1` before `map1` goes into `tree`, so the
// nesting is complete whether or not `setElem` stores a copy. Only the white map carries a
// sub-texture; the black one is a plain colour.
XrGiGenericTexture checker() {
    XrGiVariant noise = XrGiVariant::table();
    noise.setElem(L"Shader", XrGiVariant(L"Noise"));
    noise.setElem(L"Size", XrGiVariant(0.5));
    noise.setElem(L"Levels", XrGiVariant(3.0));
    XrGiVariant map1 = colourMap(255, 255, 255);
    map1.setElem(L"SubTexture", noise);
    XrGiVariant tree = XrGiVariant::table();
    tree.setElem(L"Shader", XrGiVariant(L"Checker"));
    tree.setElem(L"Map1", map1);
    tree.setElem(L"Map2", colourMap(0, 0, 0));
    tree.setElem(L"soften", XrGiVariant(0.25));
    XrGiGenericTexture texture;
    texture.setDefinition(tree);
    return texture;
}

// Each setter runs only while the ones before it succeeded, so the first failure is what the
// caller gets and the material is left partly filled. `measure` gives up in that case.
Xr::ErrorStatus fill(XrDbMaterial& m) {
    XrCmColor c;
    c.setRGB(180, 60, 40);
    const XrGiImageFileTexture image(L"brick.png");
    Xr::ErrorStatus es = m.setDescription(L"benchmark");
    if (es == Xr::eOk) es = m.setMode(XrDbMaterial::kRealistic);
    if (es == Xr::eOk) es = m.setDiffuse(XrGiMaterialColor(c), mapWith(image, XrGiMaterialMap::kFile, 0.8));
    if (es == Xr::eOk) es = m.setOpacity(0.9, mapWith(checker(), XrGiMaterialMap::kProcedural, 0.5));
    if (es == Xr::eOk) es = m.setBump(mapWith(XrGiWoodTexture(), XrGiMaterialMap::kProcedural, 0.75));
    if (es == Xr::eOk) es = m.setReflection(mapWith(XrGiMarbleTexture(), XrGiMaterialMap::kProcedural, 0.25));
    if (es == Xr::eOk) es = m.setChannelFlags(XrDbMaterial::kUseAll);
    return es;
}

// Closes the drawing on every way out of `measure`, including the early error returns. `doc` is
// null when no drawing could be made, so it has to be tested before use.
struct drawing_scope {
    XrApDocument* doc = xrDocManager()->newDocument(L"Materials");
    ~drawing_scope() {
        if (doc) xrDocManager()->closeDocument(doc);
    }
};

XrDbObjectId add_material(XrDbDatabase* db, const wchar_t* name) {
    XrDbObjectId id;
    XrDbObjectPointer<XrDbDictionary> dict(db->materialDictionaryId(), XrDb::kForWrite);
    if (!dict) return id;
    auto* material = new XrDbMaterial;
    // The dictionary did not take the material, so it is still ours to delete.
    if (dict->setAt(name, material, id) != Xr::eOk) delete material;
    return id;
}

// Needs COM initialized on this thread, which `bench::with_module` does before it calls `measure`.
// A failure gives an empty ref. Both floors call this in every round, so creating the document is
// part of their time.
ref<IXMLDOMDocument> new_document() {
    ref<IXMLDOMDocument> doc;
    if (FAILED(CoCreateInstance(hostcom::xml::kDomDocument60, nullptr, CLSCTX_INPROC_SERVER, IID_IXMLDOMDocument,
                                doc.put_void())))
        return {};
    doc->put_async(VARIANT_FALSE);
    return doc;
}

// Export's floor: the tree built and written out as text.
bool build_round(const bench::shape& tree) {
    // A fresh document for each round: an XML document takes only one root element, so the tree
    // could not be appended a second time.
    ref<IXMLDOMDocument> doc = new_document();
    bstr back;
    return doc && bench::build(doc.get(), doc.get(), tree) && SUCCEEDED(doc->get_xml(back.put())) &&
           SysStringLen(back.get()) > 0;
}

// Import's floor: the text parsed and every attribute read back by name.
bool read_round(BSTR text, const bench::shape& tree, std::size_t values) {
    // `loadXML` answers malformed text with S_FALSE, which SUCCEEDED lets through, so `loaded`
    // must be tested too. Comparing the count with `values` makes a round that misses an attribute
    // fail instead of looking fast.
    ref<IXMLDOMDocument> doc = new_document();
    VARIANT_BOOL loaded = VARIANT_FALSE;
    ref<IXMLDOMElement> root;
    return doc && SUCCEEDED(doc->loadXML(text, &loaded)) && loaded &&
           SUCCEEDED(doc->get_documentElement(root.put())) && root && bench::read_back(root.get(), tree) == values;
}

// Runs once, ahead of the timing, so that walking the parsed document is not charged to the export
// floor. Any failure gives an empty shape.
bench::shape tree_of(BSTR text) {
    ref<IXMLDOMDocument> doc = new_document();
    VARIANT_BOOL loaded = VARIANT_FALSE;
    ref<IXMLDOMElement> root;
    if (!doc || FAILED(doc->loadXML(text, &loaded)) || !loaded || FAILED(doc->get_documentElement(root.put())) || !root)
        return {};
    return bench::described(root.get());
}

// Times are turned from nanoseconds to microseconds, 2500 to 2.5. The ratio's spread is taken over
// the ratios themselves, not worked out from two medians.
void print_row(const bench::interleaved& rounds, size_t row, size_t base) {
    std::vector<double> us;
    for (double t : rounds.times(row)) us.push_back(t / 1000);
    const bench::spread time = bench::spread_of(us);
    const bench::spread ratio = bench::spread_of(bench::ratios_of(rounds, row, base));
    std::wprintf(L"%-45ls | %10.1f | %8.1f-%-8.1f | %5.2f (%.2f-%.2f)\n", rounds.what(row), time.median, time.low,
                 time.high, ratio.median, ratio.low, ratio.high);
}

int measure(int runs) {
    // Finds the module `with_module` has already loaded and takes no reference to it. The two
    // function pointers therefore hold only until `measure` returns and the module is unloaded.
    const HMODULE module = GetModuleHandleW(L"XrVodozEzi.dll");
    auto exporter = module ? vodozezi::material_xml_exporter(module) : nullptr;
    auto importer = module ? vodozezi::material_xml_importer(module) : nullptr;
    if (!exporter || !importer) return std::fwprintf(stderr, L"the module exports no material conversions\n"), 1;
    drawing_scope drawing;
    if (!drawing.doc) return std::fwprintf(stderr, L"no drawing\n"), 1;
    XrDbDatabase* db = drawing.doc->database();
    if (xrdbRegApp(db, L"VELO") != Xr::eOk) return std::fwprintf(stderr, L"no application\n"), 1;
    const XrDbObjectId source = add_material(db, L"Source"), target = add_material(db, L"Target");
    if (source.isNull() || target.isNull()) return std::fwprintf(stderr, L"no materials\n"), 1;
    {
        // The inner block ends the write access before the exporter is given the same material's
        // id.
        XrDbObjectPointer<XrDbMaterial> m(source, XrDb::kForWrite);
        if (!m || fill(*m.get()) != Xr::eOk) return std::fwprintf(stderr, L"the material is refused\n"), 1;
    }
    bstr text;
    // An untimed first round. Its text is the input of every later import, parse and serializer
    // read.
    if (FAILED(exporter(&source, text.put())) || FAILED(importer(&target, text.get())))
        return std::fwprintf(stderr, L"a round fails\n"), 1;
    const bench::shape tree = tree_of(text.get());
    const std::size_t values = bench::value_count(tree);
    // Both floors are tried once before timing. Zero values are refused because `read_round` would
    // then be comparing 0 with 0 and prove nothing.
    if (values == 0 || !build_round(tree) || !read_round(text.get(), tree, values))
        return std::fwprintf(stderr, L"a floor fails\n"), 1;

    // Created once, outside the rounds, so the serializer's row times its read without its
    // creation.
    ref<IXrDefinitionSerializer> serializer;
    if (FAILED(CoCreateInstance(CLSID_DefinitionSerializer, nullptr, CLSCTX_INPROC_SERVER, IID_IXrDefinitionSerializer,
                                serializer.put_void())))
        return std::fwprintf(stderr, L"the definition serializer is not registered\n"), 1;

    // The order of the `add` calls fixes the row numbers used below: 0 export floor, 1 export, 2
    // import floor, 3 import, 4 serializer. A row inserted in between shifts them.
    bench::interleaved rounds(kRoundsPerRun);
    bool ok = true;
    // The work stands left of `&& ok` so that it still runs after an earlier failure; the other
    // way round, `&&` would skip it and the remaining rounds would time nothing.
    rounds.add(L"export floor: build the tree, write its text", [&] { ok = build_round(tree) && ok; });
    rounds.add(L"export: the material as definition XML", [&] {
        bstr xml;
        ok = SUCCEEDED(exporter(&source, xml.put())) && ok;
    });
    rounds.add(L"import floor: parse the text, read attributes", [&] { ok = read_round(text.get(), tree, values) && ok; });
    rounds.add(L"import: the XML into a material", [&] { ok = SUCCEEDED(importer(&target, text.get())) && ok; });
    // What an import cannot do without: the serializer reading the text into records.
    rounds.add(L"the serializer's read alone", [&] {
        hostcom::variant graph;
        ok = SUCCEEDED(serializer->read(text.get(), graph.put())) && ok;
    });
    rounds.run(runs);
    // One failed round discards all the figures.
    if (!ok) return std::fwprintf(stderr, L"a round failed\n"), 1;

    std::wprintf(L"a material with four maps (definition of %u characters, %d attributes), %d runs of %d rounds each\n",
                 SysStringLen(text.get()), static_cast<int>(values), runs, kRoundsPerRun);
    std::wprintf(L"%-45ls | %10ls | %17ls | %ls\n", L"round", L"us/round", L"min-max", L"ratio to its floor");
    print_row(rounds, 0, 0);
    print_row(rounds, 1, 0);
    print_row(rounds, 2, 2);
    print_row(rounds, 3, 2);
    print_row(rounds, 4, 2);
    // Row 3 over row 4: an import of 650 us against a read of 500 us gives 1.30, just the goal set
    // below.
    const bench::spread to_read = bench::spread_of(bench::ratios_of(rounds, 3, 4));
    std::wprintf(L"import / the serializer's read: %.2f (%.2f-%.2f)\n", to_read.median, to_read.low, to_read.high);
    // The goals are only reported: a missed one leaves the exit code at 0.
    bench::goal(L"material_xml_bench", L"export / its floor (build, write)", 2.0, rounds.median_ratio(1, 0));
    bench::goal(L"material_xml_bench", L"import / its floor (parse, read)", 2.0, rounds.median_ratio(3, 2));
    bench::goal(L"material_xml_bench", L"import / the serializer's read", 1.3, to_read.median);
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    // `_wtoi` gives 0 for text that is not a number, which `max` raises to one run.
    const int runs = argc > 1 ? std::max(1, _wtoi(argv[1])) : 11;
    return bench::with_module([&] { return measure(runs); });
}
