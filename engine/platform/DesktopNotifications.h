#pragma once
// The desktop's notification service through libnotify (the freedesktop.org notifications of the user's
// session bus), for reminders that come due while the game runs in a window.
#include <filesystem>
#include <memory>

#include "engine/platform/Notifications.h"

namespace engine {

struct HostSettings;

// Null for a headless run (tests and automation never pop up on the desktop) and where no session bus is
// named (DBUS_SESSION_BUS_ADDRESS unset). Icons are looked up as "<iconFolder>/<name>.png".
std::unique_ptr<DesktopNotifier> MakeDesktopNotifier(const HostSettings& settings,
                                                     std::filesystem::path iconFolder, Log& log);

}  // namespace engine
