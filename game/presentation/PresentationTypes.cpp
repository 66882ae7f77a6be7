#include "game/presentation/PresentationTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/presentation/TextTranslate.h"
#include "game/presentation/TutorialObject.h"

namespace game {

void RegisterPresentationTypes(engine::TypeRegistry& r) {
    r.RegisterDescribed<TutorialObject>("TutorialObject");
    r.RegisterDescribed<TextTranslate>("TextTranslate");
}

}  // namespace game
