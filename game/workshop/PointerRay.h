#pragma once
// A ray from a camera through the pointer, of unlimited length, against the default layers.
namespace engine {
class Camera;
struct RaycastHit;
}  // namespace engine

namespace game {
bool CastPointer(engine::Camera& camera, engine::RaycastHit& hit);
}
