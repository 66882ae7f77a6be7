#pragma once
// Whether the user-interface event system has a selected element now (false in a host without one): a
// press that begins then belongs to the user interface, not to the ball-drop game.
namespace engine {
class Services;
}

namespace game {
bool UiElementSelected(const engine::Services& services);
}
