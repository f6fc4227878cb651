/*
 * Holds one photometric web in memory and answers questions about it. A record comes in through
 * assign, which copies the angles, scales the samples and works out the peak and the flux once;
 * the queries then only read those stored results. The two angle lists give meaning to the sample
 * indices, so angles and samples are replaced together. The transform is kept beside the web and
 * is not applied to angles, samples or flux.
 */
#include "PhotoWebIES.h"

#include <algorithm>

#include "IESFiler.h"
#include "photo_web_flux.h"

namespace {

// Index of the interval [a(i), a(i + 1)] holding x; the last angle closes the last interval.
int findInterval(const std::vector<float>& angles, float x) {
    if (angles.empty() || x < angles.front() || x > angles.back()) return -1;
    if (angles.size() == 1) return 0;
    // Needs ascending angles. upper_bound finds the first angle greater than x, so the interval
    // starts one before it. With 0, 45, 90: x = 45 gives 1, and x = 90 gives 2, which the clamp
    // brings back to 1.
    auto above = std::upper_bound(angles.begin(), angles.end(), x);
    int i = static_cast<int>(above - angles.begin()) - 1;
    return std::min(i, static_cast<int>(angles.size()) - 2);
}

float at(const std::vector<float>& values, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < values.size() ? values[index] : 0.0f;
}

void interval(const std::vector<float>& angles, float& first, float& last) {
    first = angles.empty() ? 0.0f : angles.front();
    last = angles.empty() ? 0.0f : angles.back();
}

}  // namespace

LtPhotoWebData::~LtPhotoWebData() = default;

PhotoWebIES::PhotoWebIES() = default;
PhotoWebIES::~PhotoWebIES() = default;

void PhotoWebIES::assign(const IES& rec, bool fromStream, const wchar_t* name) {
    std::vector<float> vertical(rec.vertical.begin(), rec.vertical.end());
    std::vector<float> horizontal(rec.horizontal.begin(), rec.horizontal.end());
    std::vector<float> samples;
    samples.reserve(rec.candela.size());
    // In double first: the product rounds once, to the float nearest the true intensity.
    for (double c : rec.candela) samples.push_back(static_cast<float>(c * rec.candelaMultiplier));

    std::wstring filename = name ? name : L"";
    // The copies are complete before the first member changes, so an allocation that throws above
    // leaves the former web whole.
    filename_.swap(filename);
    vertical_.swap(vertical);
    horizontal_.swap(horizontal);
    samples_.swap(samples);
    fromStream_ = fromStream;
    type_ = rec.photometricType;
    peak_ = samples_.empty() ? 0.0f : *std::max_element(samples_.begin(), samples_.end());
    // Reads the members, so it must follow the swaps. The samples already carry the multiplier,
    // and so does the flux.
    flux_ = static_cast<float>(xrscene::webFlux(type_, vertical_, horizontal_, samples_));
    xform_ = XrGeMatrix3d();
}

bool PhotoWebIES::isLoadedFromStream() const { return fromStream_; }

const wchar_t* PhotoWebIES::getFilename() const { return filename_.c_str(); }

LtPhotoWebData::Symmetry PhotoWebIES::getSymmetry() const {
    if (horizontal_.size() == 1) return kAxial;
    if (horizontal_.empty()) return kNoSymmetry;
    // The spread of the stored planes tells the symmetry: 0 to 90 is a quadrant web for type C but
    // a bilateral one for the other types.
    float range = horizontal_.back() - horizontal_.front();
    if (type_ == IES::kTypeC) {
        if (range == 90.0f) return kQuadrant;
        if (range == 180.0f) return kBilateral;
        return kNoSymmetry;
    }
    return range == 90.0f ? kBilateral : kNoSymmetry;
}

float PhotoWebIES::getMaxIntensity() const { return peak_; }

float PhotoWebIES::getFlux() const { return flux_; }

bool PhotoWebIES::isIdentity() const { return xform_.isIdentity(); }

void PhotoWebIES::getTransform(XrGeMatrix3d& xform) const { xform = xform_; }

// The new matrix goes on the left of what has accumulated, so the order of calls matters.
void PhotoWebIES::transform(const XrGeMatrix3d& xform) { xform_ = xform * xform_; }

bool PhotoWebIES::isHorizontalTruncated() const {
    if (horizontal_.empty()) return false;
    float full = type_ == IES::kTypeC ? 360.0f : 180.0f;
    return horizontal_.back() - horizontal_.front() < full;
}

void PhotoWebIES::getVerticalInterval(float& first, float& last) const { interval(vertical_, first, last); }

void PhotoWebIES::getHorizontalInterval(float& first, float& last) const { interval(horizontal_, first, last); }

int PhotoWebIES::findVertical(float angle) const { return findInterval(vertical_, angle); }

int PhotoWebIES::findHorizontal(float angle) const { return findInterval(horizontal_, angle); }

int PhotoWebIES::getNbVertical() const { return static_cast<int>(vertical_.size()); }

float PhotoWebIES::getVertical(int index) const { return at(vertical_, index); }

int PhotoWebIES::getNbHorizontal() const { return static_cast<int>(horizontal_.size()); }

float PhotoWebIES::getHorizontal(int index) const { return at(horizontal_, index); }

float PhotoWebIES::getSample(int vertical, int horizontal) const {
    int nv = getNbVertical(), nh = getNbHorizontal();
    if (vertical < 0 || vertical >= nv || horizontal < 0 || horizontal >= nh) return 0.0f;
    // Planes follow one another, each nv samples long: with nv = 5, vertical 2 of plane 3 is
    // sample 17.
    return samples_[static_cast<std::size_t>(horizontal) * nv + vertical];
}

const float* PhotoWebIES::getSamples() const { return samples_.empty() ? nullptr : samples_.data(); }
