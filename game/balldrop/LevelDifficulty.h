#pragma once
// Makes the ball-drop level as hard as its number once the player has turned the climb on
// (game::ClimbingLevelsOn), on "LevelManager" beside GameSettings and LevelManager. At creation, before the
// tower is built, it reads the stored "Level" (0 when absent: the first level; below 0 counts as 0) and
// works out its Difficulty: that of the step of `steps` with the greatest `fromLevel` not above it.
//
// Past the last step L the climb goes on without end, toward the bound `limit`: n levels past L the share
// t = 1 - (1 - approach)^n of the way from L to `limit` is done. The turning speed, the chance of a layer
// turning the other way, the spread of the layers' speeds and the forgiven hold are L's plus t of the way to
// `limit`'s; the layer count likewise, rounded to the nearest; the ring forms are L's until t reaches one
// half and `limit`'s from then on. So each level past the table is harder than the one before, by less each
// time, and never harder than `limit`. Without `limit` (or with `approach` 0) the last step holds for good.
//
// The turning speed goes to GameSettings; the layers, the forms (when there are any) and the layers'
// variations to LevelManager; the forgiven hold to the ball (the PlayerMovement of the object tagged
// "Player"). With no step that far down the scene's own values stay and a warning says so; with the climb
// off it changes nothing.
#include <optional>
#include <vector>

#include "engine/scene/Component.h"
#include "game/balldrop/Difficulty.h"

class DifficultyStep;
namespace engine {
template <class T>
class TypeBuilder;
}

class LevelDifficulty : public engine::Component {
public:
    std::vector<engine::Ref<DifficultyStep>> steps;
    engine::Ref<DifficultyStep> limit;  // what the climb tends to past its last step; its fromLevel is unused
    float approach = 0.0f;              // 0 to 1: share of the way left to `limit` each level closes

    void Awake() override;
    // The difficulty of a stored level (0 for the first), or none when no step starts at or before it.
    std::optional<Difficulty> For(int level) const;

    static void Describe(engine::TypeBuilder<LevelDifficulty>& t);

private:
    const DifficultyStep* StepFor(int level) const;
    const DifficultyStep* LastStep() const;
    void Apply(const Difficulty& d);
};
