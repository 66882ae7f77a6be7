// Paint splashes stamped into a ring's texture, and the landing burst in the ball's colour.
#include <gtest/gtest.h>

#include "engine/core/Texture.h"
#include "engine/render/ParticleBurst.h"
#include "game/balldrop/SplashEffect.h"
#include "game/balldrop/TexturePaint.h"
#include "tests/support/GameHost.h"

using engine::Color32;
using engine::Texture;

namespace {

// The columns of row `row` that differ from `fill`.
std::vector<int> ChangedColumns(const Texture& t, int row, Color32 fill) {
    std::vector<int> cols;
    for (int x = 0; x < t.Width(); ++x)
        if (!(t.GetPixel32(x, row) == fill)) cols.push_back(x);
    return cols;
}

TEST(Splash, AStampBlendsByItsAlphaAndAddsItsAlpha) {
    struct Case {
        const char* what;
        Color32 ring, stamp, after;
    };
    const Case cases[] = {
        {"transparent stamp", {10, 20, 30, 128}, {255, 0, 0, 0}, {10, 20, 30, 128}},
        {"opaque stamp", {10, 20, 30, 128}, {255, 0, 0, 255}, {255, 0, 0, 255}},  // alpha saturates
        {"half stamp over opaque", {0, 0, 0, 255}, {255, 255, 255, 128}, {128, 128, 128, 255}},
    };
    for (const Case& c : cases) {
        Texture ring(8, 8, c.ring), stamp(1, 1, c.stamp);
        const auto version = ring.Version();
        TexturePaint::PaintTexture(ring, {0.5f, 0.5f}, stamp);
        const Color32 got = ring.GetPixel32(4, 4);
        EXPECT_NEAR(got.r, c.after.r, 1) << c.what;
        EXPECT_NEAR(got.g, c.after.g, 1) << c.what;
        EXPECT_NEAR(got.b, c.after.b, 1) << c.what;
        EXPECT_NEAR(got.a, c.after.a, 1) << c.what;
        EXPECT_EQ(ring.Version(), version + 1) << c.what << ": one apply for the whole stamp";
    }
}

TEST(Splash, AStampIsCentredOnTheHitTexelAndWrapsAtTheEdges) {
    struct Case {
        int stampWidth;
        float u;
        std::vector<int> columns;
    };
    const Case cases[] = {
        {4, 10.5f / 16, {8, 9, 10, 11}}, {5, 10.5f / 16, {8, 9, 10, 11, 12}}, {4, 0.0f, {0, 1, 14, 15}}};
    const Color32 fill{0, 0, 0, 255};
    for (const Case& c : cases) {
        Texture ring(16, 16, fill), stamp(c.stampWidth, 1, {255, 255, 255, 255});
        TexturePaint::PaintTexture(ring, {c.u, 8.5f / 16}, stamp);
        EXPECT_EQ(ChangedColumns(ring, 8, fill), c.columns) << c.stampWidth << " at " << c.u;
    }
}

TEST(Splash, TheBurstsOfTheChildrenTakeTheBallsColour) {
    engine::test::GameHost h;
    h.host.WriteContent("templates/Burst.json",
                        R"({"name": "Burst", "components": [{"type": "ParticleBurst"}],
      "children": [{"name": "A", "components": [{"type": "ParticleBurst"}]}, {"name": "B", "components": [{"type": "ParticleBurst"}]}]})");
    h.host.LoadSceneJson(R"({"objects": [{"name": "Ball", "components": [{"type": "SplashEffect",
      "fields": {"effect": {"template": "templates/Burst.json"}}}]}]})");
    const engine::Color red{1, 0, 0, 1};
    h.host.Get<SplashEffect>("Ball").Splash(red, {1, 2, 3});
    engine::GameObject* burst = h.host.scene().Find("Burst");
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->transform().Position(), engine::Vec3(1, 2, 3));
    EXPECT_FALSE(burst->GetComponent<engine::ParticleBurst>()->startColor == red);  // the root keeps its own
    for (engine::Transform* child : burst->transform().Children())
        EXPECT_TRUE(child->gameObject().GetComponent<engine::ParticleBurst>()->startColor == red);
}

}  // namespace
