// Graphics values a material keeps: colours with their method and factor, maps with their
// source, texture, blend factor and mapper, and the textures a map can carry (an image file, a
// generic procedural texture described by a variant tree, and the native wood and marble).
// All are values: copies are independent and compare equal to their originals.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "XrGiVariant.h"
#include "db/color/XrCmColor.h"
#include "db/xrdb_api.h"
#include "ge/XrGeGeometry.h"

// A channel colour: inherit the object's colour (method 0) or override it with `color`, scaled
// by `factor`.
class XrGiMaterialColor {
public:
    enum Method { kInherit = 0, kOverride = 1 };

    XrGiMaterialColor() = default;
    explicit XrGiMaterialColor(const XrCmColor& color) : method_(kOverride), color_(color) {}

    Method method() const { return method_; }
    void setMethod(Method method) { method_ = method; }
    double factor() const { return factor_; }
    void setFactor(double factor) { factor_ = factor; }
    const XrCmColor& color() const { return color_; }
    void setColor(const XrCmColor& color) { color_ = color; }

    bool operator==(const XrGiMaterialColor& o) const {
        return method_ == o.method_ && factor_ == o.factor_ && color_ == o.color_;
    }
    bool operator!=(const XrGiMaterialColor& o) const { return !(*this == o); }

private:
    Method method_ = kInherit;
    double factor_ = 1.0;
    XrCmColor color_;
};

// How a map is laid onto a surface. Projection, tiling and automatic transform are the host's
// codes; tests and the importer pass them through as numbers.
class XrGiMapper {
public:
    enum Projection { kInheritProjection = 0, kPlanar = 1, kBox = 2, kCylinder = 3, kSphere = 4 };
    enum Tiling { kInheritTiling = 0, kTile = 1, kCrop = 2, kClamp = 3, kMirror = 4 };
    enum AutoTransform { kInheritAutoTransform = 0, kNone = 1, kObject = 2, kModel = 4 };

    int projection() const { return projection_; }
    void setProjection(int projection) { projection_ = projection; }
    int autoTransform() const { return autoTransform_; }
    void setAutoTransform(int mode) { autoTransform_ = mode; }
    const XrGeMatrix3d& transform() const { return transform_; }
    void setTransform(const XrGeMatrix3d& transform) { transform_ = transform; }
    int uTiling() const { return uTiling_; }
    void setUTiling(int tiling) { uTiling_ = tiling; }
    int vTiling() const { return vTiling_; }
    void setVTiling(int tiling) { vTiling_ = tiling; }

    bool operator==(const XrGiMapper& o) const {
        return projection_ == o.projection_ && autoTransform_ == o.autoTransform_ && uTiling_ == o.uTiling_ &&
               vTiling_ == o.vTiling_ && sameMatrix(transform_, o.transform_);
    }
    bool operator!=(const XrGiMapper& o) const { return !(*this == o); }

private:
    static bool sameMatrix(const XrGeMatrix3d& a, const XrGeMatrix3d& b) {
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                if (a.entry[r][c] != b.entry[r][c]) return false;
        return true;
    }

    int projection_ = kPlanar;
    int autoTransform_ = kNone;
    XrGeMatrix3d transform_;
    int uTiling_ = kTile;
    int vTiling_ = kTile;
};

// What a map shows. Each kind copies itself and compares itself with another of its kind.
class XrGiMaterialTexture {
public:
    enum Kind { kImageFile = 0, kGeneric = 1, kWood = 2, kMarble = 3 };
    virtual ~XrGiMaterialTexture() = default;
    virtual Kind kind() const = 0;
    virtual XrGiMaterialTexture* clone() const = 0;
    bool operator==(const XrGiMaterialTexture& o) const { return kind() == o.kind() && sameAs(o); }
    bool operator!=(const XrGiMaterialTexture& o) const { return !(*this == o); }

protected:
    // `o` is of the same kind.
    virtual bool sameAs(const XrGiMaterialTexture& o) const = 0;
};

class XrGiImageFileTexture : public XrGiMaterialTexture {
public:
    XrGiImageFileTexture() = default;
    explicit XrGiImageFileTexture(const wchar_t* fileName) { setSourceFileName(fileName); }
    Kind kind() const override { return kImageFile; }
    XrGiMaterialTexture* clone() const override { return new XrGiImageFileTexture(*this); }
    // The file name as it was set (no search is made).
    const std::wstring& sourceFileName() const { return fileName_; }
    void setSourceFileName(const wchar_t* fileName) { fileName_ = fileName ? fileName : L""; }

protected:
    bool sameAs(const XrGiMaterialTexture& o) const override {
        return fileName_ == static_cast<const XrGiImageFileTexture&>(o).fileName_;
    }

private:
    std::wstring fileName_;
};

// A procedural texture the host describes by a variant tree (a table, by convention).
class XrGiGenericTexture : public XrGiMaterialTexture {
public:
    Kind kind() const override { return kGeneric; }
    XrGiMaterialTexture* clone() const override { return new XrGiGenericTexture(*this); }
    const XrGiVariant& definition() const { return definition_; }
    void setDefinition(const XrGiVariant& definition) { definition_ = definition; }

protected:
    bool sameAs(const XrGiMaterialTexture& o) const override {
        return definition_ == static_cast<const XrGiGenericTexture&>(o).definition_;
    }

private:
    XrGiVariant definition_;
};

