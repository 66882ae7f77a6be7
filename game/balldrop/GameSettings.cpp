/*
 * Finds the scene's tuning component by object path, afresh on every call, and binds the number
 * fields that scene data can set; the colours are left out of that binding.
 */
#include "game/balldrop/GameSettings.h"

#include <stdexcept>

#include "engine/scene/Scene.h"
#include "engine/scene/TypeRegistry.h"

GameSettings& GameSettings::Of(const engine::Scene& scene) {
    engine::GameObject* manager = scene.FindPath("LevelManager");
    GameSettings* settings = manager ? manager->GetComponent<GameSettings>() : nullptr;
    // A missing object and a missing component end here alike, so callers need not test the
    // result.
    if (!settings)
        throw std::runtime_error("the ball-drop scene needs an object \"LevelManager\" with GameSettings");
    return *settings;
}

void GameSettings::Describe(engine::TypeBuilder<GameSettings>& t) {
    t.Field("fps", &GameSettings::fps)
        .Field("rotationSpeed", &GameSettings::rotationSpeed)
        .Field("brokeForce", &GameSettings::brokeForce)
        .Field("brokeTimer", &GameSettings::brokeTimer)
        .Field("pieceNearZone", &GameSettings::pieceNearZone);
}
