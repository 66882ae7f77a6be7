#pragma once
// Makes a mesh wobble like jelly: each vertex of the object's own copy of its mesh is a damped spring
// (SoftbodyVertex) that follows where the rigid mesh would put it, so when the object moves or turns the
// surface lags and swings back. `intensity` blends the shown shape from the rest shape (0) to the full
// simulation (1). The shared mesh is never changed. A mass of 0 or less is refused at start, naming the
// object, and the mesh stays rigid.
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "game/toybody/SoftbodyVertices.h"

namespace engine {
class Mesh;
template <class T>
class TypeBuilder;
}  // namespace engine

class SoftBody : public engine::Component {
public:
    float intensity = 1.0f;
    float mass = 1.0f;
    float stiffness = 1.0f;
    float damping = 0.75f;  // kept of the velocity each step

    void Start() override;
    void FixedUpdate() override;
    // A copy of every vertex's state, in mesh order (for tests and tools; the step keeps them by axis).
    std::vector<SoftbodyVertex> Vertices() const;

    static void Describe(engine::TypeBuilder<SoftBody>& t);

private:
    std::shared_ptr<const engine::Mesh> _originalMesh;
    std::shared_ptr<engine::Mesh> _meshClone;
    SoftbodyVertices softbodyVertices;
    std::vector<engine::Vec3> meshVertices;  // the clone's previous vertices between steps (swapped)
};
