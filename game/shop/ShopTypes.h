/*
 * Lets callers register the shop's components without including their headers.
 */
#pragma once
namespace engine {
class TypeRegistry;
}

namespace game {
void RegisterShopTypes(engine::TypeRegistry& registry);
}
