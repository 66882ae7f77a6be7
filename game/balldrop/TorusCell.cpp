#include "game/balldrop/TorusCell.h"

#include "engine/physics/RigidBody.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Services.h"
#include "game/balldrop/GameSettings.h"

namespace {
constexpr std::string_view kBlackMaterial = "Black";
constexpr std::string_view kCopy = " (Instance)";  // what a renderer's own copy adds to the name

// A piece's own copy of the "Black" material is "Black (Instance)"; it is black all the same.
bool IsBlack(std::string_view name) {
    while (name.ends_with(kCopy)) name.remove_suffix(kCopy.size());
    return name == kBlackMaterial;
}
}  // namespace

void TorusCell::Awake() {
    const GameSettings& settings = GameSettings::Of(scene());
    if (auto* renderer = GetComponent<engine::Renderer>())
        for (const auto& m : renderer->materials())
            if (m && !IsBlack(m->Name())) m->SetColor(settings.colors.Toruses);
    auto* body = GetComponent<engine::RigidBody>();
    if (!body) return;
    const engine::Vec3 p = transform().Position();
    const engine::Vec3 out = glm::normalize(engine::Vec3(p.x, 2.0f, p.z));
    auto& random = services().random;
    body->AddForce(out * settings.brokeForce * random.Range(0.1f, 1.0f), engine::ForceMode::Impulse);
    body->AddTorque(out * settings.brokeForce * random.Range(0.1f, 1.0f), engine::ForceMode::Impulse);
}
