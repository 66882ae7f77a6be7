#include "game/workshop/newTouchPainter.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Services.h"
#include "engine/scene/TypeRegistry.h"
#include "game/state/Settings.h"
#include "game/workshop/PointerRay.h"
#include "game/workshop/TextureController.h"

void newTouchPainter::Start() {
    _settings = &Settings::Of(scene());
    cam = GetComponent<engine::Camera>();
    // The current palette's first colour replaces the value set on the component; without a
    // palette, or with an empty one, that value stays.
    if (const Pallete* p = _settings->GetPallete(); p && !p->colors.empty()) color = p->colors[0];
    _audio = GetComponent<engine::AudioSource>();
    _controller = FindController();
}

TextureController* newTouchPainter::FindController() const {
    engine::GameObject* settingsObject = scene().Find("Settings");
    return settingsObject ? settingsObject->GetComponent<TextureController>() : nullptr;
}

// The template's data is shared and read-only, so the colour goes on each new instance's bursts.
void newTouchPainter::HitEffect(const engine::RaycastHit& hit) {
    if (!effect) return;
    engine::GameObject& made = scene().Instantiate(*effect, hit.point, engine::LookRotation(-hit.point));
    if (auto* burst = made.GetComponentInChildren<engine::ParticleBurst>()) burst->startColor = color;
}

void newTouchPainter::Update() {
    const engine::Input& input = services().input;
    if (input.PointerReleased() && _audio) _audio->Stop();
    if (!input.PointerHeld() || input.TouchCount() > 1 || !cam || game::PressTakenOver(*cam)) return;
    engine::RaycastHit hit;
    if (!game::CastPointer(*cam, hit) || !hit.gameObject()->CompareTag("Paintable")) return;
    auto* rend = hit.gameObject()->GetComponent<engine::Renderer>();
    auto* meshCollider = dynamic_cast<engine::MeshCollider*>(hit.collider);
    HitEffect(hit);
    if (_audio && !_audio->IsPlaying()) _audio->Play();
    if (!_controller) _controller = FindController();
    if (!_controller)
        throw std::runtime_error("the \"Settings\" object needs a TextureController to paint with");
    _controller->Draw(rend, color, hit.textureCoord, meshCollider);
}

void newTouchPainter::Describe(engine::TypeBuilder<newTouchPainter>& t) {
    t.Field("color", &newTouchPainter::color).Field("effect", &newTouchPainter::effect);
}
