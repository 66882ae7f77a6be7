#pragma once
// The touch painter, on the main camera: every frame the pointer is held on the toy (one finger), it
// paints the texel under it with `color` (through the TextureController of "Settings"), spawns the hit
// effect in that colour and keeps the painting sound going until the pointer is released. A press that
// something drawn over the toy took (a control, a card or an open list: game::PressTakenOver) paints
// nothing.
#include <memory>

#include "engine/core/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"

class Settings;
class TextureController;
namespace engine {
class AudioSource;
class Camera;
struct RaycastHit;
template <class T>
class TypeBuilder;
}  // namespace engine

class newTouchPainter : public engine::Component {
public:
    engine::Color color;
    std::shared_ptr<const engine::Prefab> effect;  // the hit effect: a template with a particle burst

    void Start() override;
    void Update() override;
    static void Describe(engine::TypeBuilder<newTouchPainter>& t);

private:
    void HitEffect(const engine::RaycastHit& hit);
    // The TextureController of the "Settings" object, or null.
    TextureController* FindController() const;

    engine::Ref<engine::Camera> cam;
    engine::Ref<Settings> _settings;
    engine::Ref<engine::AudioSource> _audio;
    engine::Ref<TextureController> _controller;  // found on start; looked up again only while missing
};
