#include "engine/physics/InstallPhysics.h"

#include <memory>
#include <stdexcept>

#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PointerPressSystem.h"
#include "engine/scene/Host.h"

namespace engine {

void InstallPhysics(Host& host) {
    Services& s = host.services();
    if (s.Find<PhysicsWorld>()) throw std::logic_error("physics is already installed in this host");
    s.Add(std::make_unique<PhysicsWorld>(s.log));
    host.AddSystem(std::make_unique<PhysicsSystem>(), HostPhase::Physics);
    s.Add(std::make_unique<PointerPresses>());
    host.AddSystem(std::make_unique<PointerPressSystem>(), HostPhase::Physics);
}

}  // namespace engine
