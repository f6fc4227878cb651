#include "material_text.h"

#include <cstdio>

#include "db/xdata/XrResbuf.h"
#include "ed/XrEdResbuf.h"

namespace shell {

// A full red that overrides, with factor 1, reads "override 255,0,0 x1". A method other than
// kInherit is shown as override.
std::wstring colourText(const XrGiMaterialColor& c) {
    wchar_t text[96];
    swprintf(text, 96, L"%ls %d,%d,%d x%g", c.method() == XrGiMaterialColor::kInherit ? L"inherit" : L"override",
             c.color().red(), c.color().green(), c.color().blue(), c.factor());
    return text;
}

// Calls itself for tables, so a nested tree comes out on one line, such as {a: 1, b: {c: true}}.
// An empty table gives {}.
std::wstring variantText(const XrGiVariant& v) {
    wchar_t text[64];
    switch (v.type()) {
    case XrGiVariant::kBoolean: return v.asBoolean() ? L"true" : L"false";
    case XrGiVariant::kInt: swprintf(text, 64, L"%d", v.asInt()); return text;
    case XrGiVariant::kDouble: swprintf(text, 64, L"%g", v.asDouble()); return text;
    case XrGiVariant::kColor: {
        XrCmColor c = v.asColor();
        swprintf(text, 64, L"rgb %d,%d,%d", c.red(), c.green(), c.blue());
        return text;
    }
    case XrGiVariant::kString: return L"\"" + v.asString() + L"\"";
    case XrGiVariant::kTable: {
        std::wstring out = L"{";
        for (int i = 0; i < v.getElemCount(); ++i) {
            std::wstring key;
            const XrGiVariant* e = v.getElem(i, &key);
            // The separator goes before each element but the first, so no trailing comma has to be
            // removed.
            out += (i ? L", " : L"") + key + L": " + variantText(*e);
        }
        return out + L"}";
    }
    default: return L"undefined";
    }
}

// The kind decides which class the pointer is cast to, so a new texture kind needs its own case
// here. Null is a valid input and means the map has no texture.
std::wstring textureText(const XrGiMaterialTexture* t) {
    if (!t) return L"no texture";
    wchar_t text[128];
    switch (t->kind()) {
    case XrGiMaterialTexture::kImageFile:
        return L"image \"" + static_cast<const XrGiImageFileTexture*>(t)->sourceFileName() + L"\"";
    case XrGiMaterialTexture::kGeneric:
        return L"generic " + variantText(static_cast<const XrGiGenericTexture*>(t)->definition());
    case XrGiMaterialTexture::kWood: {
        auto* w = static_cast<const XrGiWoodTexture*>(t);
        swprintf(text, 128, L"wood radial %g axial %g grain %g", w->radialNoise(), w->axialNoise(), w->grainThickness());
        // The brackets matter: they build a std::wstring first, and the character array can be
        // joined to that, but not to the bare literal.
        return text + (L", " + colourText(w->color1()) + L" / " + colourText(w->color2()));
    }
    case XrGiMaterialTexture::kMarble: {
        auto* m = static_cast<const XrGiMarbleTexture*>(t);
        swprintf(text, 128, L"marble spacing %g width %g", m->veinSpacing(), m->veinWidth());
        return text + (L", " + colourText(m->stoneColor()) + L" / " + colourText(m->veinColor()));
    }
    }
    // Reached only by a kind without a case above.
    return L"?";
}

// A short form: of the transform only the first entry is shown, as the scale. fullMapText adds all
// sixteen entries for comparisons.
std::wstring mapText(const XrGiMaterialMap& map) {
    wchar_t text[160];
    const XrGiMapper& m = map.mapper();
    swprintf(text, 160, L"source %d, blend %g, projection %d, tiling %d/%d, auto %d, scale %g; ", map.source(),
             map.blendFactor(), m.projection(), m.uTiling(), m.vTiling(), m.autoTransform(), m.transform().entry[0][0]);
    return text + textureText(map.texture());
}

namespace {

// At the precision a definition carries numbers in (32-bit floats), so that a value that came
// back through a definition compares equal to the one that went out.
std::wstring number(double v) {
    wchar_t text[40];
    // Nine significant digits tell any two 32-bit floats apart. 0.1 is narrowed to the nearest
    // float and prints as 0.100000001, the same text whether it started as a double or came back
    // as a float.
    swprintf(text, 40, L"%.9g", static_cast<double>(static_cast<float>(v)));
    return text;
}

// The entries follow row by row, so a difference in rotation or offset shows even when the scale
// in mapText is equal.
std::wstring fullMapText(const XrGiMaterialMap& map) {
    std::wstring text = mapText(map) + L"; transform";
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) text += L" " + number(map.mapper().transform().entry[r][c]);
    return text;
}

// A block that is present but empty reads "0 bytes" and so differs from an absent one, which reads
// "none". Only block 0 carries the blob name.
std::wstring blobText(const XrDbMaterial& m, int which) {
    const XrDbMaterial::Blob& blob = m.blob(which);
    if (!blob.present) return L"none";
    std::wstring text = std::to_wstring(blob.bytes.size()) + L" bytes";
    // Room for a space, two hex digits and the terminator.
    wchar_t hex[4];
    for (std::uint8_t b : blob.bytes) {
        swprintf(hex, 4, L" %02x", b);
        text += hex;
    }
    return which == 0 ? text + L" \"" + m.blobName() + L"\"" : text;
}

// Each item is written as its type code, a colon and its value, for example "1070:5 1071:70000".
// The code selects the member of the value union to read, so the tests must match how the item was
// stored. A null string leaves just the code and the colon.
std::wstring xdataText(const XrDbMaterial& m) {
    resbuf* xdata = m.xData(L"VELO");
    std::wstring text;
    for (const resbuf* rb = xdata; rb; rb = rb->rbnext) {
        text += (text.empty() ? L"" : L" ") + std::to_wstring(rb->restype) + L":";
        if (xrResbufHoldsString(rb->restype)) text += rb->resval.rstring ? rb->resval.rstring : L"";
        else if (rb->restype == 1071) text += std::to_wstring(rb->resval.rlong);
        else if (rb->restype == 1070) text += std::to_wstring(rb->resval.rint);
        else text += number(rb->resval.rreal);
    }
    // The chain belongs to this function and is released once its values have been copied into the
    // text.
    xrutRelRb(xdata);
    return xdata ? text : L"none";
}

}  // namespace

