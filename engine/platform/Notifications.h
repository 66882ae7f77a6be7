#pragma once
// The local notification service: channels, and notifications handed over to fire at a local time.
// On the desktop there is no system scheduler the game may rely on, so this service keeps what it is
// given: the channels registered and the reminders scheduled this run (the run's report lists them),
// and writes an information line for each, "reminder at <time>: <title> - <text>". Registering a
// channel identifier again replaces the earlier one.
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/scene/Services.h"

namespace engine {

struct NotificationChannel {
    std::string id, name, description;
    int importance = 3;  // none 0, low 2, default 3, high 4
};

struct LocalNotification {
    std::string title, text;
    std::string smallIcon, largeIcon;  // names of the app's icon resources
    DateTime fireTime;                 // local clock time
    std::string channel;
};

class Notifications final : public Service {
public:
    explicit Notifications(Log& log) : log_(log) {}

    void RegisterChannel(const NotificationChannel& channel);
    void Send(const LocalNotification& notification);

    const std::vector<NotificationChannel>& Channels() const { return channels_; }
    const std::vector<LocalNotification>& Scheduled() const { return scheduled_; }

private:
    Log& log_;
    std::vector<NotificationChannel> channels_;
    std::vector<LocalNotification> scheduled_;
};

}  // namespace engine
