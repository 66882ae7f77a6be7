#include "game/balldrop/TorusCell.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Services.h"
#include "game/balldrop/GameSettings.h"

namespace {
constexpr std::string_view kBlackMaterial = "Black";
constexpr std::string_view kCopy = " (Instance)";  // what a renderer's own copy adds to the name
constexpr float kRise = 2.0f;  // upward part of a piece's flight, against an outward part of 1

// A piece's own copy of the "Black" material is "Black (Instance)"; it is black all the same.
bool IsBlack(std::string_view name) {
    while (name.ends_with(kCopy)) name.remove_suffix(kCopy.size());
    return name == kBlackMaterial;
}

// Outward from the tower's axis and up.
engine::Vec3 FlightOf(const engine::Vec3& p) {
    return glm::normalize(engine::Vec3(p.x, kRise, p.z));
}
}  // namespace

void TorusCell::Awake() {
    const GameSettings& settings = GameSettings::Of(scene());
    scale_ = transform().LocalScale();
    nearZone_ = settings.pieceNearZone;
    if (auto* renderer = GetComponent<engine::Renderer>())
        for (const auto& m : renderer->materials())
            if (m && !IsBlack(m->Name())) m->SetColor(settings.colors.Toruses);
    auto* body = GetComponent<engine::RigidBody>();
    if (!body) return;
    const engine::Vec3 out = FlightOf(transform().Position());
    auto& random = services().random;
    body->AddForce(out * settings.brokeForce * random.Range(0.1f, 1.0f), engine::ForceMode::Impulse);
    body->AddTorque(out * settings.brokeForce * random.Range(0.1f, 1.0f), engine::ForceMode::Impulse);
}

void TorusCell::Update() {
    const engine::Camera* camera = engine::Camera::Main(scene());
    if (!camera || nearZone_ <= 0.0f) return;
    const float depth = camera->WorldToScreenPoint(transform().Position()).z;
    const float left = std::clamp((depth - 0.5f * nearZone_) / (0.5f * nearZone_), 0.0f, 1.0f);
    if (left <= 0.0f) {
        gameObject().SetActive(false);
        return;
    }
    if (transform().LocalScale() != scale_ * left) transform().SetLocalScale(scale_ * left);
}
