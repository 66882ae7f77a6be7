/*
 * Wraps two lookups that can come back null into functions that return references. The controller
 * lookup goes through the camera lookup, so a scene without a main camera fails with the camera's
 * message first.
 */
#include "game/camera/CameraRig.h"

#include <stdexcept>

#include "engine/render/Camera.h"
#include "game/camera/CamController.h"

namespace game {

engine::Camera& MainCamera(const engine::Scene& scene) {
    engine::Camera* cam = engine::Camera::Main(scene);
    if (!cam) throw std::runtime_error("the scene needs a camera tagged \"MainCamera\"");
    return *cam;
}

CamController& MainCamController(const engine::Scene& scene) {
    auto* controller = MainCamera(scene).GetComponent<CamController>();
    if (!controller) throw std::runtime_error("the main camera carries no CamController");
    return *controller;
}

}  // namespace game
