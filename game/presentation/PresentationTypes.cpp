#include "game/presentation/PresentationTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/presentation/BlurController.h"
#include "game/presentation/ClickSound.h"
#include "game/presentation/DestroyTimer.h"
#include "game/presentation/FPSDisplay.h"
#include "game/presentation/LevelChanger.h"
#include "game/presentation/MusicPlayer.h"
#include "game/presentation/OptionsTranslate.h"
#include "game/presentation/Scrolling.h"
#include "game/presentation/SettingsPanel.h"
#include "game/presentation/SoundStick.h"
#include "game/presentation/TextTranslate.h"
#include "game/presentation/TimeLineController.h"
#include "game/presentation/TutorialChain.h"
#include "game/presentation/TutorialObject.h"
#include "game/presentation/VolumeSlider.h"
#include "game/presentation/WorkshopSounds.h"

namespace game {

void RegisterPresentationTypes(engine::TypeRegistry& r) {
    r.RegisterDescribed<TutorialObject>("TutorialObject");
    r.RegisterDescribed<TutorialChain>("TutorialChain");
    r.RegisterDescribed<TextTranslate>("TextTranslate");
    r.RegisterDescribed<OptionsTranslate>("OptionsTranslate");
    r.RegisterDescribed<MusicPlayer>("MusicPlayer");
    r.RegisterDescribed<ClickSound>("ClickSound");
    r.RegisterDescribed<SoundStick>("SoundStick");
    r.RegisterDescribed<LevelChanger>("LevelChanger");
    r.RegisterDescribed<TimeLineController>("TimeLineController");
    r.RegisterDescribed<DestroyTimer>("DestroyTimer");
    r.RegisterDescribed<BlurController>("BlurController");
    r.RegisterDescribed<FPSDisplay>("FPSDisplay");
    r.RegisterDescribed<Scrolling>("Scrolling");
    r.RegisterDescribed<WorkshopSounds>("WorkshopSounds");
    r.RegisterDescribed<SettingsPanel>("SettingsPanel");
    r.RegisterDescribed<VolumeSlider>("VolumeSlider");
}

}  // namespace game
