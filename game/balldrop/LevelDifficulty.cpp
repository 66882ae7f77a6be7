#include "game/balldrop/LevelDifficulty.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Scene.h"
#include "engine/scene/Services.h"
#include "engine/scene/TypeRegistry.h"
#include "game/balldrop/ClimbingLevels.h"
#include "game/balldrop/DifficultyStep.h"
#include "game/balldrop/GameSettings.h"
#include "game/balldrop/LevelManager.h"
#include "game/balldrop/PlayerMovement.h"
#include "game/common/Saturating.h"
#include "game/state/SaveStores.h"

namespace {

float Toward(float from, float to, float t) {
    return from + (to - from) * t;
}

// `t` (0 to 1) of the way from one difficulty to another.
Difficulty Toward(const Difficulty& from, const Difficulty& to, float t) {
    Difficulty d = from;
    d.rotationSpeed = Toward(from.rotationSpeed, to.rotationSpeed, t);
    d.layerCount = static_cast<int>(
        std::lround(Toward(static_cast<float>(from.layerCount), static_cast<float>(to.layerCount), t)));
    if (t >= 0.5f && !to.torusForms.empty()) d.torusForms = to.torusForms;
    d.counterTurn = Toward(from.counterTurn, to.counterTurn, t);
    d.speedSpread = Toward(from.speedSpread, to.speedSpread, t);
    d.forgivenHold = Toward(from.forgivenHold, to.forgivenHold, t);
    return d;
}

}  // namespace

// Steps may be listed in any order: with steps from 1, 5 and 10, level 7 gets the one from 5. Of
// two with the same fromLevel the first listed wins.
const DifficultyStep* LevelDifficulty::StepFor(int level) const {
    const DifficultyStep* best = nullptr;
    for (const auto& step : steps)
        if (step && step->fromLevel <= level && (!best || step->fromLevel > best->fromLevel))
            best = step.get();
    return best;
}

const DifficultyStep* LevelDifficulty::LastStep() const {
    const DifficultyStep* last = nullptr;
    for (const auto& step : steps)
        if (step && (!last || step->fromLevel > last->fromLevel)) last = step.get();
    return last;
}

std::optional<Difficulty> LevelDifficulty::For(int level) const {
    const DifficultyStep* step = StepFor(level);
    if (!step) return std::nullopt;
    const int past = game::SaturatingSub(level, step->fromLevel);
    if (step != LastStep() || !limit || past <= 0) return step->Values();
    const float t = 1.0f - std::pow(1.0f - std::clamp(approach, 0.0f, 1.0f), static_cast<float>(past));
    return Toward(step->Values(), limit->Values(), t);
}

void LevelDifficulty::Apply(const Difficulty& d) {
    if (auto* settings = GetComponent<GameSettings>()) settings->rotationSpeed = d.rotationSpeed;
    if (auto* manager = GetComponent<LevelManager>()) {
        manager->layerCount = d.layerCount;
        if (!d.torusForms.empty()) manager->torusForms = d.torusForms;
        manager->counterTurn = d.counterTurn;
        manager->speedSpread = d.speedSpread;
    }
    if (engine::GameObject* ball = scene().FindWithTag("Player"))
        if (auto* movement = ball->GetComponent<PlayerMovement>()) movement->forgivenHold = d.forgivenHold;
}

void LevelDifficulty::Awake() {
    if (!game::ClimbingLevelsOn(services())) return;
    const int level = std::max(0, game::SaveStores::Of(services()).scrambled.LoadOr("Level", 0));
    const std::optional<Difficulty> d = For(level);
    if (!d) {
        services().log.Warning("LevelDifficulty on '" + gameObject().Path() + "' has no step for level " +
                               std::to_string(level) + "; the scene's tuning stays");
        return;
    }
    Apply(*d);
}

void LevelDifficulty::Describe(engine::TypeBuilder<LevelDifficulty>& t) {
    t.Field("steps", &LevelDifficulty::steps)
        .Field("limit", &LevelDifficulty::limit)
        .Field("approach", &LevelDifficulty::approach);
}
