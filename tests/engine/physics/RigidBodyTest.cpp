// Rigid bodies: impulses, gravity, write-back, kinematic bodies, teleports, contacts and refused masses.
#include <cmath>
#include <limits>

#include "engine/physics/PhysicsError.h"
#include "tests/engine/physics/PhysicsFixture.h"
#include "tests/engine/physics/TestMeshes.h"

namespace physics_test {
namespace {

using engine::ForceMode;
using engine::RigidBody;



class Bodies : public PhysicsTest {
protected:
    // Adds the body to an object that is already set up, so callers put their colliders on first.
    // The returned reference points at the component and must not be used once the object is
    // destroyed.
    RigidBody& Body(GameObject& o, float mass, bool gravity) {
        auto& b = o.AddComponent<RigidBody>();
        b.SetMass(mass);
        b.SetUseGravity(gravity);
        return b;
    }
    RigidBody& Ball(const std::string& name, const Vec3& at, float mass, bool gravity, float radius = 0.5f) {
        GameObject& o = Make(name, at);
        o.AddComponent<engine::SphereCollider>().SetRadius(radius);
        return Body(o, mass, gravity);
    }
    void Steps(int n) { host.Step(n, kStep); }
};

// Compares each axis on its own, so a failure names the axis that is off. A tolerance of 0 demands
// equality.
void ExpectNear(const Vec3& got, const Vec3& want, float tolerance) {
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
    EXPECT_NEAR(got.z, want.z, tolerance);
}

// The same impulse is given once before the first step and once to a body that has been stepped.
// Both must end at impulse / mass: for mass 0.5 that is (6, -2, 4).
TEST_F(Bodies, AnImpulseJOnMassMGivesVelocityJOverM) {
    const Vec3 impulse(3, -1, 2);
    for (float mass : {0.5f, 2.0f, 10.0f}) {
        SCOPED_TRACE(mass);
        RigidBody& early = Ball("Early", {0, 0, 0}, mass, false);
        early.AddForce(impulse, ForceMode::Impulse);  // before the body is in the simulation
        // Far above the first ball, so the two never touch and change each other's velocity.
        RigidBody& late = Ball("Late", {0, 50, 0}, mass, false);
        Steps(1);
        late.AddForce(impulse, ForceMode::Impulse);
        ExpectNear(late.Velocity(), impulse / mass, 1e-6f);
        Steps(1);
        ExpectNear(early.Velocity(), impulse / mass, 1e-6f);
        ExpectNear(late.Velocity(), impulse / mass, 1e-6f);
        // The early impulse must count from the very first step, so two steps of travel are
        // expected: (0.24, -0.08, 0.16) for mass 0.5.
        ExpectNear(early.transform().Position(), impulse / mass * (2 * kStep), 1e-5f);
        // The next mass reuses these starting points. Old balls left there would overlap the new
        // ones, and the contacts would spoil the velocities.
        host.scene().Destroy(early.gameObject());
        host.scene().Destroy(late.gameObject());
        Steps(1);
    }
}

TEST_F(Bodies, ATorqueImpulseTurnsByItOverTheInertia) {
    RigidBody& ball = Ball("Ball", {0, 0, 0}, 2.0f, false);  // I = 2/5 m r^2 = 0.2
    // Drag would eat into the spin during the step, and the expected 0.1 / 0.2 = 0.5 rad/s would
    // no longer hold.
    ball.SetAngularDrag(0);
    ball.AddTorque({0, 0.1f, 0}, ForceMode::Impulse);
    GameObject& brick = Make("Brick", {5, 0, 0});
    brick.AddComponent<engine::BoxCollider>().SetSize({1, 2, 3});  // I_x = m (2^2 + 3^2) / 12
    RigidBody& brickBody = Body(brick, 1.0f, false);
    Steps(1);
    // Given after the step and read back without another one, so the impulse must show in the
    // angular velocity at once: 0.5 / (13 / 12) is about 0.46 rad/s.
    brickBody.AddTorque({0.5f, 0, 0}, ForceMode::Impulse);
    ExpectNear(ball.AngularVelocity(), {0, 0.5f, 0}, 1e-5f);
    ExpectNear(brickBody.AngularVelocity(), {0.5f * 12.0f / 13.0f, 0, 0}, 1e-5f);
    // By the inertia alone this would add about 92 rad/s; the speed read back must stop at the
    // body's own limit.
    brickBody.AddTorque({100, 0, 0}, ForceMode::Impulse);
    EXPECT_NEAR(glm::length(brickBody.AngularVelocity()), brickBody.maxAngularVelocity, 1e-4f);
}

TEST_F(Bodies, GravityPullsOnlyBodiesThatUseIt) {
    RigidBody& falling = Ball("Falling", {0, 0, 0}, 1.0f, true);
    RigidBody& floating = Ball("Floating", {5, 0, 0}, 1.0f, false);
    // Fifty steps of 0.02 s make one second, so the falling speed equals g.
    Steps(50);
    ExpectNear(falling.Velocity(), {0, -9.81f, 0}, 1e-3f);
    ExpectNear(floating.Velocity(), {0, 0, 0}, 0.0f);
    // Each step: v += g dt, then x += v dt.
    const float drop = 9.81f * kStep * kStep * 50 * 51 / 2;
    // The steps add up to 1 + 2 + ... + 50 = 1275 times g dt^2, a drop of about 5.003. The
    // continuous formula g t^2 / 2 gives 4.905, which this tolerance would reject.
    EXPECT_NEAR(falling.transform().Position().y, -drop, 1e-3f);
    EXPECT_EQ(floating.transform().Position(), Vec3(5, 0, 0));
}

TEST_F(Bodies, TurningBodiesWriteTheirRotationBack) {
    RigidBody& ball = Ball("Ball", {0, 0, 0}, 1.0f, false);
    ball.SetAngularDrag(0);
    ball.SetAngularVelocity({0, 2.0f, 0});
    Steps(25);  // 0.5 s at 2 rad/s: one radian about y
    // 57.29578 degrees is one radian. The check takes the angle between the two rotations, so it
    // does not depend on the sign of either quaternion.
    const float degrees = engine::Angle(ball.transform().Rotation(), engine::AngleAxis(57.29578f, {0, 1, 0}));
    EXPECT_LT(degrees, 0.5f);
}

// The pusher is driven by its transform alone. The boxes' faces start 0.6 apart, so at 0.05 a step
// they meet after about 12 of the 30 steps, and the rest of the way pushes the crate.
TEST_F(Bodies, KinematicBodiesFollowTheirObjectsAndPushOthers) {
    GameObject& pusher = MakeBox("Pusher", {0, 0, 0});
    Body(pusher, 1.0f, false).SetKinematic(true);
    RigidBody& crate = Body(MakeBox("Crate", {1.6f, 0, 0}), 1.0f, false);
    for (int i = 1; i <= 30; ++i) {
        pusher.transform().SetPosition({0.05f * static_cast<float>(i), 0, 0});
        Steps(1);
        // Physics must not write its own result over the position of a kinematic body, not even
        // after it has met the crate.
        EXPECT_FLOAT_EQ(pusher.transform().Position().x, 0.05f * static_cast<float>(i));
    }
    // The pusher stops at x = 1.5 with its front face at 2.0, so a crate that was really pushed
    // has its centre beyond that.
    EXPECT_GT(crate.transform().Position().x, 2.0f);
    EXPECT_GT(crate.Velocity().x, 0.5f);
    // The collider has to travel with the object: the pusher began at x = 0, where its box did not
    // reach this ray.
    EXPECT_EQ(FirstHit({1.5f, 0, -5}, {0, 0, 1}), &pusher);
}

TEST_F(Bodies, SettingTheTransformOfADynamicBodyTeleportsIt) {
    RigidBody& ball = Ball("Ball", {0, 0, 0}, 1.0f, false);
    ball.SetVelocity({1, 0, 0});
    Steps(5);
    // A position set by code must win over the simulated one and must not be taken for motion: 10
    // units in one step would otherwise look like a speed of hundreds.
    ball.transform().SetPosition({10, 3, 0});
    Steps(1);
    // The step after the teleport still moves the ball by its kept velocity, 1 * kStep along x.
    ExpectNear(ball.transform().Position(), {10 + kStep, 3, 0}, 1e-5f);
    ExpectNear(ball.Velocity(), {1, 0, 0}, 1e-5f);
}

TEST_F(Bodies, ABodyComesToRestOnAFloorUnlessTheFloorIsSwitchedOff) {
    MakeBox("Floor", {0, -0.5f, 0}, {10, 1, 10});
    GameObject& hole = MakeBox("Hole", {20, -0.5f, 0}, {10, 1, 10});
    RigidBody& resting = Body(MakeBox("Resting", {0, 2, 0}), 1.0f, true);
    RigidBody& dropping = Body(MakeBox("Dropping", {20, 2, 0}), 1.0f, true);
    // Switched off before the first step; the object stays in the scene, but its box must hold
    // nothing up.
    hole.GetComponent<engine::BoxCollider>()->SetEnabled(false);
    Steps(150);
    // The floor's top is at -0.5 + 0.5 = 0, so a unit box resting on it has its centre at 0.5.
    EXPECT_NEAR(resting.transform().Position().y, 0.5f, 0.02f);
    EXPECT_LT(glm::length(resting.Velocity()), 0.05f);
    // Three seconds of free fall cover more than 40 units, so the limit of -10 leaves plenty of
    // room.
    EXPECT_LT(dropping.transform().Position().y, -10.0f);
}

// Statics' bounds are not recomputed every step, only when they move: a floor moved far away by code
// must catch what drops where it now is, and leave what rests where it was.
TEST_F(Bodies, AFloorMovedByCodeCatchesWhatFallsWhereItNowIs) {
    GameObject& floor = MakeBox("Floor", {0, -0.5f, 0}, {4, 1, 4});
    RigidBody& resting = Body(MakeBox("Resting", {0, 2, 0}), 1.0f, true);
    Steps(150);
    // An assertion that ends the test, since the later checks mean nothing unless the box first
    // came to rest here.
    ASSERT_NEAR(resting.transform().Position().y, 0.5f, 0.02f) << "at rest (and asleep) on the floor";
    floor.transform().SetPosition({30, -0.5f, 0});
    RigidBody& dropping = Body(MakeBox("Dropping", {30, 2, 0}), 1.0f, true);
    Steps(150);
    EXPECT_NEAR(dropping.transform().Position().y, 0.5f, 0.02f);
    resting.AddForce({0, 0.01f, 0}, ForceMode::Impulse);  // wake it: nothing holds it up any more
    Steps(60);
    EXPECT_LT(resting.transform().Position().y, -1.0f);
}

TEST_F(Bodies, RaysFindTheRightColliderOfABodyWhereverItMoved) {
    GameObject& dumbbell = Make("Dumbbell", {0, 0, 0});
    auto& box = dumbbell.AddComponent<engine::BoxCollider>();
    auto& sphere = dumbbell.AddComponent<engine::SphereCollider>();
    // Lifts the sphere clear of the box: it spans y from 1.5 to 2.5 and the box ends at 0.5, so
    // each ray below can meet just one of them.
    sphere.SetCenter({0, 2, 0});
    RigidBody& body = Body(dumbbell, 1.0f, false);
    body.SetVelocity({0, 0, 5});
    Steps(10);  // 1 unit further along z
    RaycastHit hit;
    ASSERT_TRUE(Cast({0, 2, -5}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, &sphere);
    EXPECT_EQ(hit.rigidbody(), &body);
    // After 10 steps at speed 5 the centre is at z = 1 and the near surface at 0.5, which is 5.5
    // from the ray's start at -5. The box gives the same number.
    EXPECT_NEAR(hit.distance, 5.5f, 1e-4f);
    ASSERT_TRUE(Cast({0.2f, 0, -5}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, &box);
    EXPECT_NEAR(hit.distance, 5.5f, 1e-4f);
}

TEST_F(Bodies, AConvexMeshColliderGivesAMovingBodyItsShape) {
    MakeBox("Floor", {0, -0.5f, 0}, {10, 1, 10});
    GameObject& piece = Make("Piece", {0, 2, 0});
    piece.AddComponent<engine::MeshCollider>().SetSharedMesh(AtlasCube());
    piece.GetComponent<engine::MeshCollider>()->SetConvex(true);
    RigidBody& body = Body(piece, 1.0f, true);
    Steps(150);
    EXPECT_NEAR(body.transform().Position().y, 0.5f, 0.03f);
    RaycastHit hit;
    ASSERT_TRUE(Cast({0.1f, 5, 0.1f}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider, piece.GetComponent<engine::MeshCollider>());
    EXPECT_NEAR(hit.point.y, body.transform().Position().y + 0.5f, 0.03f);
    // A convex collider reports no triangle, unlike the mesh hits that are mapped to texture
    // coordinates.
    EXPECT_EQ(hit.triangleIndex, -1);
}

TEST_F(Bodies, ABodyWithoutCollidersStillFalls) {
    RigidBody& bare = Body(Make("Bare", {0, 0, 0}), 1.0f, true);
    // Ten steps drop it 55 * g dt^2, about 0.22, twice what the check asks for.
    Steps(10);
    EXPECT_LT(bare.transform().Position().y, -0.1f);
}

TEST_F(Bodies, AMassNotAboveZeroIsRefusedNamingTheObject) {
    RigidBody& body = Ball("Crate", {0, 0, 0}, 3.0f, false);
    // NaN is in the list because it compares false with everything, so a plain "mass <= 0" test
    // would let it through.
    for (float bad : {0.0f, -2.0f, std::numeric_limits<float>::quiet_NaN()}) {
        try {
            body.SetMass(bad);
            ADD_FAILURE() << "mass " << bad << " was accepted";
        } catch (const engine::PhysicsError& e) {
            EXPECT_NE(std::string(e.what()).find("'Crate'"), std::string::npos) << e.what();
        }
    }
    // A refused value must leave the last good mass in place.
    EXPECT_EQ(body.Mass(), 3.0f);
}

// A bad mass in scene data must not stop the load: it is logged once with the object's full path,
// where SetMass throws.
TEST_F(Bodies, AZeroMassFromTheSceneIsReportedAndReplaced) {
    host.LoadSceneJson(R"({"objects": [{"name": "Shelf", "children": [{"name": "Crate", "components": [
        {"type": "BoxCollider"},
        {"type": "RigidBody", "fields": {"mass": 0, "useGravity": false}}]}]}]})");
    EXPECT_EQ(LogCount(engine::LogLevel::Error, "'Shelf/Crate': mass 0 refused"), 1);
    auto& body = host.Get<RigidBody>("Shelf/Crate");
    body.AddForce({2, 0, 0}, ForceMode::Impulse);
    // An impulse of 2 giving a speed of 2 shows that the replacement mass is 1.
    ExpectNear(body.Velocity(), {2, 0, 0}, 1e-6f);
}

}  // namespace
}  // namespace physics_test
