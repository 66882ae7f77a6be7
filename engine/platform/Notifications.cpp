#include "engine/platform/Notifications.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

void Notifications::RegisterChannel(const NotificationChannel& channel) {
    std::erase_if(channels_, [&](const NotificationChannel& c) { return c.id == channel.id; });
    channels_.push_back(channel);
}

void Notifications::Send(const LocalNotification& n) {
    scheduled_.push_back(n);
    log_.Info("reminder at " + n.fireTime.ToIso() + ": " + n.title + " - " + n.text);
}

}  // namespace engine
