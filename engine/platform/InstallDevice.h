#pragma once
// The device's engagement services as host services: local notifications, the store's review flow and
// the web browser (see their headers for what each does on the desktop and in headless runs). Install
// storage first, so that reminders are kept in the profile.
namespace engine {
class Host;
void InstallDevice(Host& host);
}  // namespace engine
