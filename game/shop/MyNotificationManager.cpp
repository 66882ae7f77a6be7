#include "game/shop/MyNotificationManager.h"

#include "engine/platform/Notifications.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/scene/Services.h"
#include "engine/scene/TypeRegistry.h"
#include "game/camera/ScreenControls.h"

namespace {
// Shared by the registration and the reminders; the two must agree.
constexpr const char* kChannel = "channel_id";
constexpr int kImportanceHigh = 4;
}  // namespace

void MyNotificationManager::Start() {
    auto& notifications = services().Get<engine::Notifications>();
    notifications.RegisterChannel({kChannel, "Default Channel", "Generic notifications", kImportanceHigh});
    notifications.SetKeepClear([&s = scene()] { return game::ScreenControls(s); });
}

void MyNotificationManager::OnDestroy() {
    if (auto* notifications = services().Find<engine::Notifications>()) notifications->SetKeepClear({});
}

void MyNotificationManager::SetNotificationShedule(int hours) {
    engine::LocalNotification n;
    const std::string language = engine::SystemLanguage(services().settings);
    if (language == "ru") {
        n.title = "Свирлкит";
        n.text = "Бесплатный подарок уже доступен!";
    } else if (language == "en") {
        n.title = "Swirlkit";
        n.text = "Your free toy is here!";
    }
    n.smallIcon = "icon_1";
    n.largeIcon = "icon_0";
    // Counted from the moment of the call: 4 hours from 21:30 is 01:30 the next day.
    n.fireTime = services().clock.Now().AddHours(hours);
    n.channel = kChannel;
    services().Get<engine::Notifications>().Send(n);
}

void MyNotificationManager::Describe(engine::TypeBuilder<MyNotificationManager>& t) {
    t.Operation("SetNotificationShedule", &MyNotificationManager::SetNotificationShedule);
}
