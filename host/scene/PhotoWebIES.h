// Photometric web data: a light distribution over vertical and horizontal angles (degrees) with
// an intensity in candela for each pair, as a web light uses it.
#pragma once
#include <string>
#include <vector>

#include "ge/XrGeGeometry.h"
#include "xrscene_api.h"

class XRSCENE_API LtPhotoWebData {
public:
    // Which part of the horizontal circle the data covers; symmetry supplies the rest.
    enum Symmetry { kNoSymmetry = 0, kAxial = 1, kQuadrant = 2, kBilateral = 3 };

    virtual ~LtPhotoWebData();

    virtual bool isLoadedFromStream() const = 0;
    virtual const wchar_t* getFilename() const = 0;
    virtual Symmetry getSymmetry() const = 0;
    // The peak intensity in candela.
    virtual float getMaxIntensity() const = 0;
    // The luminous flux in lumen.
    virtual float getFlux() const = 0;
    // The orientation of the web in the light (the samples stay in the web's own frame).
    virtual bool isIdentity() const = 0;
    virtual void getTransform(XrGeMatrix3d& xform) const = 0;
    virtual void transform(const XrGeMatrix3d& xform) = 0;
    // True when the horizontal angles cover less than the full circle of the web's type.
    virtual bool isHorizontalTruncated() const = 0;
    // First and last angle; both 0 for an empty web.
    virtual void getVerticalInterval(float& first, float& last) const = 0;
    virtual void getHorizontalInterval(float& first, float& last) const = 0;
    // The index i of the interval [angle(i), angle(i + 1)] holding `angle` (the last angle
    // belongs to the last interval); -1 outside the angles.
    virtual int findVertical(float angle) const = 0;
    virtual int findHorizontal(float angle) const = 0;
    virtual int getNbVertical() const = 0;
    virtual float getVertical(int index) const = 0;  // 0 outside the range
    virtual int getNbHorizontal() const = 0;
    virtual float getHorizontal(int index) const = 0;
    // The candela value at a vertical and a horizontal index; 0 outside the ranges.
    virtual float getSample(int vertical, int horizontal) const = 0;
    // All values, horizontal-major (getNbVertical values per horizontal angle); null when empty.
    virtual const float* getSamples() const = 0;

protected:
    LtPhotoWebData() = default;
};

struct IES;

class XRSCENE_API PhotoWebIES : public LtPhotoWebData {
public:
    PhotoWebIES();
    ~PhotoWebIES() override;

    bool isLoadedFromStream() const override;
    const wchar_t* getFilename() const override;
    Symmetry getSymmetry() const override;
    float getMaxIntensity() const override;
    // A trapezoidal integral of the samples over the sphere (type C: over the polar angle and
    // the horizontal circle, the stored part widened to the whole circle by symmetry; types A
    // and B: the vertical angle as an elevation, over the stored horizontal range, doubled when
    // only the half from 0 is stored). A rough figure, not the lamp lumens of the file.
    float getFlux() const override;
    bool isIdentity() const override;
    void getTransform(XrGeMatrix3d& xform) const override;
    // Applies `xform` after the current transform.
    void transform(const XrGeMatrix3d& xform) override;
    bool isHorizontalTruncated() const override;
    void getVerticalInterval(float& first, float& last) const override;
    void getHorizontalInterval(float& first, float& last) const override;
    int findVertical(float angle) const override;
    int findHorizontal(float angle) const override;
    int getNbVertical() const override;
    float getVertical(int index) const override;
    int getNbHorizontal() const override;
    float getHorizontal(int index) const override;
    float getSample(int vertical, int horizontal) const override;
    const float* getSamples() const override;

    // Filled by IESFiler::iesConvert.
    void assign(const IES& rec, bool fromStream, const wchar_t* name);

private:
    std::wstring filename_;
    bool fromStream_ = false;
    int type_ = 0;  // IES::PhotometricType
    std::vector<float> vertical_;
    std::vector<float> horizontal_;
    std::vector<float> samples_;
    float peak_ = 0;
    float flux_ = 0;
    XrGeMatrix3d xform_;
};
