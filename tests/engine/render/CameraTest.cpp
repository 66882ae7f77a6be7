// Rays through screen points and back, for the host's screen and for an explicit one.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Camera.h"
#include "tests/support/TestHost.h"

namespace engine::test {
namespace {

// A camera at z = -10 looking along +z, turned a little so that no axis lines up by accident.
class CameraTest : public ::testing::Test {
protected:
    // The position and the rotation are both non-trivial, so a ray that ignored either one would
    // show up in the comparisons.
    void SetUp() override {
        host_.LoadSceneJson(R"({"objects": [
          {"name": "Camera", "tag": "MainCamera",
           "transform": {"position": [1, 2, -10], "rotation": [5, 10, 0]},
           "components": [{"type": "Camera", "fields": {"fieldOfView": 50}}]}]})");
    }
    Camera& camera() { return host_.Get<Camera>("Camera"); }
    // The direction gets the tighter tolerance because its components stay within -1..1, while the
    // origin has coordinates as large as 10, where float rounding is coarser.
    void ExpectSameRay(const Ray& a, const Ray& b) {
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(a.origin[i], b.origin[i], 1e-5f) << "origin " << i;
            EXPECT_NEAR(a.direction[i], b.direction[i], 1e-6f) << "direction " << i;
        }
    }
    TestHost host_;
};

TEST_F(CameraTest, ThePointerRayGoesThroughThePointerOnTheHostsScreen) {
    // A tall, narrow screen: swapping width and height, or assuming a square, would give a
    // different ray.
    host_.services().settings.width = 300;
    host_.services().settings.height = 700;
    host_.Press({40, 610});
    host_.Step();
    ExpectSameRay(camera().PointerRay(), camera().ScreenPointToRay({40, 610}, {300, 700}));
    // Projection must undo the ray at any depth; 7 units along it is an arbitrary choice.
    const Vec3 back = camera().WorldToScreenPoint(camera().PointerRay().At(7.0f));
    EXPECT_NEAR(back.x, 40.0f, 1e-2f);
    EXPECT_NEAR(back.y, 610.0f, 1e-2f);
}

// A minimised window reports a zero size; rays and projections must stay finite all the same.
TEST_F(CameraTest, AZeroSizedScreenCountsAsOnePixel) {
    host_.services().settings.width = 0;
    // A negative size is clamped to 1 just like zero.
    host_.services().settings.height = -3;
    EXPECT_EQ(host_.services().settings.ScreenSize(), Vec2(1, 1));
    // (0.5, 0.5) is the centre of a 1 by 1 screen, so the ray must run straight along the camera's
    // forward axis.
    const Ray ray = camera().ScreenPointToRay({0.5f, 0.5f});
    ExpectSameRay(ray, camera().ScreenPointToRay({0.5f, 0.5f}, {1, 1}));
    EXPECT_NEAR(glm::dot(ray.direction, camera().transform().Forward()), 1.0f, 1e-6f);
    const Vec3 p = camera().WorldToScreenPoint({0, 0, 0});
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

TEST(CameraOrder, PressesAndDrawingAgreeOnWhichCameraIsOnTop) {
    TestHost host;
    // Mask 6 has bits 1 and 2 set, so A draws layers 1 and 2; mask 2 has bit 1, so C draws layer
    // 1. B keeps the default mask. Off has the greatest depth but is inactive and must appear in
    // neither list.
    host.LoadSceneJson(R"({"objects": [
      {"name": "A", "components": [{"type": "Camera", "fields": {"depth": 1, "cullingMask": 6}}]},
      {"name": "B", "components": [{"type": "Camera", "fields": {"depth": 0}}]},
      {"name": "C", "components": [{"type": "Camera", "fields": {"depth": 1, "cullingMask": 2}}]},
      {"name": "Off", "active": false, "components": [{"type": "Camera", "fields": {"depth": 9}}]},
      {"name": "OnOne", "layer": 1}, {"name": "OnTwo", "layer": 2}, {"name": "OnThree", "layer": 3}]})");
    const auto names = [](const std::vector<Camera*>& cams) {
        std::vector<std::string> out;
        for (const Camera* c : cams) out.push_back(c->gameObject().Name());
        return out;
    };
    // Lower depth draws first, and the tie between A and C keeps scene order. The top-first list
    // is the exact reverse, ties included, so C comes before A there.
    EXPECT_EQ(names(Camera::InDrawOrder(host.scene())), (std::vector<std::string>{"B", "A", "C"}));
    EXPECT_EQ(names(Camera::TopFirst(host.scene())), (std::vector<std::string>{"C", "A", "B"}));
    // Walking from the top: C takes layer 1. Layer 2 is not in C's mask and falls to A. Layer 3 is
    // in neither mask and falls through to B.
    EXPECT_EQ(Camera::Drawing(host.Object("OnOne")), &host.Get<Camera>("C"));
    EXPECT_EQ(Camera::Drawing(host.Object("OnTwo")), &host.Get<Camera>("A"));
    EXPECT_EQ(Camera::Drawing(host.Object("OnThree")), &host.Get<Camera>("B"));
}

}  // namespace
}  // namespace engine::test
