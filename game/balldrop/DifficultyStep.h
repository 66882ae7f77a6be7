#pragma once
// One step of the ball-drop game's climb in difficulty, on an object of its own that only holds it: from the
// stored level `fromLevel` on (0 is the first level) the tower turns `rotationSpeed` degrees a physics step,
// has `layerCount` layers, is built from one of `torusForms` (none: the scene's own forms), turns
// some layers the other way (`counterTurn`), lets its layers' speeds differ (`speedSpread`), and forgives the
// first `forgivenHold` seconds of the level's first hold (see Difficulty). LevelDifficulty (on
// "LevelManager") picks the step of the stored level.
#include <vector>

#include "engine/scene/Component.h"
#include "game/balldrop/Difficulty.h"

class TorusForm;
namespace engine {
template <class T>
class TypeBuilder;
}

class DifficultyStep : public engine::Component {
public:
    int fromLevel = 0;
    float rotationSpeed = 1.85f;
    int layerCount = 5;
    std::vector<engine::Ref<TorusForm>> torusForms;
    float counterTurn = 0.0f;
    float speedSpread = 0.0f;
    float forgivenHold = 0.0f;

    Difficulty Values() const;

    static void Describe(engine::TypeBuilder<DifficultyStep>& t);
};
