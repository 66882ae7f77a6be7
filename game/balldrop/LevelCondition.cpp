/*
 * Ends a level as won or lost and offers the scene loads that follow. Win and Lose both reach the
 * score through ScoreOf before they store a value or switch a panel, so a missing ScoreController
 * throws with nothing half done. The panel references may be unset, so each is tested before use.
 */
#include "game/balldrop/LevelCondition.h"

#include <stdexcept>

#include "engine/scene/SceneManager.h"
#include "engine/scene/Services.h"
#include "engine/scene/TypeRegistry.h"
#include "game/balldrop/DropSounds.h"
#include "game/balldrop/ScoreController.h"
#include "game/balldrop/UiSelection.h"
#include "game/state/SaveStores.h"

namespace {
ScoreController& ScoreOf(engine::GameObject& object) {
    auto* score = object.GetComponent<ScoreController>();
    if (!score)
        throw std::runtime_error("LevelCondition on '" + object.Path() +
                                 "' needs a ScoreController on its object");
    return *score;
}
}  // namespace

void LevelCondition::Update() {
    if (services().input.PointerPressed() && !game::UiElementSelected(services()) && mainMenu)
        mainMenu->SetActive(false);
}

void LevelCondition::Win() {
    ScoreController& score = ScoreOf(gameObject());
    score.SaveScore();
    score.AddLevel();
    if (winPanel) winPanel->SetActive(true);
    if (mainMenu) mainMenu->SetActive(false);
    DropSounds::Play(scene(), &DropSounds::win);
}

void LevelCondition::Lose() {
    const int s = ScoreOf(gameObject()).CurrentScore();
    game::SaveStore& saves = game::SaveStores::Of(services()).scrambled;
    // The best score is written when none is stored yet, even for a score of 0, or when it is
    // beaten: with 40 stored, 55 replaces it, while another 40 writes nothing.
    const std::optional<int> best = saves.TryLoad<int>("HightScore");
    if (!best || *best < s) saves.TrySave("HightScore", s);
    // The score was read into s above, so clearing the stored one cannot disturb the comparison.
    saves.TrySave("Score", 0);
    if (losePanel) losePanel->SetActive(true);
    if (mainMenu) mainMenu->SetActive(false);
    DropSounds::Play(scene(), &DropSounds::lose);
}

void LevelCondition::RestartLevel() {
    services().scenes.LoadScene(services().scenes.ActiveName());
}

void LevelCondition::Exit() {
    services().scenes.LoadScene(0);
}

void LevelCondition::Describe(engine::TypeBuilder<LevelCondition>& t) {
    t.Field("losePanel", &LevelCondition::losePanel)
        .Field("winPanel", &LevelCondition::winPanel)
        .Field("mainMenu", &LevelCondition::mainMenu)
        .Operation("Win", &LevelCondition::Win)
        .Operation("Lose", &LevelCondition::Lose)
        .Operation("RestartLevel", &LevelCondition::RestartLevel)
        .Operation("Exit", &LevelCondition::Exit);
}
