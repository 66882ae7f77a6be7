#pragma once
// The free-box reminder, on the "Settings" object. At start it registers the notification channel
// "channel_id" ("Default Channel", "Generic notifications", importance high). SetNotificationShedule(h)
// schedules the reminder for the local time h hours from now, worded in the device's language (not the
// game's): Russian or English, and with no title or text for any other language. Earlier reminders stay.
// While it is in the scene, a reminder's in-game banner keeps clear of the scene's controls
// (game::ScreenControls).
#include "engine/scene/Component.h"

namespace engine {
template <class T>
class TypeBuilder;
}

class MyNotificationManager : public engine::Component {
public:
    void Start() override;
    void OnDestroy() override;
    void SetNotificationShedule(int hours);
    static void Describe(engine::TypeBuilder<MyNotificationManager>& t);
};
