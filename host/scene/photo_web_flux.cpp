#include "photo_web_flux.h"

#include <cmath>
#include <numbers>

#include "IESFiler.h"

namespace xrscene {
namespace {

double radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

// The integral of one plane over its vertical angles, trapezoid by trapezoid with the exact
// solid-angle weight of each band: a polar angle (type C) weighs sin, an elevation cos.
double planeIntegral(bool polar, const std::vector<float>& vertical, const float* row) {
    double sum = 0;
    for (std::size_t i = 0; i + 1 < vertical.size(); ++i) {
        double a = radians(vertical[i]), b = radians(vertical[i + 1]);
        double band = polar ? std::cos(a) - std::cos(b) : std::sin(b) - std::sin(a);
        sum += 0.5 * (row[i] + row[i + 1]) * band;
    }
    return sum;
}

}  // namespace

double webFlux(int type, const std::vector<float>& vertical, const std::vector<float>& horizontal,
               const std::vector<float>& samples) {
    std::size_t nv = vertical.size(), nh = horizontal.size();
    if (nv < 2 || nh == 0 || samples.size() != nv * nh) return 0;
    bool typeC = type == IES::kTypeC;
    // The horizontal extent the stored planes stand for: the whole circle of type C, the half
    // circle in front of a type A or B luminaire.
    double full = typeC ? 2 * std::numbers::pi : std::numbers::pi;
    if (nh == 1) return full * planeIntegral(typeC, vertical, samples.data());

    double area = 0;
    double previous = planeIntegral(typeC, vertical, samples.data());
    for (std::size_t j = 1; j < nh; ++j) {
        double current = planeIntegral(typeC, vertical, samples.data() + j * nv);
        area += 0.5 * (previous + current) * radians(horizontal[j] - horizontal[j - 1]);
        previous = current;
    }
    double covered = radians(horizontal.back() - horizontal.front());
    if (covered <= 0) return 0;
    if (typeC) return area * full / covered;  // the rest of the circle by symmetry
    // Types A and B store either the whole half circle or, when symmetric, the half from 0.
    return horizontal.front() >= 0 ? 2 * area : area;
}

}  // namespace xrscene
