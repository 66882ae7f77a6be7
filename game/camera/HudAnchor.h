#pragma once
// Where a control stands on the screen, in each arrangement of the scene's HudLayout. An anchor is a
// fraction of the visible area ((0, 0) its lower-left corner, (1, 1) its upper-right one); the offset,
// in layout units, goes from there to the control's origin. Anchors at the edges keep a control at
// that edge whatever the window's shape; the offset keeps it clear of the edge.
//
// On a 3D control (a descendant of the HudLayout's object) the origin is the object's position in the
// layout's plane; its depth stays as it is. On a screen-space element (an object with a RectTransform)
// it is the element's pivot: its anchors are set to the anchor and its anchored position to the offset;
// its size stays as authored (in layout units, as the layout keeps the canvas in them).
//
// The control is placed when it is enabled and again whenever the arrangement changes (the window was
// resized or went full screen), never in between, so animations and pushes of its children are left
// alone. Put the anchor on a group, not on a button that moves itself when pressed.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

class HudLayout;
namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

class HudAnchor : public engine::Component {
public:
    engine::Vec2 portraitAnchor{0.5f, 0.5f};
    engine::Vec2 portraitOffset{0, 0};  // layout units
    engine::Vec2 landscapeAnchor{0.5f, 0.5f};
    engine::Vec2 landscapeOffset{0, 0};  // layout units

    void OnEnable() override;
    void Update() override;
    // Puts the control where the current arrangement wants it (a scene without a HudLayout: nowhere new).
    void Place();
    static void Describe(engine::TypeBuilder<HudAnchor>& t);

private:
    void PlaceIn3d(const HudLayout& layout, const engine::Vec2& at);
    engine::Ref<HudLayout> layout_;
    engine::Vec2 placedFor_{-1, -1};  // the frame size last placed for
    bool placedLandscape_ = false;
};
