/*
 * Registers the toy body components under their class names; each class has a Describe that lists
 * its fields, and its operations where it has them.
 */
#include "game/toybody/ToyBodyTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/toybody/PlayerSkin.h"
#include "game/toybody/SkinModel.h"
#include "game/toybody/SoftBody.h"
#include "game/toybody/SoftbodyCenter.h"

namespace game {

void RegisterToyBodyTypes(engine::TypeRegistry& r) {
    r.RegisterDescribed<SoftBody>("SoftBody");
    r.RegisterDescribed<SoftbodyCenter>("SoftbodyCenter");
    r.RegisterDescribed<SkinModel>("SkinModel");
    r.RegisterDescribed<PlayerSkin>("PlayerSkin");
}

}  // namespace game
