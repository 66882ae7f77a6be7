#pragma once
// The screen the controls are laid out on. The controls (3D buttons, notes, cells, cards) hang under
// this object and are drawn by a camera of their own, `cam`, with a fixed field of view, so that zooming
// the world's camera changes only the view of the toy. This object's scale is the world size of one
// layout unit; at the reference window (540 x 960 pixels, portrait) one layout unit is one pixel.
//
// Two arrangements: `portrait` and `landscape` give the area, in layout units, that each needs. A window
// at least `landscapeFrom` times as wide as it is high is laid out in landscape, any other in portrait;
// the arrangement's area is fitted into the window whole (scaled to the window's height or its width,
// whichever is tighter), and the window's leftover room goes to the margins, where anchored controls
// spread. The camera is moved along this object's -z so that exactly the fitted area shows; the
// canvas `canvas` (optional) is kept in the same units, so screen-space elements and 3D controls place
// alike. HudAnchor puts each control at its place in the current arrangement. The fit is exact in this
// object's plane (local z 0); a control nearer the camera shows a little further from the centre, so a
// narrow field of view on `cam` keeps deep controls where they are placed.
//
// To place a new control: make it (or the group holding it) a child of this object and give it a
// HudAnchor with its portrait and landscape anchors; for a screen-space element, give its RectTransform
// object the HudAnchor instead.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class Camera;
class Canvas;
class Scene;
template <class T>
class TypeBuilder;
}  // namespace engine

class HudLayout : public engine::Component {
public:
    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::Canvas> canvas;
    engine::Vec2 portrait{540, 960};    // layout units
    engine::Vec2 landscape{1280, 720};  // layout units
    float landscapeFrom = 1.2f;         // width / height

    struct Frame {
        bool landscape = false;
        engine::Vec2 size{0, 0};     // the visible area, layout units, centred on this object
        float pixelsPerUnit = 1.0f;  // screen pixels per layout unit
        bool operator==(const Frame&) const = default;
    };
    // The frame for a window of `screen` pixels.
    Frame FrameFor(const engine::Vec2& screen) const;
    // The frame for the window as it is now.
    Frame Current() const;

    // The scene's layout; null when it has none.
    static HudLayout* Of(const engine::Scene& scene);

    void OnEnable() override;
    void Update() override;
    static void Describe(engine::TypeBuilder<HudLayout>& t);

private:
    void Apply();
    Frame applied_;
};
