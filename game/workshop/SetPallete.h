#pragma once
// Makes the palette on `pallete` the current one of the scene's Settings (shared by the 3D and the
// user-interface buttons), with the workshop's sound of a palette chosen. Throws std::runtime_error when the
// object carries no palette.
namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {
void SetCurrentPallete(const engine::Scene& scene, engine::GameObject* pallete);
}
