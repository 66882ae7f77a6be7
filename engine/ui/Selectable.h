#pragma once
// Base of the elements the player operates (button, slider, drop-down list). Pressing one makes it the
// event system's selected element. A selectable that is not interactable ignores the pointer (its
// events still reach the other components on its object).
#include "engine/scene/Component.h"

namespace engine {

template <class T>
class TypeBuilder;

class Selectable : public Component {
public:
    bool interactable = true;
    bool IsInteractable() const { return interactable && IsActiveAndEnabled(); }
    static void Describe(TypeBuilder<Selectable>& t);
};

}  // namespace engine
