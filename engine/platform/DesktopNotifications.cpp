#include "engine/platform/DesktopNotifications.h"

#ifndef __EMSCRIPTEN__
#include <libnotify/notify.h>
#endif

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SharedLibrary.h"
#include "engine/scene/HostSettings.h"

namespace engine {

// A page has no desktop session to notify (and no shared libraries): its reminders show in the game.
#ifndef __EMSCRIPTEN__
namespace {

// libnotify's functions, opened with the first reminder shown: most runs show none, and linking the
// library (GLib and GIO under it) costs every start-up several milliseconds.
struct LibnotifyCalls {
    // Must stay the first member: the pointers below are initialised from it in declaration order,
    // and it is destroyed after them.
    SharedLibrary library{"libnotify.so.4"};
    // decltype takes the exact signature from the header without creating a link-time reference to
    // the function.
    decltype(notify_is_initted)* isInitted = library.Get<decltype(notify_is_initted)>("notify_is_initted");
    decltype(notify_init)* init = library.Get<decltype(notify_init)>("notify_init");
    decltype(notify_uninit)* uninit = library.Get<decltype(notify_uninit)>("notify_uninit");
    decltype(notify_notification_new)* create =
        library.Get<decltype(notify_notification_new)>("notify_notification_new");
    decltype(notify_notification_set_urgency)* setUrgency =
        library.Get<decltype(notify_notification_set_urgency)>("notify_notification_set_urgency");
    decltype(notify_notification_show)* show =
        library.Get<decltype(notify_notification_show)>("notify_notification_show");
    decltype(g_error_free)* freeError = library.Get<decltype(g_error_free)>("g_error_free");
    decltype(g_object_unref)* unref = library.Get<decltype(g_object_unref)>("g_object_unref");
};

class Libnotify final : public DesktopNotifier {
public:
    Libnotify(std::filesystem::path icons, Log& log) : icons_(std::move(icons)), log_(log) {}
    ~Libnotify() override {
        // calls_ is null when no reminder ever reached the library. The destructor body runs
        // before the members are destroyed, so uninit is still loaded when called.
        if (calls_ && calls_->isInitted()) calls_->uninit();
    }

    bool Show(const LocalNotification& n) override {
        const LibnotifyCalls* calls = Calls();
        // The name is registered once, as isInitted is true from then on. A failed init is not
        // remembered, so the next reminder tries again.
        if (!calls || (!calls->isInitted() && !calls->init("Swirlkit"))) return false;
        const std::string icon = (icons_ / (n.largeIcon + ".png")).string();
        NotifyNotification* shown = calls->create(n.title.c_str(), n.text.c_str(), icon.c_str());
        calls->setUrgency(shown, NOTIFY_URGENCY_NORMAL);
        // GLib requires a null GError before the call; show fills it in on failure and the caller
        // must then free it.
        GError* error = nullptr;
        const bool ok = calls->show(shown, &error);
        if (error) {
            log_.Warning(std::string("the desktop's notifications refused a reminder: ") + error->message);
            calls->freeError(error);
        }
        // create handed over a reference that this method owns; it is released whether or not the
        // desktop accepted the notification.
        calls->unref(shown);
        return ok;
    }

private:
    // Null, with one warning, where the library is not installed.
    const LibnotifyCalls* Calls() {
        // Either outcome is final: after a failed load this returns null without trying again,
        // which also keeps the warning to one.
        if (calls_ || failed_) return calls_.get();
        try {
            // A missing library or symbol throws out of the member initialisers, so calls_ is left
            // null.
            calls_ = std::make_unique<LibnotifyCalls>();
        } catch (const SharedLibraryError& e) {
            failed_ = true;
            log_.Warning(std::string(e.what()) + "; reminders show in the game instead");
        }
        return calls_.get();
    }

    std::filesystem::path icons_;
    Log& log_;
    std::unique_ptr<LibnotifyCalls> calls_;
    bool failed_ = false;
};

}  // namespace
#endif

std::unique_ptr<DesktopNotifier> MakeDesktopNotifier(const HostSettings& settings,
                                                     std::filesystem::path iconFolder, Log& log) {
#ifdef __EMSCRIPTEN__
    (void)settings, (void)iconFolder, (void)log;
    return nullptr;
#else
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (settings.headless || !bus || !*bus) return nullptr;
    return std::make_unique<Libnotify>(std::move(iconFolder), log);
#endif
}

}  // namespace engine
