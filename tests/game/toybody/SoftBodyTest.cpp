// Jelly meshes that lag behind their object and settle, and the joint web between a skin's bones.
#include <gtest/gtest.h>

#include <cmath>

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

// One object, Toy, with the built-in quad and a SoftBody whose fields a test can pass as JSON.
// Three meshes are compared: shared is the asset that any object using the quad gets, restMesh is
// built separately and so cannot change along with it, and Shown() reads what the object draws at
// the moment.
struct Jelly {
    explicit Jelly(const std::string& fields = "{}") {
        engine::InstallRendering(h.host.host(), engine::RenderMode::Null);  // the built-in meshes
        h.host.LoadSceneJson(R"({"objects": [{"name": "Toy", "components": [
          {"type": "MeshFilter", "fields": {"mesh": {"asset": "builtin/Quad.mesh"}}},
          {"type": "SoftBody", "fields": )" +
                             fields + "}]}]}");
        shared = h.host.services().assets.Load<engine::Mesh>("builtin/Quad.mesh");
        // A millisecond is enough for the components to start and take their rest positions, which
        // must happen before a test moves the object.
        h.host.Step(1, 0.001f);  // no physics step yet
    }
    const std::vector<Vec3>& Shown() { return h.host.Get<engine::MeshFilter>("Toy").sharedMesh->Vertices(); }
    // Each step lasts 0.02 s and carries one physics step, which the tests with exact values after
    // a single call rely on.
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
    // Moving the object after start-up leaves the simulated vertices behind at the old place, and
    // that gap is the pull they feel.
    j.h.host.Object("Toy").transform().SetPosition(d);
    j.Physics();
    for (const SoftbodyVertex& v : j.h.host.Get<SoftBody>("Toy").Vertices())
        EXPECT_LT(glm::distance(v.velocity, d * 0.75f), 1e-5f);  // d x stiffness / mass x damping
    // After one step the vertex has covered 0.75 of the way. Seen from the object, which is
    // already at the new place, it trails by the remaining 0.25 along x.
    EXPECT_LT(glm::distance(j.Shown()[0], j.rest->Vertices()[0] - d * 0.25f), 1e-5f);
    // The way to rest is a damped swing. In the second step the velocity is (0.75 + 0.25) x 0.75 =
    // 0.75 again, which carries the vertex 0.5 past its target, so it takes many steps to settle.
    j.Physics(200);
    EXPECT_LT(glm::distance(j.Shown()[0], j.rest->Vertices()[0]), 1e-3f);
}

TEST(SoftBody, IntensityBlendsFromTheRestShapeToTheSimulation) {
    for (float intensity : {0.0f, 0.5f}) {
        Jelly j(R"({"intensity": )" + std::to_string(intensity) + "}");
        j.h.host.Object("Toy").transform().SetPosition({1, 0, 0});
        j.Physics();
        // Intensity 0 shows the rest shape although the simulation lags by 0.25; intensity 0.5
        // shows half of that lag, 0.125.
        const Vec3 expected = j.rest->Vertices()[0] - Vec3(0.25f, 0, 0) * (intensity / 1.0f);
        EXPECT_LT(glm::distance(j.Shown()[0], expected), 1e-5f) << intensity;
    }
}

// The plain formulas of one spring step, as the step is defined, for comparison bit for bit.
SoftbodyVertex Reference(SoftbodyVertex v, const Vec3& target, float mass, float stiffness, float damping) {
    // The order matters: the velocity takes in this step's force before it is damped, and the
    // position moves by the new velocity, not by the old one.
    v.force = (target - v.position) * stiffness;
    v.velocity = (v.velocity + v.force / mass) * damping;
    v.position += v.velocity;
    // The three vectors are added before the length is taken. Below the threshold the position
    // lands exactly on the target, while force and velocity keep their last values.
    if (glm::length(v.velocity + v.force + v.force / mass) < SoftbodyVertex::kAtRest) v.position = target;
    return v;
}

// The step works out 1 / mass and the squared rest threshold once; the results must not move by a bit,
// also for lengths right around the threshold and masses that are and are not powers of two.
TEST(SoftbodyVertex, TheSharedStepConstantsGiveTheVeryResultsOfThePlainFormulas) {
    // A fixed seed and a hand-written generator give the same cases on every run and with every
    // standard library.
    std::uint32_t seed = 12345;
    const auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        // The upper 24 bits fit a float exactly, so the result lies in [-0.5, 0.5) with no
        // rounding.
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24) - 0.5f;
    };
    int snapped = 0;
    // For 3, 0.7 and 0.001 the float 1 / mass is itself rounded, so a plain multiplication by it
    // can differ from the division in the last bit. These masses would show such a difference; the
    // powers of two would not.
    for (const float mass : {1.0f, 0.5f, 2.0f, 4.0f, 3.0f, 0.7f, 1e-3f}) {
        // With stiffness 1 and damping 0.75 a resting vertex under a pull d gets the force d, the
        // velocity 0.75 d / mass and the acceleration d / mass. For mass 1 their sum is 2.75 d.
        const SpringStep step(mass, 1.0f, 0.75f);
        // From rest, the tested length is |d| (1 + 1.75 / mass) for a pull d: aim it at the threshold.
        const float nearRest = SoftbodyVertex::kAtRest / (1.0f + 1.75f / mass);
        for (int i = 0; i < 20000; ++i) {
            const SoftbodyVertex start(0, Vec3(next(), next(), next()));
            // The small offset along z keeps a draw of three zeros from being normalised, which
            // would divide by zero.
            const Vec3 pull = glm::normalize(Vec3(next(), next(), next()) + Vec3(0, 0, 1e-3f));
            // Three cases in four have a length between 0.9 and 1.1 times the one that meets the
            // threshold, so they fall on both sides of it. The fourth takes any length from -0.15
            // to 0.15.
            const float length = i % 4 ? nearRest * (1.0f + 0.2f * next()) : 0.3f * next();
            const Vec3 target = start.position + pull * length;
            SoftbodyVertex shared = start;
            shared.Shake(target, step);
            const SoftbodyVertex plain = Reference(start, target, mass, 1.0f, 0.75f);
            ASSERT_EQ(shared.position, plain.position) << "mass " << mass << ", case " << i;
            ASSERT_EQ(shared.velocity, plain.velocity) << "mass " << mass << ", case " << i;
            snapped += plain.position == target;
        }
    }
    // Seven masses with 20000 cases each make 140000, of which 105000 are aimed at the threshold.
    // Without this count the test could pass while hardly touching the snap to the target.
    EXPECT_GT(snapped, 20000) << "too few cases reached the rest test's threshold";
    // The squared threshold must be the smallest float whose root reaches kAtRest. Only then does
    // comparing squared lengths decide like comparing lengths; the next float below it must
    // already count as at rest.
    const float edge = SpringStep(1.0f, 1.0f, 0.75f).atRestSquared;
    EXPECT_GE(std::sqrt(edge), SoftbodyVertex::kAtRest);
    EXPECT_LT(std::sqrt(std::nextafter(edge, 0.0f)), SoftbodyVertex::kAtRest);
}

