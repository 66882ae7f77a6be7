/*
 * Start finds the audio source and gives it the clip, and a press then plays it. A press before
 * Start has found the source does nothing.
 */
#include "game/presentation/ClickSound.h"

#include <stdexcept>

#include "engine/audio/AudioSource.h"
#include "engine/scene/TypeRegistry.h"

void ClickSound::Start() {
    source_ = GetComponent<engine::AudioSource>();
    if (!source_)
        throw std::runtime_error("ClickSound on '" + gameObject().Path() +
                                 "' needs an AudioSource on its object");
    source_->SetClip(clickSound);
}

void ClickSound::OnMouseDown() {
    if (source_) source_->Play();
}

void ClickSound::Describe(engine::TypeBuilder<ClickSound>& t) {
    t.Field("clickSound", &ClickSound::clickSound);
}
