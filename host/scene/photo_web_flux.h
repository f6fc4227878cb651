// Luminous flux of a web by numerical integration of its samples over the sphere.
#pragma once
#include <vector>

namespace xrscene {

// `type` is the photometric type (1 C, 2 B, 3 A); samples horizontal-major.
double webFlux(int type, const std::vector<float>& vertical, const std::vector<float>& horizontal,
               const std::vector<float>& samples);

}  // namespace xrscene
