#include <gtest/gtest.h>

#include "game/camera/CamCollision.h"
#include "tests/support/GameHost.h"

namespace {

// A pivot with the camera 3 units behind it and a small obstacle just behind the pivot.
struct DollyScene {
    engine::test::GameHost h;
    DollyScene() {
        h.host.LoadSceneJson(R"({"objects": [
          {"name": "Pivot", "children": [
            {"name": "Cam", "transform": {"position": [0, 0, -3]}, "components": [{"type": "CamCollision"}]}]},
          {"name": "Wall", "layer": "Obstacle", "transform": {"position": [0, 0, -0.06]},
           "components": [{"type": "BoxCollider", "fields": {"size": [0.04, 0.04, 0.04]}}]}]})");
    }
    float Z() { return h.host.Object("Pivot/Cam").transform().LocalPosition().z; }
    CamCollision& dolly() { return h.host.Get<CamCollision>("Pivot/Cam"); }
};

}  // namespace

TEST(CamCollision, StopsAtMinDistanceBehindANearObstacleAndGlidesBackWhenItGoes) {
    DollyScene s;
    EXPECT_FLOAT_EQ(s.dolly().maxDistance, 3.0f);
    s.h.host.Step(120);
    EXPECT_NEAR(s.Z(), -0.1f, 1e-3);
    EXPECT_FLOAT_EQ(s.dolly().distance, 0.1f);
    s.h.host.Object("Wall").SetActive(false);
    const float before = s.Z();
    s.h.host.Step();
    // One frame covers smooth x frame time (1/6) of the way out.
    EXPECT_NEAR(s.Z(), before + (-3.0f - before) / 6.0f, 1e-4);
    s.h.host.Step(200);
    EXPECT_NEAR(s.Z(), -3.0f, 1e-3);
}

TEST(CamCollision, AFarObstacleHoldsTheCameraJustShortOfIt) {
    DollyScene s;
    s.h.host.Object("Wall").transform().SetPosition({0, 0, -2.02f});  // near face at 2.0
    s.h.host.Step(200);
    EXPECT_NEAR(s.Z(), -1.8f, 1e-3);
}
