#include "engine/platform/InstallDevice.h"

#include <memory>

#include "engine/platform/Notifications.h"
#include "engine/platform/Reviews.h"
#include "engine/platform/WebBrowser.h"
#include "engine/scene/Host.h"

namespace engine {

void InstallDevice(Host& host) {
    Services& s = host.services();
    s.Add(std::make_unique<Notifications>(s.log));
    s.Add(std::make_unique<Reviews>());
    s.Add(std::make_unique<WebBrowser>(s.log, s.settings.headless));
}

}  // namespace engine
