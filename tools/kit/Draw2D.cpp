/*
 * Each builder returns a closure that gives a point's signed distance, and Union and Subtract nest
 * those closures with min and max. A shape holds copies of its parameters and operands, so it
 * stays usable after they are gone. No pixel changes until Fill samples the finished shape.
 */
#include "tools/kit/Draw2D.h"

#include <algorithm>
#include <cmath>

namespace swirlkit::kit {

Shape Circle(glm::vec2 c, float r) {
    return [c, r](glm::vec2 p) { return glm::length(p - c) - r; };
}

Shape Ellipse(glm::vec2 c, glm::vec2 r) {
    // Distance scaled by the mean radius: exact enough for soft edges.
    return [c, r](glm::vec2 p) {
        const glm::vec2 q = (p - c) / r;
        return (glm::length(q) - 1.0f) * std::min(r.x, r.y);
    };
}

Shape Capsule(glm::vec2 a, glm::vec2 b, float r) {
    return [a, b, r](glm::vec2 p) {
        const glm::vec2 ab = b - a;
        // The floor under the squared length avoids dividing by zero when a equals b, which then
        // gives a circle.
        const float t = std::clamp(glm::dot(p - a, ab) / std::max(1e-6f, glm::dot(ab, ab)), 0.0f, 1.0f);
        return glm::length(p - (a + ab * t)) - r;
    };
}

Shape Box(glm::vec2 c, glm::vec2 half, float corner) {
    return [c, half, corner](glm::vec2 p) {
        const glm::vec2 q = glm::abs(p - c) - half + glm::vec2(corner);
        // The corner radius is taken off the half size and added back here, so the rounded box
        // still fits inside `half`.
        return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - corner;
    };
}

Shape Ring(glm::vec2 c, float r, float w) {
    return [c, r, w](glm::vec2 p) { return std::abs(glm::length(p - c) - r) - w * 0.5f; };
}

Shape Union(Shape a, Shape b) {
    return [a, b](glm::vec2 p) { return std::min(a(p), b(p)); };
}

Shape Subtract(Shape a, Shape b) {
    return [a, b](glm::vec2 p) { return std::max(a(p), -b(p)); };
}

void Fill(Image& image, const Shape& shape, Rgba colour, float soft) {
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x) {
            const float d = shape({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
            // With soft = 1, d = -0.5 gives full cover, d = 0 gives half and d = 0.5 gives none.
            const float cover = std::clamp(0.5f - d / soft, 0.0f, 1.0f);
            if (cover > 0.0f) image.Blend(x, y, colour, cover);
        }
}

}  // namespace swirlkit::kit
