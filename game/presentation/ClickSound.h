#pragma once
// A click on a pressable 3D object: at start the audio source on the same object takes `clickSound`, and
// every press on the object's collider plays it. Without an audio source its start fails.
#include <memory>

#include "engine/scene/Component.h"

namespace engine {
class AudioSource;
struct AudioClip;
template <class T>
class TypeBuilder;
}  // namespace engine

class ClickSound : public engine::Component {
public:
    std::shared_ptr<engine::AudioClip> clickSound;

    void Start() override;
    void OnMouseDown() override;
    static void Describe(engine::TypeBuilder<ClickSound>& t);

private:
    engine::Ref<engine::AudioSource> source_;
};
