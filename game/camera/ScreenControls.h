#pragma once
// Where the player's controls show on the screen now: what an in-game banner must keep clear of.
// The boxes (pixels, lower-left origin) of every raycast-target element of the user interface, of
// everything a camera that draws over another one draws (the controls' own camera: buttons, notes,
// cards, the coins), of every label, and, through the camera under them, of every pressable object (a
// collider with a component of the game beside it) and every sprite (icons such as the shop's coin).
// Objects the world is made of (a collider beside its mesh only, like the toy or the workbench) are not
// controls.
#include <vector>

#include "engine/platform/VideoCardLayout.h"

namespace engine {
class Scene;
}

namespace game {

std::vector<engine::CardBox> ScreenControls(const engine::Scene& scene);

}  // namespace game
