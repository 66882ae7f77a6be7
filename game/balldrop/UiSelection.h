#pragma once
// Whether the user-interface event system has a selected element now, or the current press began on an
// element that takes presses (a panel's veil, a button); false in a host without one. Such a press belongs
// to the user interface, not to the ball-drop game. Plates that take no press (the bar, the score, the
// hint) leave their presses to the game.
namespace engine {
class Services;
}

namespace game {
bool UiElementSelected(const engine::Services& services);
}
