// What the module's material definitions cost next to bare MSXML on the same text: a material
// with all four maps (an image file, a checker with a noise sub-texture, wood and marble) exported
// to its definition's XML and that XML imported into a second material, through the module's
// exported conversions, against MSXML parsing the text and serialising it again; the serializer's
// read of the text is shown too, the part of an import that is not the module's.
//   material_xml_bench [runs]
#include <windows.h>
#include <objbase.h>
#include <msxml2.h>

#include <algorithm>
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
#include "interleaved.h"
#include "material_xml_export.h"
#include "module_run.h"

namespace {

using hostcom::bstr;
using hostcom::ref;

constexpr int kRoundsPerRun = 50;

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
    if (dict->setAt(name, material, id) != Xr::eOk) delete material;
    return id;
}

ref<IXMLDOMDocument> new_document() {
    ref<IXMLDOMDocument> doc;
    if (FAILED(CoCreateInstance(hostcom::xml::kDomDocument60, nullptr, CLSCTX_INPROC_SERVER, IID_IXMLDOMDocument,
                                doc.put_void())))
        return {};
    doc->put_async(VARIANT_FALSE);
    return doc;
}

// MSXML alone: the text parsed into a document and the document written out as text.
bool bare_round(BSTR text) {
    ref<IXMLDOMDocument> doc = new_document();
    VARIANT_BOOL loaded = VARIANT_FALSE;
    bstr back;
    return doc && SUCCEEDED(doc->loadXML(text, &loaded)) && loaded && SUCCEEDED(doc->get_xml(back.put())) &&
           SysStringLen(back.get()) > 0;
}

int measure(int runs) {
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
        XrDbObjectPointer<XrDbMaterial> m(source, XrDb::kForWrite);
        if (!m || fill(*m.get()) != Xr::eOk) return std::fwprintf(stderr, L"the material is refused\n"), 1;
    }
    bstr text;
    if (FAILED(exporter(&source, text.put())) || FAILED(importer(&target, text.get())) || !bare_round(text.get()))
        return std::fwprintf(stderr, L"a round fails\n"), 1;

    ref<IXrDefinitionSerializer> serializer;
    if (FAILED(CoCreateInstance(CLSID_DefinitionSerializer, nullptr, CLSCTX_INPROC_SERVER, IID_IXrDefinitionSerializer,
                                serializer.put_void())))
        return std::fwprintf(stderr, L"the definition serializer is not registered\n"), 1;

    bench::interleaved rounds(kRoundsPerRun);
    bool ok = true;
    rounds.add(L"bare MSXML: parse the text, serialise it", [&] { ok = bare_round(text.get()) && ok; });
    rounds.add(L"export: the material as definition XML", [&] {
        bstr xml;
        ok = SUCCEEDED(exporter(&source, xml.put())) && ok;
    });
    rounds.add(L"import: the XML into a material", [&] { ok = SUCCEEDED(importer(&target, text.get())) && ok; });
    // What an import cannot do without: the serializer reading the text into records.
    rounds.add(L"the serializer's read alone", [&] {
        hostcom::variant graph;
        ok = SUCCEEDED(serializer->read(text.get(), graph.put())) && ok;
    });
    rounds.run(runs);
    if (!ok) return std::fwprintf(stderr, L"a round failed\n"), 1;

    std::wprintf(L"a material with four maps (definition of %u characters) against bare MSXML, %d runs of %d rounds"
                 L" each, medians\n",
                 SysStringLen(text.get()), runs, kRoundsPerRun);
    std::wprintf(L"%-45ls | %10ls | %7ls\n", L"round", L"us/round", L"ratio");
    for (size_t row = 0; row < 4; ++row)
        std::wprintf(L"%-45ls | %10.1f | %7.2f\n", rounds.what(row), rounds.median_ns(row) / 1000,
                     rounds.median_ratio(row, 0));
    std::wprintf(L"goal: export / bare MSXML <= 2: %.2f; import / bare MSXML <= 2: %.2f\n", rounds.median_ratio(1, 0),
                 rounds.median_ratio(2, 0));
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const int runs = argc > 1 ? std::max(1, _wtoi(argv[1])) : 11;
    return bench::with_module([&] { return measure(runs); });
}
