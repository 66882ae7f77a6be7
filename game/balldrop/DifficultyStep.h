#pragma once
// One step of the ball-drop game's climb in difficulty, on an object of its own that only holds it:
// from level `fromLevel` on (counted as players count, the first level being 1) the tower turns
// `rotationSpeed` degrees a physics step, has `layerCount` layers and is built from one of `torusForms`.
// LevelDifficulty (on "LevelManager") picks the step of the stored level.
#include <vector>

#include "engine/scene/Component.h"

class TorusForm;
namespace engine {
template <class T>
class TypeBuilder;
}

class DifficultyStep : public engine::Component {
public:
    int fromLevel = 1;
    float rotationSpeed = 1.85f;  // degrees per physics step (the rings turn the negative way)
    int layerCount = 5;
    std::vector<engine::Ref<TorusForm>> torusForms;

    static void Describe(engine::TypeBuilder<DifficultyStep>& t);
};
