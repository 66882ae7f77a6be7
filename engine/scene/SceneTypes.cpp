#include "engine/scene/SceneTypes.h"

#include "engine/scene/Spawner.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

void RegisterSceneTypes(TypeRegistry& registry) {
    auto s = registry.Register<Spawner>("Spawner");
    Spawner::Describe(s);
}

}  // namespace engine
