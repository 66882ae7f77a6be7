// Joints: springs settle, fixed and character joints hold, a small rig of bones stays stable.
#include <cmath>

#include "engine/physics/CharacterJoint.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/SpringJoint.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

using engine::RigidBody;



class Joints : public PhysicsTest {
protected:
    RigidBody& Ball(const std::string& name, const Vec3& at, float mass, bool gravity, float radius = 0.25f) {
        GameObject& o = Make(name, at);
        o.AddComponent<engine::SphereCollider>().SetRadius(radius);
        auto& b = o.AddComponent<RigidBody>();
        b.SetMass(mass);
        b.SetUseGravity(gravity);
        return b;
    }
    RigidBody& Anchor(const std::string& name, const Vec3& at) {
        RigidBody& b = Ball(name, at, 1.0f, false);
        b.SetKinematic(true);
        return b;
    }
    template <class J>
    J& Join(RigidBody& a, RigidBody& b) {
        J& j = a.gameObject().AddComponent<J>();
        j.SetConnectedBody(&b);
        return j;
    }
    void Steps(int n) { host.Step(n, kStep); }
};

TEST_F(Joints, ASpringJoinedPairSettlesAtRest) {
    RigidBody& a = Ball("A", {0, 0, 0}, 1.0f, false);
    RigidBody& b = Ball("B", {2, 0, 0}, 1.0f, false);
    auto& spring = Join<engine::SpringJoint>(a, b);
    spring.spring = 50.0f;
    spring.damper = 1.0f;
    Steps(1);
    b.AddForce({1, 0, 0}, engine::ForceMode::Impulse);  // stretches the spring
    Steps(1000);
    EXPECT_LT(glm::length(a.Velocity() - b.Velocity()), 1e-3f);
    EXPECT_NEAR(a.Velocity().x, 0.5f, 1e-3f);  // the pair keeps the impulse's momentum
    EXPECT_NEAR(glm::distance(a.transform().Position(), b.transform().Position()), 2.0f, 1e-3f);
}

TEST_F(Joints, ABallHangingOnASpringComesToRest) {
    RigidBody& hook = Anchor("Hook", {0, 3, 0});
    RigidBody& ball = Ball("Ball", {0, 1, 0}, 1.0f, true);
    auto& spring = Join<engine::SpringJoint>(hook, ball);
    spring.spring = 200.0f;
    spring.damper = 0.5f;
    Steps(1500);
    EXPECT_LT(glm::length(ball.Velocity()), 1e-2f);
    const Vec3 p = ball.transform().Position();
    EXPECT_NEAR(p.x, 0.0f, 1e-3f);
    EXPECT_NEAR(p.z, 0.0f, 1e-3f);
    EXPECT_LT(p.y, 1.0f);   // it sags under its weight
    EXPECT_GT(p.y, 0.85f);  // but the spring carries it
}

TEST_F(Joints, AFixedJointCarriesItsBodyAlong) {
    RigidBody& carrier = Anchor("Carrier", {0, 0, 0});
    RigidBody& load = Ball("Load", {1, 0, 0}, 1.0f, true);
    Join<engine::FixedJoint>(carrier, load);
    for (int i = 1; i <= 100; ++i) {
        carrier.transform().SetPosition({0, 0.01f * static_cast<float>(i), 0});
        carrier.transform().SetEulerAngles({0, 0.5f * static_cast<float>(i), 0});
        Steps(1);
    }
    const Vec3 expected = carrier.transform().TransformPoint({1, 0, 0});
    EXPECT_LT(glm::distance(load.transform().Position(), expected), 0.02f);
    EXPECT_LT(engine::Angle(load.transform().Rotation(), carrier.transform().Rotation()), 2.0f);
}

TEST_F(Joints, ABodyAsleepOnAJointWakesWhenItsKinematicHolderMoves) {
    RigidBody& carrier = Anchor("Carrier", {0, 0, 0});
    RigidBody& load = Ball("Load", {1, 0, 0}, 1.0f, true);
    Join<engine::FixedJoint>(carrier, load);
    Steps(200);
    ASSERT_TRUE(load.IsSleeping());
    for (int i = 1; i <= 50; ++i) {
        carrier.transform().SetPosition({0, 0.02f * static_cast<float>(i), 0});
        Steps(1);
    }
    EXPECT_NEAR(load.transform().Position().y, 1.0f, 0.02f);
}

