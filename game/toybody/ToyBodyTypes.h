/*
 * Declares the toy body registration, needing only a forward-declared registry.
 */
#pragma once
namespace engine {
class TypeRegistry;
}

namespace game {
void RegisterToyBodyTypes(engine::TypeRegistry& registry);
}
