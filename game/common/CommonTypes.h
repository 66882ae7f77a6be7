#pragma once
namespace engine {
class TypeRegistry;
}
namespace game {
// "Pallete", "Order".
void RegisterCommonTypes(engine::TypeRegistry& registry);
}  // namespace game