std::vector<std::pair<std::wstring, std::wstring>> materialFields(const XrDbMaterial& m) {
    // These three are reused by the getters below. Each result must be turned into text before the
    // next getter overwrites it, so keep every emplace_back next to the call that fills its value.
    XrGiMaterialColor c;
    XrGiMaterialMap map;
    double value = 0;
    std::vector<std::pair<std::wstring, std::wstring>> f;
    f.emplace_back(L"name", m.name());
    f.emplace_back(L"description", m.description());
    f.emplace_back(L"mode", std::to_wstring(m.mode()));
    f.emplace_back(L"shading", std::to_wstring(m.illuminationModel()));
    f.emplace_back(L"channels", std::to_wstring(m.channelFlags()));
    f.emplace_back(L"colour factor", number(m.colorFactor()));
    m.ambient(c);
    f.emplace_back(L"ambient", colourText(c));
    m.diffuse(c, map);
    f.emplace_back(L"diffuse colour", colourText(c));
    f.emplace_back(L"diffuse map", fullMapText(map));
    m.specular(c, map, value);
    f.emplace_back(L"specular colour", colourText(c));
    f.emplace_back(L"gloss", number(value));
    f.emplace_back(L"specular map", fullMapText(map));
    m.reflection(map);
    f.emplace_back(L"reflection map", fullMapText(map));
    m.opacity(value, map);
    f.emplace_back(L"opacity", number(value));
    f.emplace_back(L"opacity map", fullMapText(map));
    m.bump(map);
    f.emplace_back(L"bump map", fullMapText(map));
    m.refraction(value, map);
    f.emplace_back(L"refraction", number(value));
    f.emplace_back(L"refraction map", fullMapText(map));
    f.emplace_back(L"translucence", number(m.translucence()));
    f.emplace_back(L"self-illumination", number(m.selfIllumination()));
    f.emplace_back(L"luminance mode", std::to_wstring(m.luminanceMode()));
    f.emplace_back(L"luminance", number(m.luminance()));
    f.emplace_back(L"two-sided", m.twoSided() ? L"yes" : L"no");
    f.emplace_back(L"colour bleed", number(m.colorBleedScale()));
    f.emplace_back(L"indirect bump", number(m.indirectBumpScale()));
    f.emplace_back(L"reflectance", number(m.reflectanceScale()));
    f.emplace_back(L"transmittance", number(m.transmittanceScale()));
    f.emplace_back(L"data block 1", blobText(m, 0));
    f.emplace_back(L"data block 2", blobText(m, 1));
    f.emplace_back(L"xdata", xdataText(m));
    return f;
}

}  // namespace shell
