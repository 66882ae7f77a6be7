// Jelly meshes that lag behind their object and settle, and the joint web between a skin's bones.
#include <gtest/gtest.h>

#include "engine/physics/CharacterJoint.h"
#include "engine/physics/SpringJoint.h"
#include "engine/render/InstallRendering.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshPrimitives.h"
#include "game/toybody/SoftBody.h"
#include "game/toybody/SoftbodyCenter.h"
#include "tests/support/GameHost.h"

using engine::Vec3;

namespace {

struct Jelly {
    explicit Jelly(const std::string& fields = "{}") {
        engine::InstallRendering(h.host.host(), engine::RenderMode::Null);  // the built-in meshes
        h.host.LoadSceneJson(R"({"objects": [{"name": "Toy", "components": [
          {"type": "MeshFilter", "fields": {"mesh": {"asset": "builtin/Quad.mesh"}}},
          {"type": "SoftBody", "fields": )" +
                             fields + "}]}]}");
        shared = h.host.services().assets.Load<engine::Mesh>("builtin/Quad.mesh");
        h.host.Step(1, 0.001f);  // no physics step yet
    }
    const std::vector<Vec3>& Shown() { return h.host.Get<engine::MeshFilter>("Toy").sharedMesh->Vertices(); }
    void Physics(int steps = 1) { h.host.Step(steps, 0.02f); }
    engine::test::GameHost h;
    const engine::Mesh restMesh = engine::MakeQuad();  // what the built-in quad holds
    const engine::Mesh* rest = &restMesh;
    std::shared_ptr<engine::Mesh> shared;
};

TEST(SoftBody, AStillObjectKeepsItsRestShapeAndTheSharedMeshIsNeverChanged) {
    Jelly j;
    j.Physics(10);
    ASSERT_NE(j.h.host.Get<engine::MeshFilter>("Toy").sharedMesh, j.shared)
        << "the object draws its own copy";
    for (std::size_t i = 0; i < j.rest->Vertices().size(); ++i)
        EXPECT_LT(glm::distance(j.Shown()[i], j.rest->Vertices()[i]), 1e-5f);
    j.h.host.Object("Toy").transform().SetPosition({0, 1, 0});
    j.Physics(3);
    EXPECT_EQ(j.shared->Vertices(), j.rest->Vertices()) << "the shared mesh is never changed";
}

TEST(SoftBody, AMovedObjectsVerticesLagThenSettle) {
    Jelly j;
    const Vec3 d{1, 0, 0};
    j.h.host.Object("Toy").transform().SetPosition(d);
    j.Physics();
    for (const SoftbodyVertex& v : j.h.host.Get<SoftBody>("Toy").Vertices())
        EXPECT_LT(glm::distance(v.velocity, d * 0.75f), 1e-5f);  // d x stiffness / mass x damping
    EXPECT_LT(glm::distance(j.Shown()[0], j.rest->Vertices()[0] - d * 0.25f), 1e-5f);
    j.Physics(200);
    EXPECT_LT(glm::distance(j.Shown()[0], j.rest->Vertices()[0]), 1e-3f);
}

TEST(SoftBody, IntensityBlendsFromTheRestShapeToTheSimulation) {
    for (float intensity : {0.0f, 0.5f}) {
        Jelly j(R"({"intensity": )" + std::to_string(intensity) + "}");
        j.h.host.Object("Toy").transform().SetPosition({1, 0, 0});
        j.Physics();
        const Vec3 expected = j.rest->Vertices()[0] - Vec3(0.25f, 0, 0) * (intensity / 1.0f);
        EXPECT_LT(glm::distance(j.Shown()[0], expected), 1e-5f) << intensity;
    }
}

TEST(SoftBody, AMassOfZeroIsRefusedByName) {
    Jelly j(R"({"mass": 0})");
    EXPECT_TRUE(j.h.Log().Contains(engine::LogLevel::Error, "SoftBody on 'Toy': mass must be above 0"));
    j.Physics(3);  // stays rigid, nothing divides by zero
    EXPECT_EQ(j.h.host.Get<engine::MeshFilter>("Toy").sharedMesh, j.shared);
}

TEST(SoftBody, TheBonesAreTiedFirstToAllAndTheOthersPairwise) {
    for (int bones : {1, 3}) {
        engine::test::GameHost h;
        std::string children;
        for (int b = 0; b < bones; ++b)
            children += std::string(b ? ", " : "") + R"({"name": "Bone)" + std::to_string(b) +
                        R"(", "components": [{"type": "SphereCollider"}, {"type": "RigidBody"}]})";
        h.host.LoadSceneJson(R"({"objects": [{"name": "Skin", "components": [{"type": "SoftbodyCenter",
          "fields": {"armature": {"ref": "Skin/Armature"}}}], "children": [{"name": "Armature", "children": [)" +
                             children + "]}]}]}");
        h.host.Get<SoftbodyCenter>("Skin").SetBones();
        const auto count = [&](int b, auto* type) {
            using T = std::remove_pointer_t<decltype(type)>;
            return h.host.Object("Skin/Armature/Bone" + std::to_string(b)).GetComponents<T>().size();
        };
        if (bones == 1) {
            EXPECT_EQ(count(0, static_cast<engine::CharacterJoint*>(nullptr)), 0u);
            continue;
        }
        EXPECT_EQ(count(0, static_cast<engine::CharacterJoint*>(nullptr)), 2u);
        EXPECT_EQ(count(0, static_cast<engine::SpringJoint*>(nullptr)), 0u);
        for (int b : {1, 2}) {
            EXPECT_EQ(count(b, static_cast<engine::SpringJoint*>(nullptr)), 1u) << b;
            EXPECT_FLOAT_EQ(h.host.Object("Skin/Armature/Bone" + std::to_string(b))
                                .GetComponent<engine::SpringJoint>()
                                ->spring,
                            200.0f);
        }
    }
}

}  // namespace
