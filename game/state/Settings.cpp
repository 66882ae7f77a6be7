#include "game/state/Settings.h"

#include <fmt/format.h>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/platform/AdService.h"
#include "engine/platform/Storage.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Services.h"
#include "game/state/PalleteOwnership.h"
#include "game/state/SaveStores.h"

game::SaveStore& Settings::Saves() {
    return game::SaveStores::Of(services()).plain;
}

// Any system language other than "ru" gives English. The choice is saved at once, so a later
// change of the system language does not alter the game's.
void Settings::LoadLanguage() {
    if (const std::optional<Languages> stored = Saves().TryLoad<Languages>("Language")) {
        language = *stored;
        return;
    }
    language = engine::SystemLanguage(services().settings) == "ru" ? Languages::Russian : Languages::English;
    Saves().TrySave("Language", language);
}

int Settings::OwnedPalletesCost() {
    int bought = 0;
    for (std::size_t k = 0; k < palletes.size(); ++k)
        bought += game::PalleteOwned(services(), static_cast<int>(k)) ? 1 : 0;
    return kStartPalleteCost + kPalleteCostRise * bought;
}

void Settings::LoadCoins() {
    const std::optional<int> storedCoins = Saves().TryLoad<int>("coins");
    const std::optional<int> storedCost = Saves().TryLoad<int>("palleteCost");
    coins = storedCoins.value_or(kStartCoins);
    palleteCost = storedCost ? *storedCost : OwnedPalletesCost();
    if (!storedCoins || !storedCost) SaveCoins();
}

void Settings::Awake() {
    LoadLanguage();
    engine::AdService& ads = services().Get<engine::AdService>();
    ads.Initialize(gameId, testMode);
    // Written at every start, whatever was stored, so these three entries come back even after all
    // saves are deleted.
    for (int toy : {7, 8, 9}) Saves().TrySave("Toy" + std::to_string(toy), true);
    modelPosition = scene().Find("ModelPosition");
    services().scenes.SetTargetFrameRate(60);
    SetVolume();
    LoadCoins();
    // An empty list or an empty first entry leaves no current palette, so GetPallete can return
    // null.
    curentPallete = palletes.empty() || !palletes[0] ? nullptr : palletes[0]->GetComponent<Pallete>();
    services().log.Info(ads.IsInitialized() ? "True" : "False");
}

Settings& Settings::Of(const engine::Scene& scene) {
    engine::GameObject* o = scene.Find("Settings");
    Settings* s = o ? o->GetComponent<Settings>() : nullptr;
    if (!s)
        throw std::runtime_error(
            "the scene needs an active object named \"Settings\" with a Settings component");
    return *s;
}

// Clearing the payment lets an order taken a second time be paid again. Passing null leaves no
// order open.
void Settings::SetCurrentOrder(Order* order) {
    currentOrder = order;
    orderOpen_ = order != nullptr;
    payment_.reset();
}

// Only records and closes; the coins are not changed here. The payment stays readable until the
// next SetCurrentOrder.
void Settings::RecordPayment(Payment paid) {
    payment_ = paid;
    orderOpen_ = false;
}

void Settings::SaveCoins() {
    Saves().TrySave("coins", coins);
    Saves().TrySave("palleteCost", palleteCost);
}

// Catches NaN and infinities before they reach an audio source. The preference itself is not
// rewritten, so the warning returns at each start until a volume is saved.
float Settings::StoredVolume(const char* key, float fallback) {
    const float stored = services().Get<engine::Storage>().prefs.GetFloat(key, fallback);
    if (std::isfinite(stored)) return stored;
    services().log.Warning(
        fmt::format("The stored volume \"{}\" is {}; using {} instead", key, stored, fallback));
    return fallback;
}

void Settings::SetVolume() {
    const float effectVolume = StoredVolume("sound", 1.0f);
    for (auto& source : audioEffects)
        if (source) source->SetVolume(effectVolume);
    const float musicVolume = StoredVolume("music", 0.1f);
    if (music) music->SetVolume(musicVolume);
    services().log.Info(fmt::format("{}", musicVolume));
}

// Changes the live sources only; the value is lost with the scene unless SaveEffectVolume follows.
void Settings::ChangeEffectVolume(float input) {
    for (auto& source : audioEffects)
        if (source) source->SetVolume(input);
}

void Settings::ChangeMusicVolume(float input) {
    if (music) music->SetVolume(input);
}

// The first source can speak for all because SetVolume and ChangeEffectVolume give every source
// the same value. An empty first entry also gives 1, the default SetVolume uses.
float Settings::EffectVolume() const {
    return !audioEffects.empty() && audioEffects[0] ? audioEffects[0]->Volume() : 1.0f;
}

// With no first source nothing is written, and the stored preference keeps its old value.
void Settings::SaveEffectVolume() {
    if (!audioEffects.empty() && audioEffects[0])
        services().Get<engine::Storage>().prefs.SetFloat("sound", audioEffects[0]->Volume());
}

void Settings::SaveMusicVolume() {
    if (music) services().Get<engine::Storage>().prefs.SetFloat("music", music->Volume());
}

// The language field is left as it is; LoadLanguage picks up the stored value when the next
// Settings wakes.
void Settings::ChangeLanguage(int index) {
    if (index == 1) Saves().TrySave("Language", Languages::Russian);
    if (index == 0) Saves().TrySave("Language", Languages::English);
}

// The execution order at the end is what puts Awake ahead of the scene's other components, so they
// find the coins and language already loaded.
void Settings::Describe(engine::TypeBuilder<Settings>& t) {
    t.PrivateField("curentPallete", &Settings::curentPallete)
        .PrivateField("currentOrder", &Settings::currentOrder)
        .Field("language", &Settings::language)
        .Field("coins", &Settings::coins)
        .Field("palleteCost", &Settings::palleteCost)
        .Field("lastPaintedTexture", &Settings::lastPaintedTexture)
        .Field("palletes", &Settings::palletes)
        .Field("toys", &Settings::toys)
        .Field("orders", &Settings::orders)
        .Field("clientPhotos", &Settings::clientPhotos)
        .Field("modelPosition", &Settings::modelPosition)
        .Field("toyEffect", &Settings::toyEffect)
        .Field("defaultTexture", &Settings::defaultTexture)
        .Field("audioEffects", &Settings::audioEffects)
        .Field("music", &Settings::music)
        .PrivateField("gameId", &Settings::gameId)
        .PrivateField("testMode", &Settings::testMode)
        .Operation("SaveCoins", &Settings::SaveCoins)
        .Operation("ChangeLanguage", &Settings::ChangeLanguage)
        .Operation("ChangeEffectVolume", &Settings::ChangeEffectVolume)
        .Operation("ChangeMusicVolume", &Settings::ChangeMusicVolume)
        .Operation("SaveEffectVolume", &Settings::SaveEffectVolume)
        .Operation("SaveMusicVolume", &Settings::SaveMusicVolume)
        .ExecutionOrder(-1000);
}
