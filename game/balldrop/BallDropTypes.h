/*
 * Declares the ball-drop game's registration call, with the registry only forward-declared to keep
 * includes light.
 */
#pragma once
namespace engine {
class TypeRegistry;
}

namespace game {
void RegisterBallDropTypes(engine::TypeRegistry& registry);
}
