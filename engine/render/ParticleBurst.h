#pragma once
// A short burst of billboard particles: on enabling (playOnAwake) or Play(), `count` particles leave the
// object's position in a cone of half-angle `spread` degrees around its +z axis at up to `speed` units
// a second, fall with `gravity` and live `lifetime` seconds, shrinking from `size` to nothing. All take
// `startColor`. When the last particle is gone the burst is done and, with destroyWhenDone, its object
// removes itself. The motion is random but does not draw from the host's shared generator. A burst played
// again after its start step (a kept instance shown anew) begins to move with the next frame, as a newly
// made one does.
#include <cstdint>
#include <random>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

template <class T>
class TypeBuilder;

class ParticleBurst : public Component {
public:
    Color startColor = Color::White();
    int count = 12;
    float lifetime = 0.6f;  // seconds
    float speed = 1.5f;     // units per second
    float size = 0.05f;     // world units, at birth
    float spread = 45.0f;   // degrees
    float gravity = 2.0f;   // units per second squared, downward
    bool playOnAwake = true;
    bool destroyWhenDone = true;

    struct Particle {
        Vec3 position;
        Vec3 velocity;
        float age = 0.0f;
    };

    void Play();
    bool IsPlaying() const { return !particles_.empty(); }
    const std::vector<Particle>& Particles() const { return particles_; }
    // The size of a particle of that age.
    float SizeAt(float age) const;

    void OnEnable() override;
    void Update() override;
    static void Describe(TypeBuilder<ParticleBurst>& t);

private:
    Vec3 RandomDirection();
    std::vector<Particle> particles_;
    std::minstd_rand rng_;
    bool played_ = false;
    long stillFrame_ = -1;  // the frame a started burst was played again in: no motion until the next
};

}  // namespace engine
