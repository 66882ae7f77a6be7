/*
 * Gives a ring its own paintable texture, turns it each physics step and takes it apart when
 * broken. Awake and run-time callers both go through Create, which has to succeed before
 * PaintedTexture holds a texture. Break hides the ring at once but leaves the object alive until
 * the wait in BreakWithTimer is over.
 */
#include "game/balldrop/Torus.h"

#include <stdexcept>

#include "engine/core/Texture.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TypeRegistry.h"
#include "game/balldrop/DropSounds.h"
#include "game/balldrop/ScoreController.h"

void Torus::Awake() {
    Create();
}

void Torus::Create() {
    // A second pass would take the private copy for the original and copy it again.
    if (created_) return;
    created_ = true;
    gameObject().SetLayer(kLayer);
    auto* renderer = GetComponent<engine::MeshRenderer>();
    auto material = renderer ? renderer->material() : nullptr;
    _mainTexture = material ? material->MainTexture() : nullptr;
    if (!_mainTexture)
        throw std::runtime_error("ring '" + gameObject().Path() +
                                 "' needs a renderer whose material has a main texture");
    // Painting changes pixels, so it must not touch a texture that other rings may share.
    _texture = std::make_shared<engine::Texture>(*_mainTexture);  // one copy of all the pixels
    _texture->SetWrap(engine::TextureWrap::Repeat);
    material->SetMainTexture(_texture);
    _texture->Apply();
}

void Torus::FixedUpdate() {
    if (speed != 0.0f) transform().Rotate(engine::kUp, speed);
}

void Torus::Break(float timer) {
    if (engine::GameObject* manager = scene().Find("LevelManager"))
        if (auto* score = manager->GetComponent<ScoreController>()) score->AddPoint();
    // The ring object itself stays active because its pieces are its children; only its renderer
    // and collider are switched off.
    if (transform().ChildCount() > 0) transform().GetChild(0)->gameObject().SetActive(true);
    if (auto* renderer = GetComponent<engine::MeshRenderer>()) renderer->SetEnabled(false);
    if (auto* collider = GetComponent<engine::MeshCollider>()) collider->SetEnabled(false);
    DropSounds::Play(scene(), &DropSounds::ringBreak);
    StartRoutine(BreakWithTimer(timer));
    speed = 0.0f;
}

engine::Routine Torus::BreakWithTimer(float timer) {
    co_await engine::WaitSeconds{timer};
    scene().Destroy(gameObject());
}

void Torus::Describe(engine::TypeBuilder<Torus>& t) {
    t.PrivateField("speed", &Torus::speed).Operation("Break", &Torus::Break);
}
