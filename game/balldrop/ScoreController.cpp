#include "game/balldrop/ScoreController.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Scene.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Slider.h"
#include "game/common/Label.h"
#include "game/common/Saturating.h"
#include "game/state/SaveStores.h"

namespace {

constexpr float kStartBelowManager = 3.0f;  // world units
constexpr float kPlatformBelowEnd = 1.0f;   // the course's end is this far above the win platform

void Show(engine::Ref<engine::GameObject>& label, int value) {
    if (label) game::SetLabel(*label, std::to_string(value));
}

}  // namespace

void ScoreController::Start() {
    game::SaveStore& saves = game::SaveStores::Of(services()).scrambled;
    _level = saves.LoadOr("Level", 0);
    _currentScore = saves.LoadOr("Score", 0);
    Show(currentLevel, _level);
    Show(nextLevel, game::SaturatingAdd(_level, 1));
    Show(currentScore, _currentScore);
    const engine::GameObject* manager = scene().Find("LevelManager");
    _topY = manager ? manager->transform().Position().y : transform().Position().y;
    _startPos = _topY - kStartBelowManager;
    _player = scene().FindWithTag("Player");
    _lowestY = _player ? _player->transform().Position().y : _topY;
}

void ScoreController::Update() {
    if (!_player) return;
    const float y = _player->transform().Position().y;
    _lowestY = std::min(_lowestY, y);
    if (y >= _lastPlayerY) return;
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

int ScoreController::BestScore() const {
    const std::optional<int> stored = game::SaveStores::Of(services()).scrambled.TryLoad<int>("HightScore");
    return std::max({stored.value_or(0), _currentScore, 0});
}

int ScoreController::DepthPercent() const {
    const float length = _topY - (_endPos - kPlatformBelowEnd);
    if (length <= 0.0f) return 0;
    const float lowest = _player ? std::min(_lowestY, _player->transform().Position().y) : _lowestY;
    return static_cast<int>(std::floor(100.0f * std::clamp((_topY - lowest) / length, 0.0f, 1.0f)));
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
