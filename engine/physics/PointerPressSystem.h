#pragma once
// Presses on colliders. Once per frame, after physics and before the updates: when the primary pointer
// goes down, the press goes to what shows on top there. A screen overlay that takes it (the user
// interface, OverlayPasses::Covers) keeps it from every collider; otherwise each camera, the one drawn
// last first, casts a ray through the pointer (as far as its far plane, against the default layers that
// it draws, LayerMask::SeenBy), and the first that meets a collider picks the nearest one: every enabled
// component of its object gets OnMouseDown.
// While the pointer stays down those components get OnMouseDrag each later frame, and when it comes up
// they get OnMouseUp, wherever the pointer is then. A press and release in one frame sends both.
// Each call is guarded: a failure is logged and the others still run. A pressed object that is destroyed
// gets nothing more.
#include "engine/core/Math.h"
#include "engine/scene/HostSystem.h"
#include "engine/scene/Object.h"

namespace engine {

class GameObject;

class PointerPressSystem final : public HostSystem {
public:
    void PointerEvents(Services& services, Scene& scene) override;
    void SceneUnloading(Services& services, Scene& scene) override;

    // The object a press at a screen point (pixels, lower-left origin) goes to, or null.
    static GameObject* ObjectAt(Services& services, const Scene& scene, const Vec2& point);

private:
    enum class Event { Down, Drag, Up };
    static void Send(Scene& scene, GameObject& object, Event event);

    Ref<GameObject> pressed_;
};

}  // namespace engine
