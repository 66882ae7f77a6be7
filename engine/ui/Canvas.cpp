/*
 * Computes the canvas scale from the screen size and divides the screen by it to get the canvas
 * rectangle.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/scene/TypeRegistry.h"

namespace engine {

float Canvas::ScaleFactor(const Vec2& screen) const {
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0)
        return 1.0f;
    // At reference 540x960 and match 0.5, a 1080x960 screen gives w = 1 and h = 0, so the scale is
    // 2^0.5, about 1.41.
    const float w = std::log2(screen.x / referenceResolution.x);
    const float h = std::log2(screen.y / referenceResolution.y);
    return std::exp2(Lerp(w, h, matchWidthOrHeight));
}

Rect Canvas::UnitRect(const Vec2& screen) const {
    const float s = ScaleFactor(screen);
    return {0, 0, screen.x / s, screen.y / s};
}

void Canvas::Describe(TypeBuilder<Canvas>& t) {
    t.Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Field("sortingOrder", &Canvas::sortingOrder);
}

}  // namespace engine
