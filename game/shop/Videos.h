#pragma once
// Showing a video of the advertising service from a component: the card speaks the game's language (the
// scene's Settings, when it has one), and the service reports the end to its listeners in a later frame.
#include <string>

namespace engine {
class Component;
}

namespace game {

// A video of `placement`; an empty one is the service's default placement.
void ShowVideo(const engine::Component& from, const std::string& placement = "");
// Whether the service has been initialised (false in a host without one).
bool VideosInitialized(const engine::Component& from);

}  // namespace game
