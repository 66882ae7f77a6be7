#pragma once
namespace engine {
class TypeRegistry;
}
namespace game {
// The viewing components: orbit camera, view sliders and switch, photo note and object movers.
void RegisterCameraTypes(engine::TypeRegistry& registry);
}  // namespace game
