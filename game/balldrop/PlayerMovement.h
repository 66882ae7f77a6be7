#pragma once
// The ball. It moves itself once a physics step by its own velocity (distances per step, in its own frame)
// and looks `rayLength` below itself for what it stands on (layer 8 only), seeing a surface only from the
// side it faces, never from inside. Falling, gravity takes `gravityMultiply` off the vertical velocity each
// step, down to `maxFallSpeed` (0: no limit; keep it below `rayLength`, so that no step carries the ball
// past a surface its ray has not seen), and a ring below bounces it (velocity `bouncy`), splashing it with
// paint, with the bounce sound (DropSounds); pushing (Push toggles it), it moves at `downSpeed`, breaks
// every ring it meets and loses on a ring's black spot (of the ring's unpainted texture). The win platform
// (tag "Win") wins while the level is playable, and always bounces. Win and loss go to "LevelManager"'s
// LevelCondition and stop the camera following; a win turns the view upright, a lost ball is removed.
//
// The ball steps after the rings have turned. A ring that turned into it sets it out by the nearer of the
// ring's faces first: onto its top (where the ray then finds the ring) or just below it.
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class Texture;
template <class T>
class TypeBuilder;
}  // namespace engine

class PlayerMovement : public engine::Component {
public:
    float downSpeed = 0.2f;         // per physics step; negative moves down
    float gravityMultiply = 0.05f;  // per physics step
    float bouncy = 1.0f;            // vertical velocity after a bounce
    std::vector<std::shared_ptr<engine::Texture>> splash;
    float rayLength = 0.02f;
    float maxFallSpeed = 0.0f;  // per physics step; 0: no limit

    void Push();
    void FixedUpdate() override;
    bool Pushing() const { return pushing; }
    bool Playable() const { return playable; }
    const engine::Vec3& Velocity() const { return _velocity; }

    static void Describe(engine::TypeBuilder<PlayerMovement>& t);

private:
    void Bounce() { _velocity = {0, bouncy, 0}; }
    void Fall();
    void StepOutOfRing();
    void Win();
    void Lose();
    void StopCamera();
    void HitRing(engine::GameObject& ring, const engine::Vec3& point, const engine::Vec2& uv);

    bool pushing = false;
    bool playable = true;
    engine::Vec3 _velocity{0, 0, 0};
};
