#include "engine/platform/InstallDevice.h"

#include <memory>

#include "engine/platform/DesktopNotifications.h"
#include "engine/platform/NotificationSystem.h"
#include "engine/platform/Notifications.h"
#include "engine/platform/Reviews.h"
#include "engine/platform/Storage.h"
#include "engine/platform/WebBrowser.h"
#include "engine/scene/Host.h"

namespace engine {

void InstallDevice(Host& host) {
    Services& s = host.services();
    // Reminders are kept in the profile when the host has one.
    auto* storage = s.Find<Storage>();
    s.Add(std::make_unique<Notifications>(
        s.log, storage ? &storage->data : nullptr, storage ? &storage->writer : nullptr,
        MakeDesktopNotifier(s.settings, s.assets.Root() / "assets/icons", s.log)));
    host.AddSystem(std::make_unique<NotificationSystem>());
    s.Add(std::make_unique<Reviews>());
    s.Add(std::make_unique<WebBrowser>(s.log, s.settings.headless));
}

}  // namespace engine
