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
// What a press went to is kept for the whole press (PointerPresses, a service InstallPhysics adds), so that
// what acts on the world through a camera can leave alone a press that something drawn over it took.
#include "engine/core/Math.h"
#include "engine/scene/HostSystem.h"
#include "engine/scene/Object.h"
#include "engine/scene/Services.h"

namespace engine {

class Camera;
class GameObject;

// Who the current press belongs to, decided at its press frame and kept until its release frame (the
// release frame included); between presses nobody.
class PointerPresses : public Service {
public:
    // Whether the current press began on something drawn over what `camera` shows: a screen overlay that
    // takes presses (the user interface, an open list: OverlayPasses::Covers), or a collider seen through
    // another camera that draws after `camera`. Painting, turning a view and anything else that acts on
    // the world through `camera` leave such a press alone. False between presses.
    bool TakenOver(const Camera& camera) const;
    // Whether a press is under way (from its press frame to its release frame).
    bool Active() const { return active_; }

private:
    friend class PointerPressSystem;
    void Clear() {
        active_ = covered_ = false;
        camera_ = nullptr;
    }
    bool active_ = false;
    bool covered_ = false;  // a screen overlay took it
    Ref<Camera> camera_;    // the camera through which a collider took it, or none
};

class PointerPressSystem final : public HostSystem {
public:
    void PointerEvents(Services& services, Scene& scene) override;
    void SceneUnloading(Services& services, Scene& scene) override;

    // The object a press at a screen point (pixels, lower-left origin) goes to, or null.
    static GameObject* ObjectAt(Services& services, const Scene& scene, const Vec2& point);

    // Where a press at a screen point lands: on a screen overlay, on a collider (through `camera`), or on
    // nothing of either.
    struct Landing {
        bool covered = false;
        GameObject* object = nullptr;
        Camera* camera = nullptr;
    };
    static Landing LandingAt(Services& services, const Scene& scene, const Vec2& point);

private:
    enum class Event { Down, Drag, Up };
    static void Send(Scene& scene, GameObject& object, Event event);

    Ref<GameObject> pressed_;
};

}  // namespace engine
