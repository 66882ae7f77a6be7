#pragma once
// The camera spin: the main camera turns half a revolution about its viewing axis, so the tower shows
// upside down, and the next spin turns it back. Push starts two spin routines side by side, each adding
// 4 degrees a frame about the camera's z axis until the camera is within 5 degrees of its target
// (20, 0, 180) or, when already turned, (20, 0, 0); the first to get there snaps the camera onto the
// target, flips CameraController's `unfolded` and ends the effect. The main camera is expected to rest
// at (20, 0, 0); without a main camera and its CameraController the spin ends at once.
//
// Upright(scene) is for the end of a level: every spin under way stops where it stands and ends, and a
// camera that is not at rest spins on (the same way, 8 degrees a frame) to (20, 0, 0), after which
// `unfolded` is false.
#include "game/balldrop/Effect.h"

namespace engine {
class Scene;
template <class T>
class TypeBuilder;
}  // namespace engine

class RotateCameraEffect : public Effect {
public:
    void Push() override;
    static void Upright(engine::Scene& scene);
    static void Describe(engine::TypeBuilder<RotateCameraEffect>& t);

protected:
    void Interact() override;
    engine::Routine EffectEnum() override;

private:
    bool upright_ = false;  // turns the camera to its rest, whatever `unfolded` says
};
