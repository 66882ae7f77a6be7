#pragma once
// Where the view controls find the camera rig: the main camera and the orbit controller beside it.
class CamController;
namespace engine {
class Camera;
class Scene;
}  // namespace engine

namespace game {

// The main camera; throws std::runtime_error when the scene has none.
engine::Camera& MainCamera(const engine::Scene& scene);
// The CamController on the main camera's object; throws std::runtime_error when there is none.
CamController& MainCamController(const engine::Scene& scene);

}  // namespace game
