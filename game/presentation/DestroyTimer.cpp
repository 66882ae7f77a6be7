/*
 * Starts a routine in Start that waits out the timer and then destroys the whole object, not just
 * this component.
 */
#include "game/presentation/DestroyTimer.h"

#include "engine/scene/Scene.h"
#include "engine/scene/TypeRegistry.h"

void DestroyTimer::Start() {
    StartRoutine(destroy());
}

engine::Routine DestroyTimer::destroy() {
    co_await engine::WaitSeconds{timer};
    scene().Destroy(gameObject());
}

void DestroyTimer::Describe(engine::TypeBuilder<DestroyTimer>& t) {
    t.Field("timer", &DestroyTimer::timer);
}
