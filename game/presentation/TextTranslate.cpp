#include "game/presentation/TextTranslate.h"

#include "engine/render/TextMesh.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "game/state/Settings.h"

void TextTranslate::Start() {
    _settings = &Settings::Of(scene());
    const std::string* wording = Wording(_settings->language, rus, eng);
    if (!wording) return;
    if (auto* world = GetComponent<engine::TextMesh>()) world->SetText(*wording);
    if (auto* ui = GetComponent<engine::Text>()) ui->text = *wording;
}

void TextTranslate::Describe(engine::TypeBuilder<TextTranslate>& t) {
    t.Field("rus", &TextTranslate::rus).Field("eng", &TextTranslate::eng);
}
