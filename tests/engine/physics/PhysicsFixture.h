#pragma once
// A host with physics installed and an empty scene loaded. Tests make objects in code (Make, MakeMesh)
// or load a scene of their own.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/InstallPhysics.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshFilter.h"
#include "tests/support/TestHost.h"

namespace physics_test {

// One physics step per frame at this frame time.
inline constexpr float kStep = 0.02f;


using engine::GameObject;
using engine::LayerMask;
using engine::PhysicsWorld;
using engine::RaycastHit;
using engine::Vec2;
using engine::Vec3;

class PhysicsTest : public ::testing::Test {
protected:
    explicit PhysicsTest(const engine::test::TestHost::Registrar& extra = {})
        : host([extra](engine::TypeRegistry& r) {
              engine::RegisterPhysicsTypes(r);
              if (extra) extra(r);
          }) {
        engine::InstallPhysics(host.host());
        host.LoadSceneJson(R"({"objects": []})");
    }

    PhysicsWorld& world() { return host.services().Get<PhysicsWorld>(); }

    GameObject& Make(const std::string& name, const Vec3& position = {0, 0, 0}) {
        GameObject& o = host.scene().CreateObject(name);
        o.transform().SetPosition(position);
        return o;
    }
    // An object that draws `mesh` and collides with it through a MeshCollider.
    GameObject& MakeMesh(const std::string& name, std::shared_ptr<engine::Mesh> mesh,
                         const Vec3& position = {0, 0, 0}) {
        GameObject& o = Make(name, position);
        o.AddComponent<engine::MeshFilter>().SetSharedMesh(std::move(mesh));
        o.AddComponent<engine::MeshCollider>();
        return o;
    }
    GameObject& MakeBox(const std::string& name, const Vec3& position, const Vec3& size = {1, 1, 1}) {
        GameObject& o = Make(name, position);
        o.AddComponent<engine::BoxCollider>().SetSize(size);
        return o;
    }

    bool Cast(const Vec3& origin, const Vec3& direction, RaycastHit& hit,
              float maxDistance = PhysicsWorld::kUnlimited, LayerMask mask = LayerMask::Default()) {
        return world().Raycast(origin, direction, maxDistance, mask, hit);
    }
    // The object a ray hits first, or nullptr.
    GameObject* FirstHit(const Vec3& origin, const Vec3& direction, LayerMask mask = LayerMask::Default()) {
        RaycastHit hit;
        return Cast(origin, direction, hit, PhysicsWorld::kUnlimited, mask) ? hit.gameObject() : nullptr;
    }

    int LogCount(engine::LogLevel level, const std::string& part) {
        int n = 0;
        for (const auto& line : host.LogLines().Lines())
            if (line.level == level && line.text.find(part) != std::string::npos) ++n;
        return n;
    }

    engine::test::TestHost host;
};

}  // namespace physics_test
