// Shell commands on the drawing's materials: make one with every kind of channel, map and
// texture, show one field by field, and where material images are looked for.
#include <cstdio>
#include <cstdlib>
#include <cwchar>

#include "db/database/XrDbDatabase.h"
#include "db/dictionaries/XrDbDictionary.h"
#include "db/environment/xrdb_material_paths.h"
#include "db/materials/XrDbMaterial.h"
#include "db/xdata/XrDbRegAppTable.h"
#include "ed/XrApDocument.h"
#include "ed/XrEdResbuf.h"
#include "material_text.h"
#include "shell_session.h"

namespace shell {
namespace {

// Makes a sample material in the current drawing, prints a material's fields, and lists the
// folders searched for material images. To add one, the application name is registered, an empty
// material is put in the drawing's material dictionary, and it is then reopened by its id and
// filled. The filling step draws its colours, maps and nested texture definition from small
// builders and stops setting values at the first refusal. Printing goes through the same
// dictionary and reads back the channels, data blocks and extended data that filling writes.
XrGiMaterialColor colour(std::uint8_t r, std::uint8_t g, std::uint8_t b, double factor) {
    XrCmColor c;
    c.setRGB(r, g, b);
    XrGiMaterialColor mc(c);
    mc.setFactor(factor);
    return mc;
}

// Every map starts with the same mapper: object auto-transform and a uniform scale of 0.5 about
// the origin. A caller that needs another mapper sets it on the returned map, as the shader branch
// of fill does.
XrGiMaterialMap mapOf(int source, const XrGiMaterialTexture& texture, double blend) {
    XrGiMaterialMap map;
    map.setSource(source);
    // The texture goes in by address, so the caller keeps it alive while the map is in use; the
    // textures in fill are declared before all its maps and outlive them.
    map.setTexture(&texture);
    map.setBlendFactor(blend);
    XrGiMapper mapper;
    mapper.setAutoTransform(XrGiMapper::kObject);
    mapper.setTransform(XrGeMatrix3d::scaling(0.5, XrGePoint3d::kOrigin));
    map.setMapper(mapper);
    return map;
}

// A definition is a tree of named elements: "Shader" names the procedure, Map1 and Map2 are
// subtrees holding a white and a black "Color", and "soften" is a plain number. Both subtrees are
// complete before they go into the tree.
XrGiVariant checker() {
    XrGiVariant map1, map2, tree;
    map1.setElem(L"Color", XrGiVariant(colour(255, 255, 255, 1).color()));
    map2.setElem(L"Color", XrGiVariant(colour(0, 0, 0, 1).color()));
    tree.setElem(L"Shader", XrGiVariant(L"Checker"));
    tree.setElem(L"Map1", map1);
    tree.setElem(L"Map2", map2);
    tree.setElem(L"soften", XrGiVariant(0.25));
    return tree;
}

// A physical material, or a shader material (mode 1, shading 1) made only of what a definition
// carries: colours at factor 1, an image map laid on as an image file's mapper comes back, the
// procedural maps with the default mapper, and no physical scales.
Xr::ErrorStatus fill(XrDbMaterial& m, const std::wstring& image, bool shader) {
    // One status runs through the whole function: each setter is called only while it is eOk, so
    // the caller gets the first failure and no later step hides it.
    Xr::ErrorStatus es = m.setDescription(L"made by the shell");
    const XrGiImageFileTexture file(image.c_str());
    XrGiGenericTexture generic;
    generic.setDefinition(checker());
    const XrGiWoodTexture wood;
    const XrGiMarbleTexture marble;
    if (es == Xr::eOk) es = m.setMode(shader ? XrDbMaterial::kAdvanced : XrDbMaterial::kRealistic);
    if (es == Xr::eOk && shader) es = m.setIlluminationModel(1);
    if (es == Xr::eOk) es = m.setChannelFlags(XrDbMaterial::kUseDiffuse | XrDbMaterial::kUseBump | XrDbMaterial::kUseOpacity);
    if (es == Xr::eOk) es = m.setAmbient(colour(20, 20, 20, 1.0));
    if (shader) {
        XrGiMaterialMap bump = mapOf(XrGiMaterialMap::kFile, file, 0.75);
        XrGiMapper mapper = bump.mapper();
        mapper.setProjection(2);
        XrGeMatrix3d scale;
        // Halves x and y only; the scaling mapOf installed halves z as well. The new matrix
        // replaces that transform and is not combined with it.
        scale.entry[0][0] = scale.entry[1][1] = 0.5;
        mapper.setTransform(scale);
        bump.setMapper(mapper);
        XrGiMaterialMap diffuse = mapOf(XrGiMaterialMap::kProcedural, generic, 0.8);
        // Overwrites the half-scale mapper that mapOf put in, leaving a default one; the
        // reflection and opacity maps below get the same treatment.
        diffuse.setMapper(XrGiMapper());
        XrGiMaterialMap reflection = mapOf(XrGiMaterialMap::kProcedural, wood, 0.2);
        reflection.setMapper(XrGiMapper());
        XrGiMaterialMap opacity = mapOf(XrGiMaterialMap::kProcedural, marble, 0.5);
        opacity.setMapper(XrGiMapper());
        if (es == Xr::eOk) es = m.setDiffuse(colour(180, 60, 40, 1.0), diffuse);
        if (es == Xr::eOk) es = m.setBump(bump);
        if (es == Xr::eOk) es = m.setReflection(reflection);
        if (es == Xr::eOk) es = m.setOpacity(0.9, opacity);
    } else {
        // The physical branch keeps the mapper from mapOf on all four maps. It also differs from
        // the shader branch in its diffuse factor, 0.9 against 1.0, and in setting a colour bleed
        // scale.
        if (es == Xr::eOk) es = m.setDiffuse(colour(180, 60, 40, 0.9), mapOf(XrGiMaterialMap::kFile, file, 0.8));
        if (es == Xr::eOk) es = m.setBump(mapOf(XrGiMaterialMap::kProcedural, generic, 0.75));
        if (es == Xr::eOk) es = m.setReflection(mapOf(XrGiMaterialMap::kProcedural, wood, 0.2));
        if (es == Xr::eOk) es = m.setOpacity(0.9, mapOf(XrGiMaterialMap::kProcedural, marble, 0.5));
        if (es == Xr::eOk) es = m.setColorBleedScale(150.0);
    }
    if (es == Xr::eOk) es = m.setSpecular(colour(255, 255, 255, 1.0), XrGiMaterialMap::kNull, 0.4);
    if (es == Xr::eOk) es = m.setRefraction(1.3, XrGiMaterialMap::kNull);
    if (es == Xr::eOk) es = m.setTranslucence(0.1);
    static const char kBlock[] = "library data";
    // sizeof counts the closing zero, so the block is 13 bytes: twelve characters and the
    // terminator. The second block is passed as null with length 0.
    if (es == Xr::eOk) es = xrdbSetMaterialBlob(&m, kBlock, sizeof kBlock, nullptr, 0, L"Library");
    // The extended data every material of the module carries, with its defaults.
    resbuf* xdata = xrutNewRb(1001);
    if (!xdata) return Xr::eOutOfMemory;
    // Room for five wide characters, the terminator included. The string is a heap copy and not
    // the literal, because it is released with the chain.
    xdata->resval.rstring = static_cast<wchar_t*>(malloc(sizeof L"VELO"));
    if (xdata->resval.rstring) wcscpy(xdata->resval.rstring, L"VELO");
    resbuf* tail = xdata;
    // Codes and values pair up by index, and the loop's count of 6 must match both arrays. Code
    // 1000 holds a string, 1070 a 16-bit and 1071 a 32-bit integer, so the value beside 1000 goes
    // unread.
    const short codes[] = {1070, 1070, 1070, 1000, 1071, 1070};
    const int values[] = {-1, 3, 0, 0, 0, 0};
    bool made = xdata->resval.rstring != nullptr;
    for (int i = 0; i < 6 && made; ++i) {
        // Linked before it is checked: if the allocation fails, the chain simply ends at the
        // previous node and can still be released whole.
        tail->rbnext = xrutNewRb(codes[i]);
        tail = tail->rbnext;
        // Ends the loop before the null tail could be used again on the next turn.
        if (!tail) made = false;
        else if (codes[i] == 1000) made = (tail->resval.rstring = static_cast<wchar_t*>(calloc(1, sizeof(wchar_t)))) != nullptr;
        else if (codes[i] == 1071) tail->resval.rlong = values[i];
        else tail->resval.rint = static_cast<short>(values[i]);
    }
    // Running out of memory is reported only if nothing failed earlier, and a partly built chain
    // is not attached.
    if (es == Xr::eOk) es = made ? m.setXData(xdata) : Xr::eOutOfMemory;
    // The chain still belongs to this function after setXData, so it is released whether or not it
    // was attached.
    xrutRelRb(xdata);
    return es;
}

// Without a drawing the id is null. cmd_material counts on this: the dictionary then does not
// open, and it prints "no drawing".
XrDbObjectId dictionaryOfCurrent() {
    XrApDocument* doc = xrCurDoc();
    return doc ? doc->database()->materialDictionaryId() : XrDbObjectId();
}

}  // namespace

bool session::cmd_addmaterial(const std::vector<std::wstring>& args) {
    XrApDocument* doc = xrCurDoc();
    if (!doc) return out_ << L"  no drawing\n", false;
    // The extended data that fill attaches names this application, so it is registered before the
    // material is made.
    if (Xr::ErrorStatus es = xrdbRegApp(doc->database(), L"VELO"); es != Xr::eOk)
        return out_ << L"  the application could not be registered: " << xrStatusText(es) << L"\n", false;
    XrDbObjectId id;
    {
        // The dictionary is open for writing only inside this block and is closed again before the
        // new material is opened by its id.
        XrDbObjectPointer<XrDbDictionary> dict(dictionaryOfCurrent(), XrDb::kForWrite);
        if (!dict) return out_ << L"  the material dictionary does not open\n", false;
        auto* material = new XrDbMaterial;
        if (Xr::ErrorStatus es = dict->setAt(args[1].c_str(), material, id); es != Xr::eOk) {
            // A refused material was not taken over by the dictionary and still belongs to this
            // function. Once setAt succeeds it must not be deleted here.
            delete material;
            return out_ << L"  refused: " << xrStatusText(es) << L"\n", false;
        }
    }
    XrDbObjectPointer<XrDbMaterial> m(id, XrDb::kForWrite);
    // addmaterial NAME [IMAGE] [shader]
    const bool shader = args.size() > 2 && _wcsicmp(args.back().c_str(), L"shader") == 0;
    // Leaves a closing "shader" out of the count, so it is not taken for an image. "addmaterial M
    // shader" has 3 words and gives 2, hence brick.png; "addmaterial M a.png shader" gives 3,
    // hence a.png.
    const size_t given = args.size() - (shader ? 1 : 0);
    Xr::ErrorStatus es = m ? fill(*m.get(), given > 2 ? args[2] : L"brick.png", shader) : m.openStatus();
    if (es != Xr::eOk) return out_ << L"  refused: " << xrStatusText(es) << L"\n", false;
    out_ << L"  material \"" << args[1] << L"\" added\n";
    return true;
}

bool session::cmd_material(const std::vector<std::wstring>& args) {
    XrDbObjectPointer<XrDbDictionary> dict(dictionaryOfCurrent(), XrDb::kForRead);
    if (!dict) return out_ << L"  no drawing\n", false;
    // With no name given, the command lists the dictionary's entries and stops.
    if (args.size() < 2) {
        for (const auto& e : dict->entries()) out_ << L"  \"" << e.first << L"\"\n";
        if (dict->numEntries() == 0) out_ << L"  (no materials)\n";
        return true;
    }
    XrDbObjectId id;
    if (dict->getAt(args[1].c_str(), id) != Xr::eOk) return out_ << L"  no material \"" << args[1] << L"\"\n", false;
    XrDbObjectPointer<XrDbMaterial> m(id, XrDb::kForRead);
    if (!m) return out_ << L"  the material does not open\n", false;
    // These three are refilled by one getter after another, so each channel must be printed before
    // the next is read.
    XrGiMaterialColor c;
    XrGiMaterialMap map;
    double value = 0;
    wchar_t line[160];
    out_ << L"  name \"" << m->name() << L"\", description \"" << m->description() << L"\"\n";
    swprintf(line, 160, L"  mode %d, shading %d, channels 0x%X, colour factor %g\n", m->mode(), m->illuminationModel(),
             m->channelFlags(), m->colorFactor());
    out_ << line;
    m->ambient(c);
    out_ << L"  ambient " << colourText(c) << L"\n";
    m->diffuse(c, map);
    out_ << L"  diffuse " << colourText(c) << L"; " << mapText(map) << L"\n";
    m->specular(c, map, value);
    out_ << L"  specular " << colourText(c) << L", gloss " << value << L"; " << mapText(map) << L"\n";
    m->reflection(map);
    out_ << L"  reflection " << mapText(map) << L"\n";
    m->opacity(value, map);
    out_ << L"  opacity " << value << L"; " << mapText(map) << L"\n";
    m->bump(map);
    out_ << L"  bump " << mapText(map) << L"\n";
    m->refraction(value, map);
    out_ << L"  refraction " << value << L"; " << mapText(map) << L"\n";
    swprintf(line, 160, L"  translucence %g, self-illumination %g, luminance mode %d, luminance %g, two-sided %d\n",
             m->translucence(), m->selfIllumination(), m->luminanceMode(), m->luminance(), m->twoSided() ? 1 : 0);
    out_ << line;
    swprintf(line, 160, L"  colour bleed %g, indirect bump %g, reflectance %g, transmittance %g\n", m->colorBleedScale(),
             m->indirectBumpScale(), m->reflectanceScale(), m->transmittanceScale());
    out_ << line;
    for (int which = 0; which < 2; ++which) {
        // Both pointers start as null on each turn, because the frees at its end also run when the
        // read failed and left them unset.
        void* data = nullptr;
        long size = 0;
        wchar_t* name = nullptr;
        if (xrdbGetMaterialBlob(m.get(), which, &data, &size, &name) == Xr::eOk)
            out_ << L"  data block " << which + 1 << L": " << size << L" bytes"
                 << (name ? L" \"" + std::wstring(name) + L"\"" : std::wstring()) << L"\n";
        xrHeapFree(data);
        xrHeapFree(name);
    }
    // The chain is the caller's to release, which happens after the last print below.
    resbuf* xdata = m->xData();
    out_ << L"  xdata";
    for (const resbuf* rb = xdata; rb; rb = rb->rbnext) {
        out_ << L" " << rb->restype << L":";
        // The type code decides which union member is valid; a code that is neither a string, 1071
        // nor 1070 is printed as a real. A material made by cmd_addmaterial shows 1001:VELO
        // 1070:-1 1070:3 1070:0 1000: 1071:0 1070:0.
        if (xrResbufHoldsString(rb->restype)) out_ << rb->resval.rstring;
        else if (rb->restype == 1071) out_ << rb->resval.rlong;
        else if (rb->restype == 1070) out_ << rb->resval.rint;
        else out_ << rb->resval.rreal;
    }
    out_ << (xdata ? L"\n" : L" none\n");
    xrutRelRb(xdata);
    return true;
}

bool session::cmd_imagefolders(const std::vector<std::wstring>& args) {
    XrApDocument* doc = xrCurDoc();
    // Set before the folders are asked for, so the listing is made with the new value in place.
    if (args.size() > 1) xrdbSetEnv(L"ORBMAPS", args[1].c_str());
    // Works without a drawing too: a null database is passed then.
    for (const std::wstring& folder : xrdbMaterialImageFolders(doc ? doc->database() : nullptr))
        out_ << L"  " << folder << L"\n";
    return true;
}

}  // namespace shell
