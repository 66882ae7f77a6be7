/*
 * Enters Spawner in the registry, so that scene data can name it.
 */
#include "engine/scene/SceneTypes.h"

#include "engine/scene/Spawner.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

void RegisterSceneTypes(TypeRegistry& registry) {
    registry.RegisterDescribed<Spawner>("Spawner");
}

}  // namespace engine
