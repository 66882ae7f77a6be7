#include "game/state/Settings.h"

#include "engine/platform/AdService.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Services.h"
#include "game/state/SaveAndLoad.h"

void Settings::LoadLanguage() {
    try {
        language = SaveAndLoad::LoadObject<Languages>("Language");
    } catch (const SaveNotFound&) {
        language = engine::SystemLanguage(services().settings) == "ru" ? Languages::Russian : Languages::English;
        SaveAndLoad::SaveObject("Language", language);
    }
}

void Settings::LoadCoins() {
    try {
        coins = SaveAndLoad::LoadObject<int>("coins");
        palleteCost = SaveAndLoad::LoadObject<int>("palleteCost");
    } catch (const SaveNotFound&) {
        coins = 150;
        palleteCost = 50;
        SaveCoins();
    }
}

void Settings::Awake() {
    LoadLanguage();
    engine::AdService& ads = services().Get<engine::AdService>();
    ads.Initialize(gameId, testMode);
    for (int toy : {7, 8, 9}) SaveAndLoad::SaveObject("Toy" + std::to_string(toy), true);
    modelPosition = scene().Find("ModelPosition");
    services().scenes.SetTargetFrameRate(60);
    LoadCoins();
    curentPallete = palletes.empty() || !palletes[0] ? nullptr : palletes[0]->GetComponent<Pallete>();
    services().log.Info(ads.IsInitialized() ? "True" : "False");
}

void Settings::SaveCoins() {
    SaveAndLoad::SaveObject("coins", coins);
    SaveAndLoad::SaveObject("palleteCost", palleteCost);
}

void Settings::ChangeLanguage(int index) {
    if (index == 1) SaveAndLoad::SaveObject("Language", Languages::Russian);
    if (index == 0) SaveAndLoad::SaveObject("Language", Languages::English);
}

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
        .PrivateField("gameId", &Settings::gameId)
        .PrivateField("testMode", &Settings::testMode)
        .Operation("SaveCoins", &Settings::SaveCoins)
        .Operation("ChangeLanguage", &Settings::ChangeLanguage)
        .ExecutionOrder(-1000);
}
