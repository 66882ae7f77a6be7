#pragma once
// Flat pictures drawn from smooth shapes with soft (anti-aliased) edges: portraits, icons, splash
// stamps, panels. Coordinates are pixels from the lower-left corner; every shape is filled with
// straight-alpha coverage blending.
#include <functional>

#include <glm/glm.hpp>

#include "tools/kit/Image.h"

namespace swirlkit::kit {

// A signed distance in pixels: negative inside the shape.
using Shape = std::function<float(glm::vec2)>;

Shape Circle(glm::vec2 centre, float radius);
Shape Ellipse(glm::vec2 centre, glm::vec2 radii);
Shape Capsule(glm::vec2 a, glm::vec2 b, float radius);  // a thick line with round ends
Shape Box(glm::vec2 centre, glm::vec2 half, float corner);  // rounded rectangle
Shape Ring(glm::vec2 centre, float radius, float width);
Shape Union(Shape a, Shape b);
Shape Subtract(Shape a, Shape b);

// Blends `colour` over every pixel by the shape's coverage (a one-pixel soft edge, or `soft` pixels).
void Fill(Image& image, const Shape& shape, Rgba colour, float soft = 1.0f);

}  // namespace swirlkit::kit
