#pragma once
// The settings panel, opened by the gear control (Open, from its click) and by the back key (Esc on a
// desktop; it closes the panel again). While open, its `sheet` shows: a shade over the whole screen with
// the panel on it, whose raycast-target images take every press, so that nothing under it is painted,
// turned or pressed. It holds:
//   the language  ChooseLanguage(0 English, 1 Russian) stores it through Settings::ChangeLanguage and
//                 loads the scene again so that it shows at once; the chosen language's button is tinted
//                 `chosenColor`, the other `otherColor`;
//   the volumes   VolumeSlider components on its sliders (they follow the volume lever, and it them);
//   full screen   ToggleFullScreen, as F11 does (engine::ScreenMode; the profile keeps the window's state
//                 at the end of a windowed run); without a ScreenMode it does nothing;
//   the tutorial  ReplayTutorial clears every tutorial step's key and loads the scene again, so that the
//                 tutorial starts over from its first step at once;
//   ball drop     ToggleClimbingLevels switches the ball-drop's climb (game/balldrop/ClimbingLevels.h),
//                 in force from the next ball-drop level.
// The switches' labels show [off, on] wordings in Settings' language, kept up to date while the panel
// shows (F11 pressed meanwhile shows too).
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/scene/Component.h"

class Settings;
namespace engine {
template <class T>
class TypeBuilder;
}

class SettingsPanel : public engine::Component {
public:
    engine::Ref<engine::GameObject> sheet;  // inactive in the scene data: the panel closed
    engine::Ref<engine::GameObject> english, russian;
    engine::Color chosenColor{0.42f, 0.62f, 0.86f, 1.0f};
    engine::Color otherColor{0.8f, 0.8f, 0.8f, 1.0f};
    engine::Ref<engine::GameObject> fullScreenLabel, climbLabel;
    // Each [off, on].
    std::vector<std::string> fullScreenEng, fullScreenRus, climbEng, climbRus;

    void Start() override;
    void Update() override;

    void Open();
    void Close();
    void Toggle();
    bool IsOpen() const;
    void ChooseLanguage(int index);
    void ToggleFullScreen();
    void ToggleClimbingLevels();
    void ReplayTutorial();

    static void Describe(engine::TypeBuilder<SettingsPanel>& t);

private:
    void ShowChoices();
    bool Russian() const;
    engine::Ref<Settings> settings_;
};
