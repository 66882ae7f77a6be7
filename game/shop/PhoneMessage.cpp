/*
 * Makes two independent checks in Awake: the picture goes even if the message itself is then
 * hidden.
 */
#include "game/shop/PhoneMessage.h"

#include "engine/platform/Storage.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Services.h"
#include "engine/scene/TypeRegistry.h"

void PhoneMessage::Awake() {
    if (services().Get<engine::Storage>().prefs.GetInt("Tutorial0", 0) == 0 && phone) scene().Destroy(*phone);
    // Only switched off, whereas the picture above is destroyed.
    if (services().settings.networkReachable) gameObject().SetActive(false);
}

void PhoneMessage::Describe(engine::TypeBuilder<PhoneMessage>& t) {
    t.Field("phone", &PhoneMessage::phone);
}
