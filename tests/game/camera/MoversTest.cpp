/*
 * Checks two components that move objects: one spins its object and removes it after a time or a
 * tap, the other pushes a rigid body. Time passes only through Step, so durations are counted in
 * frames at 60 per second. The push is called directly and read back after a step, once physics
 * has applied it.
 */
#include <gtest/gtest.h>

#include "engine/physics/RigidBody.h"
#include "game/camera/PushObject.h"
#include "game/camera/RotateAndDestroy.h"
#include "tests/support/GameHost.h"

namespace {

// A won toy with a box collider in front of the main camera.
struct SpinScene {
    engine::test::GameHost h;
    SpinScene() {
        h.host.LoadSceneJson(R"({"objects": [
          {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -3]}, "components": [{"type": "Camera"}]},
          {"name": "Won", "components": [{"type": "BoxCollider"}]}]})");
        h.host.Object("Won").AddComponent<RotateAndDestroy>();
    }
    // Looks the object up by path each time, because a kept reference would dangle once the object
    // is removed.
    bool Gone() { return h.host.scene().FindPath("Won") == nullptr; }
};

}  // namespace

TEST(RotateAndDestroy, SpinsOneDegreeAFrameForFiveSecondsThenRemovesItsObject) {
    SpinScene s;
    s.h.host.Step(60);  // one step at the start, one each later frame
    EXPECT_LT(
        engine::Angle(s.h.host.Object("Won").transform().Rotation(), engine::AngleAxis(60, engine::kUp)),
        0.01f);
    // 60 + 230 = 290 frames, just short of the 300 that make five seconds; the 15 after it reach
    // 305. The margins keep the test independent of the exact frame of removal.
    s.h.host.Step(4 * 60 - 10);  // 290 frames in
    EXPECT_FALSE(s.Gone());
    s.h.host.Step(15);
    EXPECT_TRUE(s.Gone());
}

TEST(RotateAndDestroy, ATapRemovesItAtOnce) {
    SpinScene s;
    s.h.host.Step(10);
    // The centre of the 540 x 960 screen, where the camera looks straight at the box.
    s.h.host.Press({270, 480});
    s.h.host.Step();
    EXPECT_FALSE(s.Gone());  // a press alone does not
    s.h.host.Release();
    s.h.host.Step();
    EXPECT_TRUE(s.Gone());
}

TEST(PushObject, PushesAndSpinsByTheSameVector) {
    engine::test::GameHost h;
    // Gravity is off so that the velocity read below comes from the push alone.
    h.host.LoadSceneJson(R"({"objects": [{"name": "Box", "components": [{"type": "BoxCollider"},
      {"type": "RigidBody", "fields": {"useGravity": false}}, {"type": "PushObject", "fields": {"force": [0, 0, 2]}}]}]})");
    h.host.Step();
    h.host.Get<PushObject>("Box").Push();
    h.host.Step();
    auto& body = h.host.Get<engine::RigidBody>("Box");
    EXPECT_GT(body.Velocity().z, 0.1f);
    EXPECT_GT(body.AngularVelocity().z, 0.1f);
    EXPECT_NEAR(body.Velocity().x, 0.0f, 1e-4);
}

TEST(PushObject, WithoutARigidBodyItSaysWhatIsMissing) {
    engine::test::GameHost h;
    h.host.LoadSceneJson(R"({"objects": [{"name": "Box", "components": [{"type": "PushObject"}]}]})");
    EXPECT_THROW(h.host.Get<PushObject>("Box").Push(), std::runtime_error);
}
