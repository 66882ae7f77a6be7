#pragma once
// Keeps the camera clear of obstacles: every frame it casts a line from its parent (the orbit pivot) to
// where the camera would be at full distance, against the layer "Obstacle", and eases the camera along
// its dolly direction to just short of the first hit (never closer than minDistance), or back out to
// maxDistance when the way is clear. Distances are world units; smooth is the approach rate per second.
// Without a parent it does nothing.
#include "engine/core/Math.h"
#include "engine/physics/LayerMask.h"
#include "engine/scene/Component.h"

namespace engine {
template <class T>
class TypeBuilder;
}

class CamCollision : public engine::Component {
public:
    float maxDistance = 0.0f;  // replaced on start by the world distance from the parent
    float minDistance = 0.1f;
    float smooth = 10.0f;
    float distance = 0.0f;  // current target distance

    void Awake() override;
    void Start() override;
    void Update() override;
    static void Describe(engine::TypeBuilder<CamCollision>& t);

private:
    engine::Vec3 dollyDir{0, 0, 0};  // unit direction of the local position, taken on creation
    engine::LayerMask obstacles_;
};
