#include "engine/platform/DesktopNotifications.h"

#include <libnotify/notify.h>

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/scene/HostSettings.h"

namespace engine {

namespace {

class Libnotify final : public DesktopNotifier {
public:
    Libnotify(std::filesystem::path icons, Log& log) : icons_(std::move(icons)), log_(log) {}
    ~Libnotify() override {
        if (notify_is_initted()) notify_uninit();
    }

    bool Show(const LocalNotification& n) override {
        if (!notify_is_initted() && !notify_init("Swirlkit")) return false;
        const std::string icon = (icons_ / (n.largeIcon + ".png")).string();
        NotifyNotification* shown = notify_notification_new(n.title.c_str(), n.text.c_str(), icon.c_str());
        notify_notification_set_urgency(shown, NOTIFY_URGENCY_NORMAL);
        GError* error = nullptr;
        const bool ok = notify_notification_show(shown, &error);
        if (error) {
            log_.Warning(std::string("the desktop's notifications refused a reminder: ") + error->message);
            g_error_free(error);
        }
        g_object_unref(G_OBJECT(shown));
        return ok;
    }

private:
    std::filesystem::path icons_;
    Log& log_;
};

}  // namespace

std::unique_ptr<DesktopNotifier> MakeDesktopNotifier(const HostSettings& settings,
                                                     std::filesystem::path iconFolder, Log& log) {
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (settings.headless || !bus || !*bus) return nullptr;
    return std::make_unique<Libnotify>(std::move(iconFolder), log);
}

}  // namespace engine
