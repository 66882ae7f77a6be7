/*
 * Spins the object in a routine and removes it when the time is up or on a release, whichever
 * comes first. Start must note the time before it starts the routine, whose loop measures from it.
 */
#include "game/camera/RotateAndDestroy.h"

#include "engine/scene/Scene.h"
#include "engine/scene/Services.h"
#include "engine/scene/TypeRegistry.h"

void RotateAndDestroy::Start() {
    time = static_cast<float>(services().clock.Time());
    StartRoutine(Rotate());
}

engine::Routine RotateAndDestroy::Rotate() {
    while (services().clock.Time() < time + kSpinSeconds) {
        // The step is a fixed angle, so the total depends on the frame rate: one step a frame at
        // 50 frames a second makes about 250 degrees in five seconds.
        transform().Rotate(engine::kUp, 1.0f, engine::Space::Self);
        co_await engine::WaitSeconds{waitTime};
    }
    scene().Destroy(gameObject());
}

void RotateAndDestroy::OnMouseUp() {
    scene().Destroy(gameObject());
}

void RotateAndDestroy::Describe(engine::TypeBuilder<RotateAndDestroy>&) {}
