#include "game/toybody/SoftbodyVertex.h"

#include <cmath>

namespace {

// The least x whose rounded square root is at least `root`: below it, and only below it, sqrt(x) < root.
float LeastSquareReaching(float root) {
    float x = root * root;
    while (x > 0.0f && std::sqrt(std::nextafter(x, 0.0f)) >= root) x = std::nextafter(x, 0.0f);
    while (std::sqrt(x) < root) x = std::nextafter(x, 1.0f);
    return x;
}

bool IsPowerOfTwo(float m) {
    int exponent = 0;
    return std::isfinite(m) && m > 0.0f && std::frexp(m, &exponent) == 0.5f;
}

}  // namespace

SpringStep::SpringStep(float m, float s, float d)
    : mass(m),
      stiffness(s),
      damping(d),
      inverseMass(1.0f / m),
      exactInverse(IsPowerOfTwo(m) && std::isnormal(1.0f / m)),
      atRestSquared(LeastSquareReaching(SoftbodyVertex::kAtRest)) {}
