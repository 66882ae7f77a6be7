#include "game/balldrop/DifficultyStep.h"

#include "engine/scene/TypeRegistry.h"
#include "game/balldrop/TorusForm.h"

Difficulty DifficultyStep::Values() const {
    return {rotationSpeed, layerCount, torusForms, counterTurn, speedSpread, forgivenHold};
}

void DifficultyStep::Describe(engine::TypeBuilder<DifficultyStep>& t) {
    t.Field("fromLevel", &DifficultyStep::fromLevel)
        .Field("rotationSpeed", &DifficultyStep::rotationSpeed)
        .Field("layerCount", &DifficultyStep::layerCount)
        .Field("torusForms", &DifficultyStep::torusForms)
        .Field("counterTurn", &DifficultyStep::counterTurn)
        .Field("speedSpread", &DifficultyStep::speedSpread)
        .Field("forgivenHold", &DifficultyStep::forgivenHold);
}
