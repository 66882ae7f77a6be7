#include "game/balldrop/LevelDifficulty.h"

#include "engine/scene/Services.h"
#include "engine/scene/TypeRegistry.h"
#include "game/balldrop/ClimbingLevels.h"
#include "game/balldrop/DifficultyStep.h"
#include "game/balldrop/GameSettings.h"
#include "game/balldrop/LevelManager.h"
#include "game/common/Saturating.h"
#include "game/state/SaveStores.h"

const DifficultyStep* LevelDifficulty::StepFor(int level) const {
    const DifficultyStep* best = nullptr;
    for (const auto& step : steps)
        if (step && step->fromLevel <= level && (!best || step->fromLevel > best->fromLevel))
            best = step.get();
    return best;
}

void LevelDifficulty::Awake() {
    if (!game::ClimbingLevelsOn(services())) return;
    const int level = game::SaturatingAdd(game::SaveStores::Of(services()).scrambled.LoadOr("Level", 0), 1);
    const DifficultyStep* step = StepFor(level);
    if (!step) {
        services().log.Warning("LevelDifficulty on '" + gameObject().Path() + "' has no step for level " +
                               std::to_string(level) + "; the scene's tuning stays");
        return;
    }
    if (auto* settings = GetComponent<GameSettings>()) settings->rotationSpeed = step->rotationSpeed;
    if (auto* manager = GetComponent<LevelManager>()) {
        manager->layerCount = step->layerCount;
        if (!step->torusForms.empty()) manager->torusForms = step->torusForms;
    }
}

void LevelDifficulty::Describe(engine::TypeBuilder<LevelDifficulty>& t) {
    t.Field("steps", &LevelDifficulty::steps);
}
