#include "game/GameTypes.h"

namespace game {

void RegisterGameTypes(engine::TypeRegistry&) {}

}  // namespace game