class XrGiWoodTexture : public XrGiMaterialTexture {
public:
    Kind kind() const override { return kWood; }
    XrGiMaterialTexture* clone() const override { return new XrGiWoodTexture(*this); }
    const XrGiMaterialColor& color1() const { return color1_; }
    void setColor1(const XrGiMaterialColor& c) { color1_ = c; }
    const XrGiMaterialColor& color2() const { return color2_; }
    void setColor2(const XrGiMaterialColor& c) { color2_ = c; }
    double radialNoise() const { return radialNoise_; }
    void setRadialNoise(double v) { radialNoise_ = v; }
    double axialNoise() const { return axialNoise_; }
    void setAxialNoise(double v) { axialNoise_ = v; }
    double grainThickness() const { return grainThickness_; }
    void setGrainThickness(double v) { grainThickness_ = v; }

protected:
    bool sameAs(const XrGiMaterialTexture& other) const override {
        const auto& o = static_cast<const XrGiWoodTexture&>(other);
        return color1_ == o.color1_ && color2_ == o.color2_ && radialNoise_ == o.radialNoise_ &&
               axialNoise_ == o.axialNoise_ && grainThickness_ == o.grainThickness_;
    }

private:
    XrGiMaterialColor color1_ = overridden(0.6, 0.4, 0.2);
    XrGiMaterialColor color2_ = overridden(0.4, 0.25, 0.1);
    double radialNoise_ = 1.0;
    double axialNoise_ = 1.0;
    double grainThickness_ = 0.5;

    static XrGiMaterialColor overridden(double r, double g, double b) {
        XrCmColor c;
        c.setRGB(static_cast<std::uint8_t>(r * 255), static_cast<std::uint8_t>(g * 255), static_cast<std::uint8_t>(b * 255));
        return XrGiMaterialColor(c);
    }
    friend class XrGiMarbleTexture;
};

class XrGiMarbleTexture : public XrGiMaterialTexture {
public:
    Kind kind() const override { return kMarble; }
    XrGiMaterialTexture* clone() const override { return new XrGiMarbleTexture(*this); }
    const XrGiMaterialColor& stoneColor() const { return stone_; }
    void setStoneColor(const XrGiMaterialColor& c) { stone_ = c; }
    const XrGiMaterialColor& veinColor() const { return vein_; }
    void setVeinColor(const XrGiMaterialColor& c) { vein_ = c; }
    double veinSpacing() const { return veinSpacing_; }
    void setVeinSpacing(double v) { veinSpacing_ = v; }
    double veinWidth() const { return veinWidth_; }
    void setVeinWidth(double v) { veinWidth_ = v; }

protected:
    bool sameAs(const XrGiMaterialTexture& other) const override {
        const auto& o = static_cast<const XrGiMarbleTexture&>(other);
        return stone_ == o.stone_ && vein_ == o.vein_ && veinSpacing_ == o.veinSpacing_ && veinWidth_ == o.veinWidth_;
    }

private:
    XrGiMaterialColor stone_ = XrGiWoodTexture::overridden(0.95, 0.95, 0.9);
    XrGiMaterialColor vein_ = XrGiWoodTexture::overridden(0.3, 0.3, 0.35);
    double veinSpacing_ = 1.0;
    double veinWidth_ = 1.0;
};

// A channel's map: where its texture comes from, the texture, how much of it shows and how it is
// laid on. Copies share the texture, which is never changed once set (setTexture copies it).
class XrGiMaterialMap {
public:
    enum Source { kScene = 0, kFile = 1, kProcedural = 2 };

    XrGiMaterialMap() = default;
    // The null map: a file map with no texture, blend factor 1 and the default mapper.
    static XRDB_API const XrGiMaterialMap kNull;

    int source() const { return source_; }
    void setSource(int source) { source_ = source; }
    // The texture, or null.
    const XrGiMaterialTexture* texture() const { return texture_.get(); }
    // A copy of `texture` (null: none).
    void setTexture(const XrGiMaterialTexture* texture) {
        texture_ = texture ? std::shared_ptr<const XrGiMaterialTexture>(texture->clone()) : nullptr;
    }
    double blendFactor() const { return blend_; }
    void setBlendFactor(double factor) { blend_ = factor; }
    const XrGiMapper& mapper() const { return mapper_; }
    void setMapper(const XrGiMapper& mapper) { mapper_ = mapper; }

    bool operator==(const XrGiMaterialMap& o) const {
        if (source_ != o.source_ || blend_ != o.blend_ || mapper_ != o.mapper_) return false;
        if (!texture_ || !o.texture_) return !texture_ && !o.texture_;
        return *texture_ == *o.texture_;
    }
    bool operator!=(const XrGiMaterialMap& o) const { return !(*this == o); }

private:
    int source_ = kFile;
    std::shared_ptr<const XrGiMaterialTexture> texture_;
    double blend_ = 1.0;
    XrGiMapper mapper_;
};
