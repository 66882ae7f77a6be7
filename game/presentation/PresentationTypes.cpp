#include "game/presentation/PresentationTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/presentation/ClickSound.h"
#include "game/presentation/MusicPlayer.h"
#include "game/presentation/SoundStick.h"
#include "game/presentation/TextTranslate.h"
#include "game/presentation/TutorialObject.h"

namespace game {

void RegisterPresentationTypes(engine::TypeRegistry& r) {
    r.RegisterDescribed<TutorialObject>("TutorialObject");
    r.RegisterDescribed<TextTranslate>("TextTranslate");
    r.RegisterDescribed<MusicPlayer>("MusicPlayer");
    r.RegisterDescribed<ClickSound>("ClickSound");
    r.RegisterDescribed<SoundStick>("SoundStick");
}

}  // namespace game
