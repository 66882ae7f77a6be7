#pragma once
// A headless host with physics and the ball-drop tower: 100 rings of about 2,000 triangles each, one
// shared mesh, 0.75 apart and each turned 10 degrees further, on layer 8.
#include <memory>
#include <vector>

#include "engine/scene/Host.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {
class GameObject;
class Mesh;
class PhysicsWorld;
class Scene;
}  // namespace engine

namespace bench {

// A ring (a torus with a gap) of 2,000 triangles: radius 2 about the y axis, tube radius 0.25.
std::shared_ptr<engine::Mesh> RingMesh();

class Tower {
public:
    static constexpr int kRings = 100;
    static constexpr float kStepLength = 0.75f;
    static constexpr float kTurn = -1.85f;  // degrees per physics step

    Tower();
    ~Tower();
    engine::Scene& scene();
    engine::PhysicsWorld& world();
    // Every ring turns by kTurn about its own up axis, as the rings do each physics step.
    void Turn();
    float Height() const { return kRings * kStepLength; }
    // A broken ring: its collider off, it no longer turns.
    void Break(int ring);

private:
    engine::TypeRegistry types_;
    std::unique_ptr<engine::Host> host_;
    std::vector<engine::GameObject*> rings_;
};

}  // namespace bench
