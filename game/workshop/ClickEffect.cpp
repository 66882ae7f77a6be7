#include "game/workshop/ClickEffect.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Services.h"
#include "game/workshop/Buttons3d.h"
#include "game/workshop/PointerRay.h"

void ClickEffect::Start() {
    _cam = GetComponent<engine::Camera>();
}

void ClickEffect::Update() {
    const engine::Input& input = services().input;
    if (!input.PointerPressed() || input.TouchCount() > 1 || !_cam || game::PressTakenOver(*_cam)) return;
    engine::RaycastHit hit;
    if (!game::CastPointer(*_cam, hit)) return;
    auto* button = hit.gameObject()->GetComponent<Buttons3d>();
    if (!button || !button->effect) return;
    engine::GameObject& made =
        scene().Instantiate(*button->effect, hit.point, engine::LookRotation(-hit.point));
    OnLayer(made, hit.gameObject()->Layer());
}

// The effect shows where its button does: drawn by the camera that draws the button.
void ClickEffect::OnLayer(engine::GameObject& o, int layer) {
    // The recursion reaches every descendant, since setting the layer here is done one object at a
    // time.
    o.SetLayer(layer);
    for (engine::Transform* child : o.transform().Children()) OnLayer(child->gameObject(), layer);
}
