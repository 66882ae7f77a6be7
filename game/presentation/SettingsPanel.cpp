#include "game/presentation/SettingsPanel.h"

#include <algorithm>
#include <cctype>

#include "engine/platform/Storage.h"
#include "engine/render/ScreenMode.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Services.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "game/balldrop/ClimbingLevels.h"
#include "game/common/Label.h"
#include "game/state/Settings.h"

namespace {

// The keys TutorialObject keeps: "Tutorial" and the step's index in decimal.
bool IsTutorialKey(const std::string& key) {
    constexpr std::string_view prefix = "Tutorial";
    return key.size() > prefix.size() && key.compare(0, prefix.size(), prefix) == 0 &&
           std::all_of(key.begin() + static_cast<std::ptrdiff_t>(prefix.size()), key.end(),
                       [](unsigned char c) { return std::isdigit(c) != 0; });
}

void ShowSwitch(engine::GameObject* label, const std::vector<std::string>& wordings, bool on) {
    const std::size_t k = on ? 1 : 0;
    if (label && k < wordings.size()) game::SetLabel(*label, wordings[k]);
}

void Tint(engine::GameObject* button, const engine::Color& color) {
    if (auto* g = button ? button->GetComponent<engine::Graphic>() : nullptr) g->SetColor(color);
}

}  // namespace

void SettingsPanel::Start() {
    settings_ = &Settings::Of(scene());
    if (!sheet)
        services().log.Warning("SettingsPanel on '" + gameObject().Path() +
                               "' has no sheet to show; it never opens");
}

bool SettingsPanel::Russian() const {
    return settings_ && settings_->language == Languages::Russian;
}

bool SettingsPanel::IsOpen() const {
    return sheet && sheet->ActiveSelf();
}

void SettingsPanel::Open() {
    if (!sheet) return;
    sheet->SetActive(true);
    ShowChoices();
}

void SettingsPanel::Close() {
    if (sheet) sheet->SetActive(false);
}

void SettingsPanel::Toggle() {
    if (IsOpen())
        Close();
    else
        Open();
}

void SettingsPanel::Update() {
    if (services().input.BackPressed()) Toggle();
    if (IsOpen()) ShowChoices();
}

void SettingsPanel::ShowChoices() {
    Tint(english.get(), Russian() ? otherColor : chosenColor);
    Tint(russian.get(), Russian() ? chosenColor : otherColor);
    const auto* mode = services().Find<engine::ScreenMode>();
    ShowSwitch(fullScreenLabel.get(), Russian() ? fullScreenRus : fullScreenEng, mode && mode->Fullscreen());
    ShowSwitch(climbLabel.get(), Russian() ? climbRus : climbEng, game::ClimbingLevelsOn(services()));
}

void SettingsPanel::ChooseLanguage(int index) {
    if (!settings_ || (index != 0 && index != 1)) return;
    if (static_cast<int>(settings_->language) == index) return;
    settings_->ChangeLanguage(index);
    services().scenes.ReloadActive();
}

void SettingsPanel::ToggleFullScreen() {
    if (auto* mode = services().Find<engine::ScreenMode>()) mode->Toggle();
    ShowChoices();
}

void SettingsPanel::ToggleClimbingLevels() {
    game::SetClimbingLevels(services(), !game::ClimbingLevelsOn(services()));
    ShowChoices();
}

void SettingsPanel::ReplayTutorial() {
    auto& prefs = services().Get<engine::Storage>().prefs;
    for (const auto& entry : prefs.Entries())
        if (IsTutorialKey(entry.key)) prefs.DeleteKey(entry.key);
    services().scenes.ReloadActive();
}

void SettingsPanel::Describe(engine::TypeBuilder<SettingsPanel>& t) {
    t.Field("sheet", &SettingsPanel::sheet)
        .Field("english", &SettingsPanel::english)
        .Field("russian", &SettingsPanel::russian)
        .Field("chosenColor", &SettingsPanel::chosenColor)
        .Field("otherColor", &SettingsPanel::otherColor)
        .Field("fullScreenLabel", &SettingsPanel::fullScreenLabel)
        .Field("climbLabel", &SettingsPanel::climbLabel)
        .Field("fullScreenEng", &SettingsPanel::fullScreenEng)
        .Field("fullScreenRus", &SettingsPanel::fullScreenRus)
        .Field("climbEng", &SettingsPanel::climbEng)
        .Field("climbRus", &SettingsPanel::climbRus)
        .Operation("Open", &SettingsPanel::Open)
        .Operation("Close", &SettingsPanel::Close)
        .Operation("Toggle", &SettingsPanel::Toggle)
        .Operation("ChooseLanguage", &SettingsPanel::ChooseLanguage)
        .Operation("ToggleFullScreen", &SettingsPanel::ToggleFullScreen)
        .Operation("ToggleClimbingLevels", &SettingsPanel::ToggleClimbingLevels)
        .Operation("ReplayTutorial", &SettingsPanel::ReplayTutorial);
}
