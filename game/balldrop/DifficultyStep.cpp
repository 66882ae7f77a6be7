/*
 * Registers the fields of a difficulty step, a component that only holds data. TorusForm's header
 * supplies the full type that the step's own header merely forward-declares.
 */
#include "game/balldrop/DifficultyStep.h"

#include "engine/scene/TypeRegistry.h"
#include "game/balldrop/TorusForm.h"

void DifficultyStep::Describe(engine::TypeBuilder<DifficultyStep>& t) {
    t.Field("fromLevel", &DifficultyStep::fromLevel)
        .Field("rotationSpeed", &DifficultyStep::rotationSpeed)
        .Field("layerCount", &DifficultyStep::layerCount)
        .Field("torusForms", &DifficultyStep::torusForms);
}
