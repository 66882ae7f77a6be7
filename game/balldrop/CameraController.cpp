/*
 * Follows the falling ball with the camera's height alone. Start measures the gap between camera
 * and ball, and Update eases down whenever the ball's height plus that gap lies below the camera,
 * carrying yVelocity from frame to frame.
 */
#include "game/balldrop/CameraController.h"

#include "engine/scene/Services.h"
#include "engine/scene/TypeRegistry.h"

void CameraController::Start() {
    // Replaces any gap set beforehand, unless there is no player.
    if (player) difference = transform().Position().y - player->transform().Position().y;
}

void CameraController::Update() {
    if (!player) return;
    engine::Vec3 p = transform().Position();
    const float target = player->transform().Position().y + difference;
    // With a gap of 3 and the camera at 8, a ball at 6 gives a target of 9 and the camera stays; a
    // ball at 4 gives 7 and it eases down.
    if (p.y <= target) return;
    p.y = engine::SmoothDamp(p.y, target, yVelocity, smoothTime, services().clock.DeltaTime());
    transform().SetPosition(p);
}

void CameraController::Describe(engine::TypeBuilder<CameraController>& t) {
    t.Field("difference", &CameraController::difference)
        .Field("smoothTime", &CameraController::smoothTime)
        .Field("yVelocity", &CameraController::yVelocity)
        .Field("player", &CameraController::player)
        .Field("unfolded", &CameraController::unfolded);
}
