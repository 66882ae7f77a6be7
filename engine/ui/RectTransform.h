#pragma once
// The rectangle of a user-interface element, relative to its parent's rectangle (the canvas for a
// direct child of the canvas). Anchors are fractions of the parent rectangle; an anchor pair that is
// apart stretches the element with its parent. The rectangle is
//   corners of the anchors in the parent, grown by sizeDelta, with `pivot` (fractions of the element)
//   placed at the anchors' pivot point plus anchoredPosition.
// Units are canvas units (see Canvas). An element without a RectTransform fills its parent.
#include "engine/core/Math.h"
#include "engine/render/Rect.h"
#include "engine/scene/Component.h"

namespace engine {

template <class T>
class TypeBuilder;

class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};

    // The element's rectangle inside a parent rectangle (same units, y up).
    Rect Place(const Rect& parent) const;

    static void Describe(TypeBuilder<RectTransform>& t);
};

}  // namespace engine
