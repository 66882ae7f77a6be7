#include "game/workshop/PointerRay.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PointerPressSystem.h"
#include "engine/render/Camera.h"
#include "engine/scene/Services.h"
#include "engine/ui/EventSystem.h"

namespace game {

bool CastPointer(engine::Camera& camera, engine::RaycastHit& hit) {
    return camera.services().Get<engine::PhysicsWorld>().Raycast(
        camera.PointerRay(), engine::PhysicsWorld::kUnlimited, engine::LayerMask::SeenBy(camera), hit);
}

// The user interface's own word counts too: a host that draws nothing has no overlays for the presses on
// colliders to ask.
bool PressTakenOver(const engine::Camera& camera) {
    const engine::Services& s = camera.services();
    const auto* presses = s.Find<engine::PointerPresses>();
    const auto* events = s.Find<engine::EventSystem>();
    return (presses && presses->TakenOver(camera)) || (events && events->PressOnUi());
}

}  // namespace game
