#pragma once
// Presses on colliders. Once per frame, after physics and before the updates: when the primary pointer
// goes down, a ray from the main camera through the pointer (default layer mask, as far as the camera's
// far plane) picks the nearest collider, and every enabled component of its object gets OnMouseDown.
// While the pointer stays down those components get OnMouseDrag each later frame, and when it comes up
// they get OnMouseUp, wherever the pointer is then. A press and release in one frame sends both.
// Each call is guarded: a failure is logged and the others still run. A pressed object that is destroyed
// gets nothing more.
#include "engine/scene/HostSystem.h"
#include "engine/scene/Object.h"

namespace engine {

class GameObject;

class PointerPressSystem final : public HostSystem {
public:
    void PointerEvents(Services& services, Scene& scene) override;
    void SceneUnloading(Services& services, Scene& scene) override;

private:
    enum class Event { Down, Drag, Up };
    static GameObject* ObjectUnderPointer(Services& services, Scene& scene);
    static void Send(Scene& scene, GameObject& object, Event event);

    Ref<GameObject> pressed_;
};

}  // namespace engine
