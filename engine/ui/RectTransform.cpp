/*
 * Places an element from its parent's rectangle, component by component, with no state kept
 * between calls.
 */
#include "engine/ui/RectTransform.h"

#include "engine/scene/TypeRegistry.h"

namespace engine {

// With the default fields in a 400x200 parent at the origin, the pivot lands at (200, 100) and the
// rectangle starts at (150, 50). Anchors 0 and 1 with a sizeDelta of -20 give a width of 380 from
// x 10.
Rect RectTransform::Place(const Rect& parent) const {
    const Vec2 lo = parent.Min() + anchorMin * Vec2(parent.width, parent.height);
    const Vec2 hi = parent.Min() + anchorMax * Vec2(parent.width, parent.height);
    const Vec2 size = hi - lo + sizeDelta;
    const Vec2 pivotAt = lo + (hi - lo) * pivot + anchoredPosition;
    const Vec2 min = pivotAt - size * pivot;
    return {min.x, min.y, size.x, size.y};
}

void RectTransform::Describe(TypeBuilder<RectTransform>& t) {
    t.Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta);
}

}  // namespace engine