TEST_F(Joints, ACharacterJointHoldsTheTiedPointAndLimitsTheSwing) {
    RigidBody& shoulder = Anchor("Shoulder", {0, 0, 0});
    RigidBody& arm = Ball("Arm", {1, 0, 0}, 1.0f, true);
    Join<engine::CharacterJoint>(shoulder, arm);
    Steps(300);
    // The arm hangs from the shoulder's point, turned down by the 40 degree swing limit about z.
    EXPECT_NEAR(glm::length(arm.transform().Position()), 1.0f, 0.01f);
    const float swing = engine::Angle(arm.transform().Rotation(), shoulder.transform().Rotation());
    EXPECT_GT(swing, 30.0f);
    EXPECT_LT(swing, 42.0f);
    EXPECT_LT(glm::length(arm.Velocity()), 0.05f);
}

// The way the toy's bones are tied: bone 0 to every other bone by a character joint, every other pair
// by two springs, one on each; bone 0 rides on a bouncing ball, then stops. The bones wobble, but stay
// tied, stay close to their rest places and calm down.
TEST_F(Joints, ASmallRigOfBonesStaysStableAtTheDefaultStep) {
    RigidBody& root = Anchor("Bone0", {0, 5, 0});
    std::vector<RigidBody*> bones{&root};
    const Vec3 offsets[] = {{0.4f, 0, 0}, {0, 0.4f, 0}, {0, 0, 0.4f}, {-0.3f, 0.2f, 0}};
    for (int i = 0; i < 4; ++i)
        bones.push_back(&Ball("Bone" + std::to_string(i + 1), Vec3(0, 5, 0) + offsets[i], 0.2f, true, 0.1f));
    for (std::size_t i = 0; i < bones.size(); ++i)
        for (std::size_t j = 1; j < bones.size(); ++j) {
            if (i == j) continue;
            if (i == 0) {
                Join<engine::CharacterJoint>(*bones[0], *bones[j]);
            } else {
                auto& s = Join<engine::SpringJoint>(*bones[i], *bones[j]);
                s.spring = 200.0f;
                s.damper = 0.5f;
            }
        }
    float y = 5.0f, v = 0.0f;
    float fastest = 0.0f;
    for (int step = 0; step < 350; ++step) {  // 7 s of bouncing
        v = y < 1.0f ? 1.0f : v - 0.05f;
        y += v * 0.1f;
        root.transform().SetPosition({0, y, 0});
        Steps(1);
        for (std::size_t i = 1; i < bones.size(); ++i)
            fastest = std::max(fastest, glm::length(bones[i]->Velocity()));
    }
    EXPECT_LT(fastest, 15.0f);  // the root itself reverses at 5 units per second
    Steps(100);                 // 2 s still
    std::vector<Vec3> before;
    for (RigidBody* b : bones) before.push_back(b->transform().Position());
    Steps(50);
    for (std::size_t i = 1; i < bones.size(); ++i) {
        SCOPED_TRACE(bones[i]->gameObject().Name());
        const Vec3 p = bones[i]->transform().Position();
        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
        EXPECT_NEAR(glm::distance(p, root.transform().Position()), glm::length(offsets[i - 1]), 0.02f);
        EXPECT_LT(glm::distance(p, before[i]), 0.02f);  // no drift in the last second
        EXPECT_LT(glm::length(bones[i]->Velocity()), 0.3f);
    }
}

TEST_F(Joints, AJointWithoutABodyOnItsObjectSaysSoOnce) {
    RigidBody& b = Ball("B", {2, 0, 0}, 1.0f, false);
    Make("Loose").AddComponent<engine::SpringJoint>().SetConnectedBody(&b);
    Steps(5);
    EXPECT_EQ(LogCount(engine::LogLevel::Error, "SpringJoint on 'Loose' needs a RigidBody"), 1);
}

TEST_F(Joints, AJointLetsGoWhenItsConnectedBodyGoes) {
    RigidBody& hook = Anchor("Hook", {0, 3, 0});
    RigidBody& ball = Ball("Ball", {0, 1, 0}, 1.0f, true);
    RigidBody& other = Ball("Other", {5, 1, 0}, 1.0f, true);
    Join<engine::FixedJoint>(hook, ball);
    Join<engine::FixedJoint>(other, ball);
    Steps(10);
    host.scene().Destroy(ball.gameObject());
    Steps(10);
    EXPECT_LT(other.transform().Position().y, 0.9f);  // nothing holds it now: it falls
}

}  // namespace
}  // namespace physics_test
