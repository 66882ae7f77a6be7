#include "game/shop/ToyCount.h"

#include "engine/scene/Scene.h"
#include "engine/scene/TypeRegistry.h"
#include "game/common/Label.h"
#include "game/presentation/TextTranslate.h"
#include "game/state/SaveStores.h"
#include "game/state/Settings.h"

namespace {

void ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

}  // namespace

void ToyCount::Start() {
    Refresh();
}

void ToyCount::Refresh() {
    const Settings& settings = Settings::Of(scene());
    auto& saves = game::SaveStores::Of(services()).plain;
    all_ = static_cast<int>(settings.toys.size());
    owned_ = 0;
    for (int k = 0; k < all_; ++k)
        if (saves.Owns("Toy" + std::to_string(k))) ++owned_;
    const std::string* wording = TextTranslate::Wording(settings.language, rus, eng);
    std::string text = wording ? *wording : eng;
    ReplaceAll(text, "{owned}", std::to_string(owned_));
    ReplaceAll(text, "{all}", std::to_string(all_));
    game::SetLabel(gameObject(), text);
}

void ToyCount::RefreshIn(engine::Scene& scene) {
    for (ToyCount* count : scene.ComponentsOf<ToyCount>()) count->Refresh();
}

void ToyCount::Describe(engine::TypeBuilder<ToyCount>& t) {
    t.Field("eng", &ToyCount::eng).Field("rus", &ToyCount::rus);
}
