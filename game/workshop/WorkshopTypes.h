#pragma once
namespace engine {
class TypeRegistry;
}
namespace game {
// The painting workshop's components: painter, texture operations, palettes and colour cells, buttons.
void RegisterWorkshopTypes(engine::TypeRegistry& registry);
}  // namespace game
