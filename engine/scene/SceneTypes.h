#pragma once
// Registers the scene layer's own component types ("Spawner").
namespace engine {
class TypeRegistry;
void RegisterSceneTypes(TypeRegistry& registry);
}  // namespace engine
