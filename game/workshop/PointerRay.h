#pragma once
// The pointer as the workshop's own press handling sees it.
namespace engine {
class Camera;
struct RaycastHit;
}  // namespace engine

namespace game {

// A ray from a camera through the pointer, of unlimited length, against the default layers that the
// camera draws.
bool CastPointer(engine::Camera& camera, engine::RaycastHit& hit);

// Whether the current press belongs to something drawn over what `camera` shows: a screen-space control,
// an open list, or a control or card of a camera that draws after it (PointerPresses::TakenOver).
// Painting, turning the view and the world's click effects leave such a press alone.
bool PressTakenOver(const engine::Camera& camera);

}  // namespace game
