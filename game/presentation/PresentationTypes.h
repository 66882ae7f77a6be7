#pragma once
namespace engine {
class TypeRegistry;
}
namespace game {
// Labels, sound, scene flow, screen effects and the tutorial.
void RegisterPresentationTypes(engine::TypeRegistry& registry);
}  // namespace game
