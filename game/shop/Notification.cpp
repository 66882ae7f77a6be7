/*
 * Destroys the whole object that carries the component, not just the component itself.
 */
#include "game/shop/Notification.h"

#include "engine/scene/Scene.h"
#include "engine/scene/TypeRegistry.h"

void Notification::TurnOff() {
    scene().Destroy(gameObject());
}

void Notification::Describe(engine::TypeBuilder<Notification>& t) {
    t.Operation("TurnOff", &Notification::TurnOff);
}
