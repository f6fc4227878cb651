/*
 * Turns material maps, and the colours, textures and mappers inside them, into file values and
 * back. A map is its source, an optional texture, a blend factor and a mapper. The texture's kind
 * byte picks the values that follow, and a generic texture carries a variant, which may be a table
 * of further variants handled by recursion. Nothing but texts and tables has a count, so each
 * reader must follow its writer value for value.
 */
#include "xrdb_file_gi.h"

#include <memory>
#include <string>

#include "xrdb_file_fields.h"

namespace {

// Writes a type byte, then the value. A table is a count followed by key and element pairs, each
// element written by this same function: a table holding one int under a one-letter key takes 1 +
// 4 + 6 + 1 + 4 = 16 bytes. The type goes out as its enumerator's number, so renumbering the
// enumerators would change what existing files mean.
void writeVariant(XrDbFileWriter& out, const XrGiVariant& v) {
    out.u8(static_cast<std::uint8_t>(v.type()));
    switch (v.type()) {
    case XrGiVariant::kUndefined: break;
    case XrGiVariant::kBoolean: out.boolean(v.asBoolean()); break;
    case XrGiVariant::kInt: out.i32(v.asInt()); break;
    case XrGiVariant::kDouble: out.f64(v.asDouble()); break;
    case XrGiVariant::kColor: xrdbWriteColor(out, v.asColor()); break;
    case XrGiVariant::kString: out.text(v.asString()); break;
    case XrGiVariant::kTable: {
        const int n = v.getElemCount();
        out.u32(static_cast<std::uint32_t>(n));
        for (int i = 0; i < n; ++i) {
            std::wstring key;
            const XrGiVariant* elem = v.getElem(i, &key);
            out.text(key);
            writeVariant(out, *elem);
        }
        break;
    }
    }
}

bool readVariant(XrDbFileReader& in, XrGiVariant& v, int depth) {
    std::uint8_t type;
    // Depth is 0 for a texture's definition and grows by one per nested table; the limit bounds
    // the recursion, so that file data cannot run the stack out.
    if (depth > xrdbfile::kMaxVariantDepth || !in.u8(type)) return false;
    switch (type) {
    case XrGiVariant::kUndefined: v = XrGiVariant(); return true;
    case XrGiVariant::kBoolean: {
        bool b;
        // The comma expression sets v only after a good read, then yields true whatever set gives
        // back. The other simple types do the same.
        return in.boolean(b) && (v.set(b), true);
    }
    case XrGiVariant::kInt: {
        std::int32_t i;
        return in.i32(i) && (v.set(static_cast<int>(i)), true);
    }
    case XrGiVariant::kDouble: {
        double d;
        return in.f64(d) && (v.set(d), true);
    }
    case XrGiVariant::kColor: {
        XrCmColor c;
        return xrdbReadColor(in, c) && (v.set(c), true);
    }
    case XrGiVariant::kString: {
        std::wstring s;
        return in.text(s) && (v.set(s.c_str()), true);
    }
    case XrGiVariant::kTable: {
        // The count bounds the loop: with 20 bytes left, at most 4 elements are accepted.
        std::uint32_t n;
        // Each element takes at least its key's count and its type.
        if (!in.u32(n) || n > in.left() / 5) return false;
        // v becomes an empty table before elements are added. If a later element fails, v stays
        // partly filled, and the callers here discard it.
        v = XrGiVariant::table();
        for (std::uint32_t i = 0; i < n; ++i) {
            std::wstring key;
            XrGiVariant elem;
            if (!in.text(key) || !readVariant(in, elem, depth + 1)) return false;
            // A key twice would lose a value.
            if (v.getElem(key.c_str()) || v.setElem(key.c_str(), elem) != Xr::eOk) return false;
        }
        return true;
    }
    // An unknown type has no length to skip it by, so the read cannot go on.
    default: return false;
    }
}

// No texture is a single false byte. Otherwise true and the kind come first, and the casts below
// rely on kind() telling the object's real class.
void writeTexture(XrDbFileWriter& out, const XrGiMaterialTexture* t) {
    out.boolean(t != nullptr);
    if (!t) return;
    out.u8(static_cast<std::uint8_t>(t->kind()));
    switch (t->kind()) {
    case XrGiMaterialTexture::kImageFile:
        out.text(static_cast<const XrGiImageFileTexture*>(t)->sourceFileName());
        break;
    case XrGiMaterialTexture::kGeneric:
        writeVariant(out, static_cast<const XrGiGenericTexture*>(t)->definition());
        break;
    case XrGiMaterialTexture::kWood: {
        const auto* w = static_cast<const XrGiWoodTexture*>(t);
        xrdbWriteMaterialColor(out, w->color1());
        xrdbWriteMaterialColor(out, w->color2());
        out.f64(w->radialNoise());
        out.f64(w->axialNoise());
        out.f64(w->grainThickness());
        break;
    }
    case XrGiMaterialTexture::kMarble: {
        const auto* m = static_cast<const XrGiMarbleTexture*>(t);
        xrdbWriteMaterialColor(out, m->stoneColor());
        xrdbWriteMaterialColor(out, m->veinColor());
        out.f64(m->veinSpacing());
        out.f64(m->veinWidth());
        break;
    }
    }
}

// The texture read, or null with `ok` false.
std::unique_ptr<XrGiMaterialTexture> readTexture(XrDbFileReader& in, bool& ok) {
    // Stays false through every early return, so a null result with ok true means just one thing:
    // the map has no texture.
    ok = false;
    bool present;
    std::uint8_t kind;
    if (!in.boolean(present)) return nullptr;
    if (!present) {
        ok = true;
        return nullptr;
    }
    if (!in.u8(kind)) return nullptr;
    switch (kind) {
    case XrGiMaterialTexture::kImageFile: {
        std::wstring file;
        if (!in.text(file)) return nullptr;
        ok = true;
        return std::make_unique<XrGiImageFileTexture>(file.c_str());
    }
    case XrGiMaterialTexture::kGeneric: {
        XrGiVariant definition;
        // The definition starts the nesting count at 0. The texture is made only after the whole
        // variant has been read.
        if (!readVariant(in, definition, 0)) return nullptr;
        auto t = std::make_unique<XrGiGenericTexture>();
        t->setDefinition(definition);
        ok = true;
        return t;
    }
    case XrGiMaterialTexture::kWood: {
        XrGiMaterialColor c1, c2;
        double radial, axial, grain;
        // Same order as writeTexture: both colours, then radial noise, axial noise and grain
        // thickness. All five are read before the texture exists, so none is handed back half set.
        if (!xrdbReadMaterialColor(in, c1) || !xrdbReadMaterialColor(in, c2) || !in.f64(radial) || !in.f64(axial) ||
            !in.f64(grain))
            return nullptr;
        auto t = std::make_unique<XrGiWoodTexture>();
        t->setColor1(c1);
        t->setColor2(c2);
        t->setRadialNoise(radial);
        t->setAxialNoise(axial);
        t->setGrainThickness(grain);
        ok = true;
        return t;
    }
    case XrGiMaterialTexture::kMarble: {
        XrGiMaterialColor stone, vein;
        double spacing, width;
        // Stone before vein and spacing before width: swapping two values of the same type would
        // still read without an error but give a different marble.
        if (!xrdbReadMaterialColor(in, stone) || !xrdbReadMaterialColor(in, vein) || !in.f64(spacing) ||
            !in.f64(width))
            return nullptr;
        auto t = std::make_unique<XrGiMarbleTexture>();
        t->setStoneColor(stone);
        t->setVeinColor(vein);
        t->setVeinSpacing(spacing);
        t->setVeinWidth(width);
        ok = true;
        return t;
    }
    // ok is still false here, so an unknown kind refuses the map instead of passing for one with
    // no texture.
    default: return nullptr;
    }
}

}  // namespace

