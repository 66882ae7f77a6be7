/*
 * Steps the reminders once per frame with unscaled time, and does nothing when no such service is
 * registered.
 */
#include "engine/platform/NotificationSystem.h"

#include "engine/platform/Notifications.h"
#include "engine/scene/Services.h"

namespace engine {

void NotificationSystem::AfterStarts(Services& s, Scene&) {
    if (auto* n = s.Find<Notifications>())
        n->Step(s.clock.Now(), s.clock.UnscaledDeltaTime(), s.input, s.settings.width, s.settings.height);
}

}  // namespace engine
