/*
 * Holds the ray cast and the interface test that press handlers share, so they agree on what a
 * press can reach.
 */
#include "game/workshop/PointerRay.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/scene/Services.h"
#include "engine/ui/EventSystem.h"

namespace game {

bool CastPointer(engine::Camera& camera, engine::RaycastHit& hit) {
    return camera.services().Get<engine::PhysicsWorld>().Raycast(
        camera.PointerRay(), engine::PhysicsWorld::kUnlimited, engine::LayerMask::SeenBy(camera), hit);
}

bool PressOnUi(const engine::Services& services) {
    // With no event system registered, no press counts as the interface's.
    const auto* events = services.Find<engine::EventSystem>();
    return events && events->PressOnUi();
}

}  // namespace game