void xrdbWriteMaterialColor(XrDbFileWriter& out, const XrGiMaterialColor& c) {
    out.i32(c.method());
    out.f64(c.factor());
    xrdbWriteColor(out, c.color());
}

// Taken as written: a channel's method and factor are checked by the material that takes it.
bool xrdbReadMaterialColor(XrDbFileReader& in, XrGiMaterialColor& c) {
    std::int32_t method;
    double factor;
    XrCmColor color;
    // c is changed only once all three values have been read.
    if (!in.i32(method) || !in.f64(factor) || !xrdbReadColor(in, color)) return false;
    c.setMethod(static_cast<XrGiMaterialColor::Method>(method));
    c.setFactor(factor);
    c.setColor(color);
    return true;
}

// The matrix goes row by row between the auto transform and the two tilings; xrdbReadMapper walks
// it in the same order.
void xrdbWriteMapper(XrDbFileWriter& out, const XrGiMapper& m) {
    out.i32(m.projection());
    out.i32(m.autoTransform());
    for (const auto& row : m.transform().entry)
        for (double e : row) out.f64(e);
    out.i32(m.uTiling());
    out.i32(m.vTiling());
}

bool xrdbReadMapper(XrDbFileReader& in, XrGiMapper& mapper) {
    std::int32_t projection, autoTransform, u, v;
    if (!in.i32(projection) || !in.i32(autoTransform)) return false;
    // Filled as a local, so a failed read leaves the mapper as it was.
    XrGeMatrix3d transform;
    for (auto& row : transform.entry)
        for (double& e : row)
            if (!in.f64(e)) return false;
    if (!in.i32(u) || !in.i32(v)) return false;
    mapper.setProjection(projection);
    mapper.setAutoTransform(autoTransform);
    mapper.setTransform(transform);
    mapper.setUTiling(u);
    mapper.setVTiling(v);
    return true;
}

void xrdbWriteMaterialMap(XrDbFileWriter& out, const XrGiMaterialMap& map) {
    out.i32(map.source());
    writeTexture(out, map.texture());
    out.f64(map.blendFactor());
    xrdbWriteMapper(out, map.mapper());
}

bool xrdbReadMaterialMap(XrDbFileReader& in, XrGiMaterialMap& map) {
    std::int32_t source;
    double blend;
    bool ok;
    if (!in.i32(source)) return false;
    // This pointer keeps the texture and frees it on return, so the map must not count on the raw
    // pointer given to setTexture after that.
    const std::unique_ptr<XrGiMaterialTexture> texture = readTexture(in, ok);
    XrGiMapper mapper;
    // ok is tested rather than the pointer, since null is also the result for a map without a
    // texture. It comes first because after a failed texture the reader no longer stands at the
    // blend factor.
    if (!ok || !in.f64(blend) || !xrdbReadMapper(in, mapper)) return false;
    // Reached only when the whole map has been read, so a failure above leaves map unchanged.
    map.setSource(source);
    map.setTexture(texture.get());
    map.setBlendFactor(blend);
    map.setMapper(mapper);
    return true;
}
