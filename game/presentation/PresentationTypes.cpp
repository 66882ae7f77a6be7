#include "game/presentation/PresentationTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/presentation/TextTranslate.h"
#include "game/presentation/TutorialObject.h"

namespace game {

void RegisterPresentationTypes(engine::TypeRegistry& r) {
    auto t = r.Register<TutorialObject>("TutorialObject");
    TutorialObject::Describe(t);
    auto tt = r.Register<TextTranslate>("TextTranslate");
    TextTranslate::Describe(tt);
}

}  // namespace game
