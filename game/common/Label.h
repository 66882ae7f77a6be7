#pragma once
// Writes a text into the labels of an object: its world-space text label and its user-interface text,
// whichever it has.
#include <string>

namespace engine {
class GameObject;
}

namespace game {

// False when the object carries no label.
bool SetLabel(engine::GameObject& object, const std::string& text);

}  // namespace game
