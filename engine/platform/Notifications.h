#pragma once
// The local notification service: channels, and reminders handed over to fire at a local time.
//
// The desktop has no scheduler the game may rely on, so the service keeps what it is given in the
// profile (the file "reminders.json"), where a reminder outlives the run. Whenever the game runs at or
// after a kept reminder's fire time (AfterStarts of every frame, NotificationSystem), the reminder is
// delivered once and forgotten: through the desktop's notification service (libnotify) when there is one
// (a window run with a session bus), otherwise as an in-game notice, a banner across the screen that a
// tap (kept from the game) or eight seconds dismiss. The banner sits at the top unless the game's
// controls are there (SetKeepClear, LayOutNotice). A reminder with neither title nor text is
// delivered without showing anything. Registering a channel identifier again replaces the earlier one.
//
// A damaged kept file (not JSON, another shape, a date that is not one, or a folder, FIFO or link in its
// place) is a warning naming it and counts as empty; it is renamed to "reminders.json.damaged" (".1",
// ".2", ... when taken) so that the next start finds no damage to warn about. A file that cannot be read
// (an I/O error, no permission), or a damaged one that cannot be moved, stays where it is: the run keeps
// no reminder in the profile (a warning at each Send) rather than write over what it could not read.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/platform/NoticeLayout.h"
#include "engine/scene/Services.h"

namespace engine {

class DataFolder;
class SaveWriter;
class Input;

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

// Shows a notification on the desktop at once; false when it could not.
class DesktopNotifier {
public:
    virtual ~DesktopNotifier() = default;
    virtual bool Show(const LocalNotification& notification) = 0;
};

struct DeliveredReminder {
    LocalNotification notification;
    DateTime at;      // local clock time of the delivery
    std::string how;  // "desktop", "notice", or "empty" (nothing to show)
};

class Notifications final : public Service {
public:
    // `folder` (may be null: nothing is kept) and `writer`, which keeps the reminders in it in their turn
    // after the saves queued before them, must outlive the service; `desktop` may be null.
    Notifications(Log& log, DataFolder* folder, SaveWriter* writer, std::unique_ptr<DesktopNotifier> desktop);
    ~Notifications() override;

    void RegisterChannel(const NotificationChannel& channel);
    // Schedules a reminder and keeps it in the profile at once.
    void Send(const LocalNotification& notification);

    const std::vector<NotificationChannel>& Channels() const { return channels_; }
    const std::vector<LocalNotification>& Scheduled() const { return scheduled_; }  // this run
    const std::vector<LocalNotification>& Pending() const { return pending_; }      // kept, not yet due
    const std::vector<DeliveredReminder>& Delivered() const { return delivered_; }  // this run

    // The in-game notice showing, or null.
    const LocalNotification* Notice() const { return notices_.empty() ? nullptr : &notices_.front(); }

    // The frame loop's part: delivers what is due at `now` and times the notice; a press on the notice's
    // banner (screen `width` x `height`) dismisses it and is withheld from the game.
    void Step(const DateTime& now, float seconds, Input& input, int width, int height);

    // What the banner must keep clear of: screen boxes (pixels, lower-left origin) asked for in every
    // frame a notice shows; an empty function (the default) keeps clear of nothing. Whoever sets it
    // clears it before what it reads goes away.
    using KeepClear = std::function<std::vector<CardBox>()>;
    void SetKeepClear(KeepClear keepClear) { keepClear_ = std::move(keepClear); }
    // Where the banner of the showing notice is, as of this frame's Step.
    const NoticeLayout& NoticePlace() const { return place_; }

    static constexpr const char* kFile = "reminders.json";
    static constexpr const char* kDamagedSuffix = ".damaged";
    static constexpr float kNoticeSeconds = 8.0f;

private:
    void Load();
    void SetAside(const std::string& problem);
    void Keep();

    Log& log_;
    DataFolder* folder_;
    SaveWriter* writer_;
    bool held_ = false;  // the kept file could not be read or set aside: nothing is written over it
    std::unique_ptr<DesktopNotifier> desktop_;
    std::vector<NotificationChannel> channels_;
    std::vector<LocalNotification> scheduled_, pending_, notices_;
    std::vector<DeliveredReminder> delivered_;
    float noticeShown_ = 0.0f;  // seconds the first notice has been showing
    KeepClear keepClear_;
    NoticeLayout place_;
};

}  // namespace engine
