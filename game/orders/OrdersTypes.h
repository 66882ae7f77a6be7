#pragma once
namespace engine {
class TypeRegistry;
}
namespace game {
// Order notes, grading and payout, the coin and price labels.
void RegisterOrdersTypes(engine::TypeRegistry& registry);
}  // namespace game
