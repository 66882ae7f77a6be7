#pragma once
// What one ball-drop level is made of while the player climbs: DifficultyStep holds it for a run of levels,
// LevelDifficulty works it out for the stored level and hands it to the tower and the ball.
#include <vector>

#include "engine/scene/Object.h"

class TorusForm;

struct Difficulty {
    float rotationSpeed = 1.85f;  // degrees per physics step (the rings turn the negative way)
    int layerCount = 5;
    std::vector<engine::Ref<TorusForm>> torusForms;  // the tower draws one of them; empty: the scene's own
    float counterTurn = 0.0f;                        // chance (0 to 1) that a layer turns the other way
    float speedSpread = 0.0f;  // share (below 1) by which a layer's turning speed may differ from the tower's
    float forgivenHold = 0.0f;  // seconds at the start of the level's first hold in which black only bounces
};
