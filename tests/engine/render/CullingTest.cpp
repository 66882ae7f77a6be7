// Frustum culling: the box test against a camera's view volume, and a rendered scene that looks the
// same, pixel for pixel, with culling on and off.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "tests/engine/render/OffscreenFixture.h"
#include "tests/engine/render/SceneRendererRig.h"

namespace engine::test {
namespace {

// A camera at the origin looking along +z, 60 degrees high, square picture, clipping at 1 and 100.
Frustum Square() {
    // glm's projection looks along -z, while the engine's cameras look along +z; negating z first
    // turns one into the other.
    Mat4 flip(1.0f);
    flip[2][2] = -1.0f;
    return Frustum(glm::perspective(60.0f * kDegToRad, 1.0f, 1.0f, 100.0f) * flip);
}

TEST(Frustum, RejectsOnlyBoxesWhollyOutsideOnePlane) {
    const Frustum f = Square();
    // tan(30°) * 10 is about 5.77, and the picture is square, so the same number serves as the
    // half-height.
    const float edge = std::tan(30.0f * kDegToRad) * 10.0f;  // the view's half-width at z = 10
    struct Case {
        const char* what;
        Vec3 min, max;
        bool shows;
    };
    // The boxes just past an edge are flat at z = 10 because the view widens with distance: at z =
    // 11 its half-width is about 6.35, and a box reaching that far would be partly inside. The
    // near and far cases sit around the planes at 1 and 100.
    const std::vector<Case> cases = {
        {"ahead", {-1, -1, 9}, {1, 1, 11}, true},
        {"around the camera", {-5, -5, -5}, {5, 5, 5}, true},
        {"across the left edge", {-edge - 1, -1, 9}, {-edge + 0.01f, 1, 11}, true},
        {"just past the left edge", {-edge - 1, -1, 10}, {-edge - 0.01f, 1, 10}, false},
        {"above the top", {-1, edge + 0.5f, 10}, {1, edge + 1, 10}, false},
        {"behind", {-1, -1, -3}, {1, 1, -2}, false},
        {"nearer than the near plane", {-0.1f, -0.1f, 0.2f}, {0.1f, 0.1f, 0.5f}, false},
        {"straddling the near plane", {-0.1f, -0.1f, 0.5f}, {0.1f, 0.1f, 1.5f}, true},
        {"beyond the far plane", {-1, -1, 101}, {1, 1, 110}, false},
        {"straddling the far plane", {-1, -1, 99}, {1, 1, 110}, true},
        {"flat, on the view's axis", {0, 0, 20}, {0, 0, 20}, true},
    };
    // One test runs all the boxes, so the label tells which one failed.
    for (const Case& c : cases) EXPECT_EQ(f.MayShow(c.min, c.max), c.shows) << c.what;
}

// Cubes on a wide grid around a turned camera (most wholly out of view, some across the edges), a
// child of a moved parent, and a picture on a sprite: drawn with and without culling.
class CullingRender : public OffscreenTest {
protected:
    void SetUp() override {
        // The base set-up has to come first, as the lines below already use its host.
        OffscreenTest::SetUp();
        host().WriteContent("materials/Red.json", R"({"shader": "unlit", "color": [1, 0, 0, 1]})");
        host().WriteContent("materials/Lit.json", R"({"color": [0.2, 0.8, 0.3, 1]})");
        // Child has local x -40 under a parent at x 40, which puts it at (0, 1.1, 2) in the world,
        // in front of the camera. Culling by local position, or by the parent's, would wrongly
        // drop it.
        std::string objects = R"({"name": "Camera", "tag": "MainCamera",
            "transform": {"position": [0.3, 0.2, -6], "rotation": [4, 12, 3]}, "components": [{"type": "Camera"}]},
          {"name": "Parent", "transform": {"position": [40, 0, 0]}, "children": [{"name": "Child",
            "transform": {"position": [-40, 1.1, 2]}, "components": [
              {"type": "MeshFilter", "fields": {"mesh": {"asset": "builtin/Cube.mesh"}}},
              {"type": "MeshRenderer", "fields": {"materials": [{"asset": "materials/Red.json"}]}}]}]})";
        // 25 columns by 9 rows give 225 cubes, spread over x -10.8..10.8 and y -6.4..6.4. The
        // depth term x & 3 stays within 0..3 for negative x too (-1 & 3 is 3), so z runs from 2 to
        // 5.
        for (int x = -12; x <= 12; ++x)
            for (int y = -8; y <= 8; y += 2) {
                // The remainder is 0 for negative multiples of 3 as well, so the two materials
                // alternate across the whole grid.
                const std::string material = (x + y) % 3 == 0 ? "Red" : "Lit";
                objects += R"(, {"name": "C", "transform": {"position": [)" + std::to_string(x * 0.9f) +
                           ", " + std::to_string(y * 0.8f) + ", " + std::to_string(2 + (x & 3)) +
                           R"(], "rotation": [20, 30, 0]}, "components": [
                  {"type": "MeshFilter", "fields": {"mesh": {"asset": "builtin/Cube.mesh"}}},
                  {"type": "MeshRenderer", "fields": {"materials": [{"asset": "materials/)" +
                           material + R"(.json"}]}}]})";
            }
        host().LoadSceneJson(R"({"objects": [)" + objects + "]}");
        host().Step();
    }
    // Draws the loaded scene into a target of its own and returns the pixels; the number of culled
    // objects comes back through the reference.
    std::vector<Color32> Draw(bool culling, int& culled) {
        // A new renderer for each call, so no state of the first drawing can carry over into the
        // second.
        SceneRendererRig rig;
        gl::SceneRenderer& renderer = rig.renderer;
        renderer.SetCulling(culling);
        auto target = graphics().Create(kWidth, kHeight, true);
        graphics().BindTarget(*target);
        renderer.Draw(host().scene(), host().Get<Camera>("Camera"), kWidth, kHeight, nullptr);
        culled = renderer.Culled();
        // The pixels are copied out before the target is destroyed.
        std::vector<Color32> pixels = graphics().ReadPixels(*target);
        graphics().Destroy(target);
        return pixels;
    }
};

TEST_F(CullingRender, TheCulledPictureIsTheUnculledOnePixelForPixel) {
    // -1 is no possible count, so a value that was never written fails both checks below.
    int culledOff = -1, culledOn = -1;
    const std::vector<Color32> all = Draw(false, culledOff);
    const std::vector<Color32> seen = Draw(true, culledOn);
    EXPECT_EQ(culledOff, 0);
    EXPECT_GT(culledOn, 100) << "most of the grid lies outside the view";
    // The loop indexes both pictures by one counter, so a size mismatch has to stop the test here.
    ASSERT_EQ(all.size(), seen.size());
    int differing = 0, drawn = 0;
    for (std::size_t i = 0; i < all.size(); ++i) {
        differing += !(all[i] == seen[i]);
        // The first pixel stands for the background; whatever differs from it counts as drawn.
        drawn += !(all[i] == all[0]);
    }
    EXPECT_EQ(differing, 0);
    // Two blank pictures would also be equal, so at least a quarter of the pixels must show
    // something.
    EXPECT_GT(drawn, kWidth * kHeight / 4) << "the picture shows the cubes in view";
}

}  // namespace
}  // namespace engine::test
