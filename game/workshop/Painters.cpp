/*
 * Finds the painter through the main camera on each call and keeps no pointer, so a caller gets
 * the painter of whichever camera is main at that moment.
 */
#include "game/workshop/Painters.h"

#include <stdexcept>

#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "game/workshop/newTouchPainter.h"

namespace game {

newTouchPainter& MainPainter(const engine::Scene& scene) {
    engine::Camera* cam = engine::Camera::Main(scene);
    newTouchPainter* painter = cam ? cam->GetComponent<newTouchPainter>() : nullptr;
    if (!painter) throw std::runtime_error("the main camera carries no newTouchPainter");
    return *painter;
}

}  // namespace game
