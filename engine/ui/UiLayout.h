#pragma once
// Where the user interface is on the screen this frame: every enabled graphic of an active object under
// an enabled canvas, in draw order, with its rectangle in screen pixels.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Rect.h"

namespace engine {

class Canvas;
class GameObject;
class Graphic;
class RectTransform;
class Scene;

struct UiElement {
    Graphic* graphic;
    Rect rect;    // pixels, lower-left origin
    float scale;  // pixels per canvas unit
};

// What a layout read besides the scene's structure: the fields of every canvas and rectangle it used.
struct UiLayoutInputs {
    struct CanvasFields {
        const Canvas* canvas;
        Vec2 referenceResolution;
        float matchWidthOrHeight;
        int sortingOrder;
        bool operator==(const CanvasFields&) const = default;
    };
    struct RectFields {
        const RectTransform* rect;
        Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        bool operator==(const RectFields&) const = default;
    };
    std::vector<CanvasFields> canvases;
    std::vector<RectFields> rects;
    bool operator==(const UiLayoutInputs&) const = default;
    // The same fields as they are now (the objects must be alive: the scene's change stamp says so).
    bool StillHold() const;
};

// Computes the layout afresh.
std::vector<UiElement> LayoutUi(const Scene& scene, const Vec2& screen);
// The same into lists of the caller's: both are cleared and refilled, keeping their room, so that a
// layout computed again allocates nothing once they have grown.
void LayoutUiInto(const Scene& scene, const Vec2& screen, std::vector<UiElement>& out,
                  UiLayoutInputs& inputs);

// The layout of the user interface, shared by everything that needs it in a frame (the event pass, the
// hit test of presses, the draw pass): it is computed again only when it may have changed, that is when
// the scene, the screen size, the scene's change stamp (activation, enabling, components added or
// destroyed, parents) or a field of a canvas or rectangle it used differs from when it was computed.
// A held result stays valid while the caller walks it, even if the layout is computed again meanwhile.
class SharedUiLayout {
public:
    std::shared_ptr<const std::vector<UiElement>> Of(const Scene& scene, const Vec2& screen);
    void Forget();
    // How many times the layout was computed (for tests and benchmarks).
    std::uint64_t Computations() const { return computations_; }

private:
    std::shared_ptr<std::vector<UiElement>> elements_;
    std::uint64_t scene_ = 0;  // serial
    std::uint64_t stamp_ = 0;
    Vec2 screen_{0, 0};
    UiLayoutInputs inputs_;
    std::uint64_t computations_ = 0;
};

// The canvas an object belongs to (its own or its nearest ancestor's), or null.
Canvas* CanvasOf(const GameObject& object);
// The object's rectangle in screen pixels; false when it is under no canvas. `scale` (optional) gets
// the pixels per canvas unit.
bool ScreenRectOf(const GameObject& object, const Vec2& screen, Rect& rect, float* scale = nullptr);

}  // namespace engine
