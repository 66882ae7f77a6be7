#pragma once
// Makes the ball-drop level as hard as its number, on "LevelManager" beside GameSettings and
// LevelManager. At creation, before the tower is built, it reads the stored "Level" (0 when absent: the
// first level) and applies the step of `steps` with the greatest `fromLevel` not above it: the turning
// speed to GameSettings, the layer count and the ring forms (when the step names any) to LevelManager.
// With no step that far down, the scene's own values stay and a warning says so.
#include <vector>

#include "engine/scene/Component.h"

class DifficultyStep;
namespace engine {
template <class T>
class TypeBuilder;
}

class LevelDifficulty : public engine::Component {
public:
    std::vector<engine::Ref<DifficultyStep>> steps;

    void Awake() override;
    // The step for a level as players count it (1 for the first), or null.
    const DifficultyStep* StepFor(int level) const;

    static void Describe(engine::TypeBuilder<LevelDifficulty>& t);
};
