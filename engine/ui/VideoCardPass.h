#pragma once
// Draws the advertising service's video card, when one shows, over everything else on the screen (after
// the user interface): its background, the turning toy, its line in the player's language, the progress
// bar, the countdown to the close control and then the control itself, and the test-mode mark.
// A picture strip that does not load is one error line naming it; the card then shows without it.
namespace engine {
class Host;
// Adds the card's overlay pass; InstallUi calls it.
void InstallVideoCard(Host& host);
}  // namespace engine
