#pragma once
namespace engine {
class TypeRegistry;
}
namespace game {
// "Settings", "FileManager".
void RegisterStateTypes(engine::TypeRegistry& registry);
}  // namespace game
