/*
 * Registers the tint and the raycast flag, which Image and Text take over through Base<Graphic>.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/TypeRegistry.h"

namespace engine {

void Graphic::Describe(TypeBuilder<Graphic>& t) {
    t.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

}  // namespace engine
