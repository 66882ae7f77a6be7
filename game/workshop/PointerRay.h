#pragma once
// The pointer as the workshop's own press handling sees it.
namespace engine {
class Camera;
class Services;
struct RaycastHit;
}  // namespace engine

namespace game {

// A ray from a camera through the pointer, of unlimited length, against the default layers that the
// camera draws.
bool CastPointer(engine::Camera& camera, engine::RaycastHit& hit);

// Whether the current press belongs to the user interface (it began on a screen-space control or while
// a drop-down list was open): painting and turning the view leave such a press alone.
bool PressOnUi(const engine::Services& services);

}  // namespace game
