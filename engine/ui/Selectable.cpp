/*
 * Registers the flag that Slider takes over through Base<Selectable>.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/TypeRegistry.h"

namespace engine {

void Selectable::Describe(TypeBuilder<Selectable>& t) {
    t.Field("interactable", &Selectable::interactable);
}

}  // namespace engine
