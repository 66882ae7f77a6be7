#pragma once
// The ball-drop game's tuning, on the object named "LevelManager" (values come with the scene data), and
// the colour theme chosen for this load of the scene (set by DropTower::ColorChanger). Other ball-drop
// components find it with GameSettings::Of(scene), which throws when the scene has none.
#include "engine/scene/Component.h"
#include "game/balldrop/ColorPreset.h"

namespace engine {
class Scene;
template <class T>
class TypeBuilder;
}  // namespace engine

class GameSettings : public engine::Component {
public:
    int fps = 60;                 // target frame rate of a level
    float rotationSpeed = 1.85f;  // ring turn, degrees per physics step (applied negated)
    float brokeForce = 80.0f;     // impulse scale of a broken ring's pieces
    float brokeTimer = 2.0f;      // seconds from a ring breaking to its removal
    // World units along the main camera's view: a flying piece nearer than this shrinks, and is gone at half
    // of it, so no piece ever fills the view.
    float pieceNearZone = 3.0f;
    ColorSettings::ColorPreset colors;

    static GameSettings& Of(const engine::Scene& scene);
    static void Describe(engine::TypeBuilder<GameSettings>& t);
};
