/*
 * Builds the ring mesh by arithmetic and sets up the host, scene and ring objects that the physics
 * benchmarks work on. The constructor does all the setup, so the accessors can count on a loaded
 * scene. rings_ holds plain pointers indexed by ring number; Turn walks that list and Break
 * empties a slot in it, which is how a broken ring stops turning.
 */
#include "bench/engine/physics/Tower.h"

#include <cmath>
#include <filesystem>

#include "engine/physics/InstallPhysics.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"

namespace bench {

using engine::Vec2;
using engine::Vec3;

std::shared_ptr<engine::Mesh> RingMesh() {
    constexpr int kAround = 50, kTube = 20;
    constexpr float kRadius = 2.0f, kTubeRadius = 0.25f, kGap = 0.9f, kTau = 6.2831853f;
    std::vector<Vec3> v;
    std::vector<Vec2> uv;
    // Both loops include their upper bound: 51 sections of 21 vertices, 1,071 in all. The last
    // vertex of a section repeats the first one's position, because the seam needs v = 1 as well
    // as v = 0.
    for (int i = 0; i <= kAround; ++i) {
        const float a = kGap + (kTau - kGap) * static_cast<float>(i) / kAround;
        for (int j = 0; j <= kTube; ++j) {
            const float b = kTau * static_cast<float>(j) / kTube;
            const float r = kRadius + kTubeRadius * std::cos(b);
            v.push_back({r * std::cos(a), kTubeRadius * std::sin(b), r * std::sin(a)});
            uv.push_back({static_cast<float>(i) / kAround, static_cast<float>(j) / kTube});
        }
    }
    std::vector<std::uint32_t> idx;
    for (std::uint32_t i = 0; i < kAround; ++i)
        for (std::uint32_t j = 0; j < kTube; ++j) {
            // The same tube point on neighbouring sections, 21 indices apart: i = 1, j = 2 gives
            // 23 and 44, so the triangles (23, 44, 24) and (24, 44, 45).
            const std::uint32_t a = i * (kTube + 1) + j, b = a + kTube + 1;
            idx.insert(idx.end(), {a, b, a + 1, a + 1, b, b + 1});
        }
    auto m = std::make_shared<engine::Mesh>();
    m->SetName("ring");
    m->SetVertices(std::move(v));
    m->SetUvs(std::move(uv));
    m->SetIndices(std::move(idx));
    return m;
}

Tower::Tower() {
    engine::RegisterRenderTypes(types_);
    engine::RegisterPhysicsTypes(types_);
    engine::HostSettings settings;
    settings.headless = true;
    host_ = std::make_unique<engine::Host>(types_, engine::ProjectSettings::Defaults(),
                                           std::filesystem::temp_directory_path(), settings);
    engine::InstallPhysics(*host_);
    host_->services().scenes.LoadNow(engine::SceneDesc{"Tower", "", {}});
    const auto mesh = RingMesh();
    for (int i = 0; i < kRings; ++i) {
        engine::GameObject& ring = scene().CreateObject("Ring" + std::to_string(i));
        ring.SetLayer(8);
        ring.transform().SetPosition({0, -kStepLength * static_cast<float>(i), 0});
        ring.transform().SetEulerAngles({0, 10.0f * static_cast<float>(i), 0});
        ring.AddComponent<engine::MeshFilter>().SetSharedMesh(mesh);
        ring.AddComponent<engine::MeshCollider>();
        rings_.push_back(&ring);
    }
}

Tower::~Tower() = default;

engine::Scene& Tower::scene() {
    return *host_->services().scenes.Active();
}
engine::PhysicsWorld& Tower::world() {
    return host_->services().Get<engine::PhysicsWorld>();
}

void Tower::Turn() {
    for (engine::GameObject* r : rings_)
        if (r) r->transform().Rotate(engine::kUp, kTurn);
}

// Takes a ring from 0 to 99 that is still whole, since the slot is dereferenced before it is
// cleared. The slot stays in the list, so the other rings keep their numbers.
void Tower::Break(int ring) {
    engine::GameObject*& r = rings_[static_cast<std::size_t>(ring)];
    r->GetComponent<engine::MeshCollider>()->SetEnabled(false);
    r = nullptr;
}

}  // namespace bench
