/*
 * Passes the length of each simulation step on to the PhysicsWorld service.
 */
#include "engine/physics/PhysicsSystem.h"

#include "engine/physics/PhysicsWorld.h"

namespace engine {

void PhysicsSystem::Simulate(Services& services, Scene&, float step) {
    services.Get<PhysicsWorld>().Step(step);
}

}  // namespace engine
