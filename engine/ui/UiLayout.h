#pragma once
// Where the user interface is on the screen this frame: every enabled graphic of an active object under
// an enabled canvas, in draw order, with its rectangle in screen pixels.
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Rect.h"

namespace engine {

class Canvas;
class GameObject;
class Graphic;
class Scene;

struct UiElement {
    Graphic* graphic;
    Rect rect;    // pixels, lower-left origin
    float scale;  // pixels per canvas unit
};

std::vector<UiElement> LayoutUi(const Scene& scene, const Vec2& screen);

// The canvas an object belongs to (its own or its nearest ancestor's), or null.
Canvas* CanvasOf(const GameObject& object);
// The object's rectangle in screen pixels; false when it is under no canvas. `scale` (optional) gets
// the pixels per canvas unit.
bool ScreenRectOf(const GameObject& object, const Vec2& screen, Rect& rect, float* scale = nullptr);

}  // namespace engine
