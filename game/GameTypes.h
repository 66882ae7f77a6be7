#pragma once
// Registers every component type of the game with the host's type registry, and installs the game's
// parts of the host (report sections and services), one subsystem folder at a time.
namespace engine {
class TypeRegistry;
}

namespace game {

void RegisterGameTypes(engine::TypeRegistry& registry);

}  // namespace game
