#pragma once
// Runs the simulation in the host's fixed physics step, after the components' physics steps.
#include "engine/scene/HostSystem.h"

namespace engine {

class PhysicsSystem final : public HostSystem {
public:
    void Simulate(Services& services, Scene& scene, float step) override;
};

}  // namespace engine
