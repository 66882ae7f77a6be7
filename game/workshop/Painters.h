#pragma once
// Where the workshop's components find the painter and the settings hub.
class newTouchPainter;
namespace engine {
class Scene;
}

namespace game {

// The touch painter on the main camera's object; throws std::runtime_error when there is none.
newTouchPainter& MainPainter(const engine::Scene& scene);

}  // namespace game
