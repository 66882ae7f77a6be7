#pragma once
// The root of a screen-space user interface, drawn over every camera's picture. Its elements are laid
// out in canvas units: the canvas is the screen scaled so that a screen of `referenceResolution`
// pixels is exactly that many units, matching the width (matchWidthOrHeight 0), the height (1) or a
// blend between them (logarithmic, as phones' user interfaces scale) on screens of other shapes.
// Canvases draw in ascending sortingOrder (scene order among equals); within one, elements draw in
// hierarchy order (a parent before its children, children in order), so later ones are on top.
#include "engine/core/Math.h"
#include "engine/render/Rect.h"
#include "engine/scene/Component.h"

namespace engine {

template <class T>
class TypeBuilder;

class Canvas : public Component {
public:
    Vec2 referenceResolution{540, 960};
    float matchWidthOrHeight = 0.5f;
    int sortingOrder = 0;

    // Pixels per canvas unit on a screen of that size.
    float ScaleFactor(const Vec2& screen) const;
    // The canvas's own rectangle in canvas units.
    Rect UnitRect(const Vec2& screen) const;

    static void Describe(TypeBuilder<Canvas>& t);
};

}  // namespace engine
