/*
 * Registers the list of ring templates as the field "toruses".
 */
#include "game/balldrop/TorusForm.h"

#include "engine/scene/TypeRegistry.h"

void TorusForm::Describe(engine::TypeBuilder<TorusForm>& t) {
    t.Field("toruses", &TorusForm::toruses);
}
