#pragma once
// Adds physics to a host: the PhysicsWorld service, the simulation in the fixed step and presses on
// colliders. Call it once, before a scene loads (colliders register as they are enabled); a second call
// throws std::logic_error. Component types are registered separately (RegisterPhysicsTypes).
namespace engine {
class Host;
void InstallPhysics(Host& host);
}  // namespace engine
