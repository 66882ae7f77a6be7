/*
 * Simulates a one-shot burst. Play(), called directly or by OnEnable(), replaces the particle
 * list; Update() then moves and ages the particles until the list is empty. Positions are in world
 * space, so moving the object later does not drag live particles along.
 */
#include "engine/render/ParticleBurst.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/scene/Scene.h"
#include "engine/scene/Services.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

static constexpr int kMaxParticles = 1000;

Vec3 ParticleBurst::RandomDirection() {
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const float cosMax = std::cos(Clamp(spread, 0.0f, 180.0f) * kDegToRad);
    // Drawing z evenly between cosMax and 1 spreads directions evenly over the cone's cap instead
    // of crowding its axis. With spread 45, cosMax is about 0.707, and a draw of 0.5 gives z 0.854
    // and r 0.521.
    const float z = 1.0f - unit(rng_) * (1.0f - cosMax);
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    const float phi = unit(rng_) * 6.2831853f;
    return transform().Rotation() * Vec3(r * std::cos(phi), r * std::sin(phi), z);
}

void ParticleBurst::Play() {
    played_ = true;
    // Before the start step this is -1, so the first Update() is not held back.
    stillFrame_ = Started() ? services().clock.FrameCount() : -1;
    const Vec3 origin = transform().Position();
    // Bursts played in one frame at different places normally get different seeds; the same frame
    // and place repeat the same seed.
    rng_.seed(static_cast<std::uint32_t>(services().clock.FrameCount()) * 2654435761u ^
              std::bit_cast<std::uint32_t>(origin.x) ^ (std::bit_cast<std::uint32_t>(origin.y) << 7) ^
              std::bit_cast<std::uint32_t>(origin.z) >> 3);
    std::uniform_real_distribution<float> pace(0.5f, 1.0f);
    particles_.clear();
    const int n = std::clamp(count, 0, kMaxParticles);
    for (int i = 0; i < n; ++i) particles_.push_back({origin, RandomDirection() * speed * pace(rng_), 0.0f});
}

float ParticleBurst::SizeAt(float age) const {
    return lifetime > 0.0f ? size * Clamp01(1.0f - age / lifetime) : 0.0f;
}

void ParticleBurst::OnEnable() {
    // played_ is never cleared, so enabling the component again does not replay the burst.
    if (playOnAwake && !played_) Play();
}

void ParticleBurst::Update() {
    if (!played_ || stillFrame_ == services().clock.FrameCount()) return;
    const float dt = services().clock.DeltaTime();
    for (Particle& p : particles_) {
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
        p.age += dt;
    }
    std::erase_if(particles_, [this](const Particle& p) { return p.age >= lifetime; });
    // A burst with count 0 ends here as well, on its first Update() that is not held back.
    if (particles_.empty() && destroyWhenDone) scene().Destroy(gameObject());
}

void ParticleBurst::Describe(TypeBuilder<ParticleBurst>& t) {
    t.Field("startColor", &ParticleBurst::startColor)
        .Field("count", &ParticleBurst::count)
        .Field("lifetime", &ParticleBurst::lifetime)
        .Field("speed", &ParticleBurst::speed)
        .Field("size", &ParticleBurst::size)
        .Field("spread", &ParticleBurst::spread)
        .Field("gravity", &ParticleBurst::gravity)
        .Field("playOnAwake", &ParticleBurst::playOnAwake)
        .Field("destroyWhenDone", &ParticleBurst::destroyWhenDone)
        .Operation("Play", &ParticleBurst::Play);
}

}  // namespace engine
