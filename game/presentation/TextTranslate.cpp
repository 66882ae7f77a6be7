/*
 * Picks one of two wordings by the language in Settings and writes it to whichever text components
 * the object has.
 */
#include "game/presentation/TextTranslate.h"

#include "engine/render/TextMesh.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "game/state/Settings.h"

void TextTranslate::Start() {
    _settings = &Settings::Of(scene());
    const Languages language = _settings->language;
    // With another language the labels keep the text they already have, rather than falling back
    // to English.
    if (language != Languages::Russian && language != Languages::English) return;
    const std::string& wording = language == Languages::Russian ? rus : eng;
    if (auto* world = GetComponent<engine::TextMesh>()) world->SetText(wording);
    if (auto* ui = GetComponent<engine::Text>()) ui->text = wording;
}

void TextTranslate::Describe(engine::TypeBuilder<TextTranslate>& t) {
    t.Field("rus", &TextTranslate::rus).Field("eng", &TextTranslate::eng);
}
