/*
 * Runs one tutorial step around a stored flag: Start reads it, Complete writes it, and
 * TutorialChain reads it through Done to find where to resume. Taps and scene calls both end in
 * Complete.
 */
#include "game/presentation/TutorialObject.h"

#include "engine/audio/AudioSource.h"
#include "engine/platform/Storage.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TypeRegistry.h"
#include "game/state/Settings.h"

void TutorialObject::Start() {
    auto& prefs = services().Get<engine::Storage>().prefs;
    if (Done()) scene().Destroy(gameObject());
    startEvents.Invoke();
    // A step that cannot be tapped counts as done as soon as it has started.
    if (notClickable) prefs.SetInt(Key(), 1);
    if (!voices.empty()) Speak();
}

void TutorialObject::Speak() {
    _settings = &Settings::Of(scene());
    auto* source = GetComponent<engine::AudioSource>();
    if (!source) return;
    // English with a single voice, or another language, plays the clip the source already holds.
    if (_settings->language == Languages::English && voices.size() > 1) source->clip = voices[1];
    if (_settings->language == Languages::Russian) source->clip = voices[0];
    source->Play();
}

void TutorialObject::OnMouseUp() {
    Complete();
}

void TutorialObject::Complete() {
    if (completed_ || gameObject().DestroyRequested()) return;
    // Set before the events run, so an event that calls Complete again returns at the check above.
    completed_ = true;
    clickEvents.Invoke();
    services().Get<engine::Storage>().prefs.SetInt(Key(), 1);
    scene().Destroy(gameObject());
}

bool TutorialObject::Done() const {
    return services().Get<engine::Storage>().prefs.GetInt(Key()) == 1;
}

void TutorialObject::Describe(engine::TypeBuilder<TutorialObject>& t) {
    t.Field("notClickable", &TutorialObject::notClickable)
        .Field("index", &TutorialObject::index)
        .Field("voices", &TutorialObject::voices)
        .Field("startEvents", &TutorialObject::startEvents)
        .Field("clickEvents", &TutorialObject::clickEvents)
        .Operation("Complete", &TutorialObject::Complete);
}
