#pragma once
// The ball. It moves itself once a physics step by its own velocity (distances per step, in its own frame)
// and looks `rayLength` below itself for what it stands on (layer 8 only), seeing a surface only from the
// side it faces, never from inside. Falling, gravity takes `gravityMultiply` off the vertical velocity each
// step, down to `maxFallSpeed` (0: no limit), and a ring below bounces it (velocity `bouncy`), splashing it
// with paint, with the bounce sound (DropSounds); pushing (Push toggles it), it moves at `downSpeed`, breaks
// every ring it meets and loses on a ring's black spot (of the ring's unpainted texture). The win platform
// (tag "Win") wins while the level is playable, and always bounces. Win and loss go to "LevelManager"'s
// LevelCondition and stop the camera following; a win turns the view upright, a lost ball is removed.
//
// Contact rules:
// - The ball is a sphere of `radius`. It looks for support under its whole footprint (its centre and points
//   round it), so at a gap's edge it lands on, or breaks, the solid part that any of its body is over, and
//   falls only through a gap that all of it is over. Whether a spot is black is decided under the centre
//   alone: a ball whose centre is over the gap breaks the ring's edge, black or not.
// - It looks `rayLength` below its centre, or just past its sphere's bottom when that is lower; no step
//   carries its sphere into a surface below (the step stops just short of it, and the next one lands).
// - It bounces, breaks and wins only while not rising: after a bounce it rises and comes down before it
//   can bounce again. A press or release sets it moving down at `downSpeed`, so it may meet a ring at once.
// - Once the level is won (Playable false) its bounces are silent and leave no splash and no paint.
// - The first hold of the level (from the Push that first starts pushing until the Push that ends it) is
//   forgiven for its first `forgivenHold` seconds (counted in physics steps): a black spot met then bounces
//   the ball as if it were not pushing, and the hold goes on; the ball falls under gravity until it is back
//   at `downSpeed`. Once that hold ends the grace is spent.
//
// The ball steps after the rings have turned. A ring that turned into its sphere sets it out by the nearer
// of the ring's faces first: onto its top (where the ball then meets the ring) or just below it.
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class Texture;
struct RaycastHit;
template <class T>
class TypeBuilder;
}  // namespace engine

class PlayerMovement : public engine::Component {
public:
    float downSpeed = 0.2f;         // per physics step; negative moves down
    float gravityMultiply = 0.05f;  // per physics step
    float bouncy = 1.0f;            // vertical velocity after a bounce
    std::vector<std::shared_ptr<engine::Texture>> splash;
    float rayLength = 0.02f;    // world units below the centre
    float maxFallSpeed = 0.0f;  // per physics step; 0: no limit
    float radius = 0.06f;       // world units: the ball's sphere (the shipped ball's); 0: its centre alone
    float forgivenHold = 0.0f;  // seconds of the first hold in which black spots bounce; 0: none

    void Push();
    void FixedUpdate() override;
    bool Pushing() const { return pushing; }
    bool Playable() const { return playable; }
    const engine::Vec3& Velocity() const { return _velocity; }

    static void Describe(engine::TypeBuilder<PlayerMovement>& t);

private:
    enum class FirstHold { Ahead, Holding, Spent };

    void Bounce() { _velocity = {0, bouncy, 0}; }
    float Reach() const;
    void Fall();
    void Move();
    void StepOutOfRing();
    void Meet();
    void OnPlatform();
    void HitRing(engine::GameObject& ring, const engine::RaycastHit& at, bool underCentre);
    bool BlackAt(const engine::GameObject& ring, const engine::Vec2& uv) const;
    bool Forgiven() const;
    void Land(engine::GameObject& ring, const engine::RaycastHit& at);
    void Win();
    void Lose();
    void StopCamera();

    bool pushing = false;
    bool playable = true;
    engine::Vec3 _velocity{0, 0, 0};
    FirstHold firstHold_ = FirstHold::Ahead;
    int heldSteps_ = 0;        // physics steps of the first hold so far
    bool rebounding_ = false;  // bounced off a forgiven black spot, falling back to the push speed
};
