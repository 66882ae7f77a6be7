#include "game/balldrop/TorusCell.h"

#include "engine/physics/RigidBody.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Services.h"
#include "game/balldrop/GameSettings.h"

void TorusCell::Awake() {
    const GameSettings& settings = GameSettings::Of(scene());
    if (auto* renderer = GetComponent<engine::Renderer>())
        for (const auto& m : renderer->materials())
            if (m && m->Name() != "Black") m->SetColor(settings.colors.Toruses);
    auto* body = GetComponent<engine::RigidBody>();
    if (!body) return;
    const engine::Vec3 p = transform().Position();
    const engine::Vec3 out = glm::normalize(engine::Vec3(p.x, 2.0f, p.z));
    auto& random = services().random;
    body->AddForce(out * settings.brokeForce * random.Range(0.1f, 1.0f), engine::ForceMode::Impulse);
    body->AddTorque(out * settings.brokeForce * random.Range(0.1f, 1.0f), engine::ForceMode::Impulse);
}
