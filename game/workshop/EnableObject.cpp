/*
 * Start reads the integer that SetInt stores under the object's name, so objects with the same
 * name share one entry.
 */
#include "game/workshop/EnableObject.h"

#include "engine/platform/Storage.h"
#include "engine/scene/TypeRegistry.h"

void EnableObject::Start() {
    // A missing entry reads as 0 and so fires nothing.
    if (services().Get<engine::Storage>().prefs.GetInt(gameObject().Name(), 0) == -1) events.Invoke();
}

void EnableObject::SetInt(int i) { services().Get<engine::Storage>().prefs.SetInt(gameObject().Name(), i); }

void EnableObject::Describe(engine::TypeBuilder<EnableObject>& t) {
    t.Field("events", &EnableObject::events).Operation("SetInt", &EnableObject::SetInt);
}