// A whole mesh stepped at once gives, bit for bit, what stepping each vertex with Shake toward its
// TransformPoint target and reading it back with InverseTransformPoint gives, under a turned, scaled
// parent, with a mass that is not a power of two.
TEST(SoftbodyVertices, TheWholeMeshStepIsTheOneVertexStepForEachVertex) {
    engine::test::GameHost h;
    h.host.LoadSceneJson(
        R"({"objects": [{"name": "Arm", "transform": {"rotation": [10, 20, 30], "scale": [1.5, 0.7, 1]},
      "children": [{"name": "Toy", "transform": {"position": [0.3, -2, 1], "rotation": [0, 45, 5]}}]}]})");
    engine::Transform& t = h.host.Object("Arm/Toy").transform();
    const std::vector<Vec3> rest = engine::MakeSphere(0.5f, 13, 7).Vertices();
    SoftbodyVertices all;
    // Reset puts the vertices at their world positions, the same places that TransformPoint gives
    // the single ones below.
    all.Reset(rest, t.LocalToWorld());
    std::vector<SoftbodyVertex> one;
    for (std::size_t i = 0; i < rest.size(); ++i)
        one.emplace_back(static_cast<int>(i), t.TransformPoint(rest[i]));
    std::vector<Vec3> shown;
    for (int step = 0; step < 40; ++step) {
        // The path mixes several kinds of motion: a sideways push for 10 steps, a turn of 7
        // degrees a step for 20, and a drift along z to the end, so the vertices are never simply
        // at rest.
        t.SetPosition(t.Position() + Vec3(step < 10 ? 0.1f : 0.0f, 0.0f, 0.05f));
        t.Rotate({0, 1, 0}, step < 20 ? 7.0f : 0.0f);
        const SpringStep k(0.7f, 1.3f, 0.75f);
        // The list for the shown vertices starts out empty, so Step also has to give it an entry
        // for each vertex.
        all.Step(t.LocalToWorld(), glm::inverse(t.LocalToWorld()), k, 0.6f, shown);
        for (std::size_t i = 0; i < rest.size(); ++i) {
            // This Shake takes the plain numbers instead of a SpringStep, so both ways of calling
            // it are held to the same result.
            one[i].Shake(t.TransformPoint(rest[i]), 0.7f, 1.3f, 0.75f);
            const SoftbodyVertex v = all.At(i);
            ASSERT_EQ(v.position, one[i].position) << "step " << step << ", vertex " << i;
            ASSERT_EQ(v.velocity, one[i].velocity) << "step " << step << ", vertex " << i;
            ASSERT_EQ(shown[i], glm::mix(rest[i], t.InverseTransformPoint(one[i].position), 0.6f))
                << "step " << step << ", vertex " << i;
        }
    }
}

TEST(SoftBody, AMassOfZeroIsRefusedByName) {
    Jelly j(R"({"mass": 0})");
    EXPECT_TRUE(j.h.Log().Contains(engine::LogLevel::Error, "SoftBody on 'Toy': mass must be above 0"));
    j.Physics(3);  // stays rigid, nothing divides by zero
    // A running body would draw a copy of its own. Still having the shared mesh shows that the
    // refused one never started to deform anything.
    EXPECT_EQ(j.h.host.Get<engine::MeshFilter>("Toy").sharedMesh, j.shared);
}

TEST(SoftBody, TheBonesAreTiedFirstToAllAndTheOthersPairwise) {
    // A single bone has no partner and must get no joint. Three are the fewest that have both a
    // first bone and a pair among the others.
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
        // The pointer only carries the joint type into the lambda and is never followed, which is
        // why null will do.
        const auto count = [&](int b, auto* type) {
            using T = std::remove_pointer_t<decltype(type)>;
            return h.host.Object("Skin/Armature/Bone" + std::to_string(b)).GetComponents<T>().size();
        };
        if (bones == 1) {
            EXPECT_EQ(count(0, static_cast<engine::CharacterJoint*>(nullptr)), 0u);
            continue;
        }
        // One joint for each of the two other bones, both held by the first.
        EXPECT_EQ(count(0, static_cast<engine::CharacterJoint*>(nullptr)), 2u);
        EXPECT_EQ(count(0, static_cast<engine::SpringJoint*>(nullptr)), 0u);
        // Bones 1 and 2 carry one spring each, so neither of the two is left without one.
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
