#pragma once
// Draws the notification service's in-game notice, when one shows: a banner across the top of the screen,
// over the user interface, with the reminder's title and text.
namespace engine {
class Host;
// Adds the notice's overlay pass; InstallUi calls it.
void InstallNotice(Host& host);
}  // namespace engine
