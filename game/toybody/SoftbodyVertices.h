#pragma once
// The vertex states of one soft body, kept in blocks of eight vertices, axis by axis within a block, so
// that the step of a whole mesh runs several vertices per instruction (the fields of one block cannot
// overlap, so the compiler needs no checks). Vertex i is the spring of rest vertex i; At(i) reads it as
// a SoftbodyVertex. Lanes past the last vertex are idle: they start at zero and are never read.
#include <cstddef>
#include <vector>

#include "engine/core/Math.h"
#include "game/toybody/SoftbodyVertex.h"

class SoftbodyVertices {
public:
    static constexpr std::size_t kLanes = 8;

    // One spring per rest vertex (local space, kept), at rest where `toWorld` puts it.
    void Reset(const std::vector<engine::Vec3>& rest, const engine::Mat4& toWorld);
    std::size_t Size() const { return count_; }
    SoftbodyVertex At(std::size_t i) const;

    // One physics step of every vertex: each pulls toward its rest vertex in world space (`toWorld`), and
    // `shown` (resized to Size()) gets its position back in local space (`toLocal`), blended from the rest
    // value by `blend` (0..1). The very arithmetic of SoftbodyVertex::Shake and of the transforms'
    // TransformPoint and InverseTransformPoint, vertex by vertex. Allocates only when `shown` grows.
    void Step(const engine::Mat4& toWorld, const engine::Mat4& toLocal, const SpringStep& springs,
              float blend, std::vector<engine::Vec3>& shown);

private:
    struct Block {
        float rest[3][kLanes];      // local, per axis
        float position[3][kLanes];  // world
        float velocity[3][kLanes];  // world units per step
        float force[3][kLanes];     // of the last step
        float shown[3][kLanes];     // local, of the last step
    };
    template <bool kExact>
    void StepAll(const engine::Mat4& toWorld, const engine::Mat4& toLocal, const SpringStep& springs,
                 float blend);

    std::vector<Block> blocks_;
    std::size_t count_ = 0;
};
