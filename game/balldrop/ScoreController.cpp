/*
 * Loads the saved level and score into labels at start and moves the progress bar as the ball
 * falls. Start fixes the height the bar is measured from, SetEnd supplies the other end, and
 * Update compares the ball with the lowest height seen so far. A new point stays in memory until
 * SaveScore stores it, while AddLevel stores the level at once.
 */
#include "game/balldrop/ScoreController.h"

#include "engine/scene/Scene.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Slider.h"
#include "game/common/Label.h"
#include "game/common/Saturating.h"
#include "game/state/SaveStores.h"

namespace {

constexpr float kStartBelowManager = 3.0f;  // world units

void Show(engine::Ref<engine::GameObject>& label, int value) {
    if (label) game::SetLabel(*label, std::to_string(value));
}

}  // namespace

void ScoreController::Start() {
    game::SaveStore& saves = game::SaveStores::Of(services()).scrambled;
    _level = saves.LoadOr("Level", 0);
    _currentScore = saves.LoadOr("Score", 0);
    // Players count levels from 1: the stored level 0 is the first.
    Show(currentLevel, game::SaturatingAdd(_level, 1));
    Show(nextLevel, game::SaturatingAdd(_level, 2));
    Show(currentScore, _currentScore);
    // Measured from the manager when the scene has one, otherwise from this object: at height 3
    // the course starts at 0.
    const engine::GameObject* manager = scene().Find("LevelManager");
    _startPos = (manager ? manager->transform().Position().y : transform().Position().y) - kStartBelowManager;
    _player = scene().FindWithTag("Player");
}

void ScoreController::Update() {
    if (!_player) return;
    const float y = _player->transform().Position().y;
    if (y >= _lastPlayerY) return;
    // Equal ends would divide by zero. With a start of 0 and an end of -50, a ball at -25 gives
    // -25 / -50 = 0.5.
    if (bar && _endPos != _startPos) bar->SetValue(y / (_endPos - _startPos));
    _lastPlayerY = y;
}

void ScoreController::AddPoint() {
    _currentScore = game::SaturatingAdd(_currentScore, 1);
    Show(currentScore, _currentScore);
}

void ScoreController::SaveScore() {
    game::SaveStores::Of(services()).scrambled.TrySave("Score", _currentScore);
}

// The labels keep showing the level read in Start.
void ScoreController::AddLevel() {
    _level = game::SaturatingAdd(_level, 1);
    game::SaveStores::Of(services()).scrambled.TrySave("Level", _level);
}

void ScoreController::SetEnd(float y) {
    _endPos = y;
}

void ScoreController::Describe(engine::TypeBuilder<ScoreController>& t) {
    t.Field("currentLevel", &ScoreController::currentLevel)
        .Field("nextLevel", &ScoreController::nextLevel)
        .Field("currentScore", &ScoreController::currentScore)
        .Field("bar", &ScoreController::bar)
        .PrivateField("_level", &ScoreController::_level)
        .PrivateField("_currentScore", &ScoreController::_currentScore)
        .Operation("AddPoint", &ScoreController::AddPoint)
        .Operation("SaveScore", &ScoreController::SaveScore)
        .Operation("AddLevel", &ScoreController::AddLevel)
        .Operation("SetEnd", &ScoreController::SetEnd);
}
