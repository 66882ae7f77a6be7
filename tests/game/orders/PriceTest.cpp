/*
 * Runs the result screen against a real scene: it compares a target picture with a painted one,
 * pays coins, lights stars and counts the label up. Each test loads kScene, usually calls Grade to
 * set the price and both textures, then instantiates the kResult template, which does the grading.
 * The coins are checked in Settings and in the saved data, both starting from a balance of 150.
 */
#include <gtest/gtest.h>

#include "engine/render/TextMesh.h"
#include "engine/scene/SceneLoader.h"
#include "game/orders/Price.h"
#include "game/state/Settings.h"
#include "tests/support/GameHost.h"

using engine::test::GameHost;

namespace {

const char* kScene = R"({"objects": [
  {"name": "Settings", "components": [{"type": "Settings", "fields": {"palletes": [{"ref": "P"}]}}, {"type": "TextureController"}]},
  {"name": "P", "components": [{"type": "Pallete", "fields": {"colors": [[1, 0, 0, 1]]}}]},
  {"name": "Order", "components": [{"type": "Order", "fields": {"price": 150, "toyIndex": 7}}]}
]})";

// The five stars start inactive, so a star that LitStars finds active was switched on by the
// grading.
const char* kResult = R"({"name": "Result", "components": [
    {"type": "Price", "fields": {"stars": [{"ref": "Result/S0"}, {"ref": "Result/S1"}, {"ref": "Result/S2"}, {"ref": "Result/S3"}, {"ref": "Result/S4"}]}},
    {"type": "TextMesh"}],
  "children": [{"name": "S0", "active": false}, {"name": "S1", "active": false}, {"name": "S2", "active": false},
               {"name": "S3", "active": false}, {"name": "S4", "active": false}]})";

// A 10x10 target and a painted copy with `matching` equal pixels.
void Grade(GameHost& h, int price, int matching) {
    Settings& s = h.host.Get<Settings>("Settings");
    Order& order = h.host.Get<Order>("Order");
    order.price = price;
    order.fullTexture = std::make_shared<engine::Texture>(10, 10, engine::Color32{200, 10, 10, 255});
    s.lastPaintedTexture = std::make_shared<engine::Texture>(10, 10, engine::Color32{0, 0, 0, 255});
    // Fills the copy row by row. With 100 pixels the count is also the percentage: 73 paints rows
    // 0 to 6 and three pixels of row 7. More than 100 would leave the texture.
    for (int i = 0; i < matching; ++i) s.lastPaintedTexture->SetPixel32(i % 10, i / 10, {200, 10, 10, 255});
    s.SetCurrentOrder(&order);
}

int LitStars(GameHost& h) {
    int lit = 0;
    for (int k = 0; k < 5; ++k) lit += h.host.scene().FindPath("Result/S" + std::to_string(k))->ActiveSelf();
    return lit;
}

}  // namespace

TEST(Price, GradesPaysAndSavesAtOnce) {
    struct Case {
        int price, matching, pays, stars;
    };
    // At 73 percent the thresholds 0, 20, 40 and 60 are met, which makes four stars; 80 adds the
    // fifth. A price of 3 at 20 percent passes but pays 0, so the five-coin minimum does not apply
    // to a pass.
    const Case cases[] = {{150, 73, 109, 4}, {150, 100, 150, 5}, {100, 20, 20, 2}, {3, 20, 0, 2}, {150, 80, 120, 5}};
    for (const Case& c : cases) {
        GameHost h;
        h.host.LoadSceneJson(kScene);
        // The order and both textures must be in place before Instantiate, because the payout is
        // read right after it with no frame in between.
        Grade(h, c.price, c.matching);
        auto result = h.host.services().loader.ParseTemplate(kResult, "templates/Result.json");
        h.host.scene().Instantiate(*result);
        EXPECT_EQ(h.host.Get<Price>("Result").count, c.pays) << c.matching;
        EXPECT_EQ(h.host.Get<Settings>("Settings").coins, 150 + c.pays);
        EXPECT_EQ(h.Plain().LoadObject<int>("coins"), 150 + c.pays);
        EXPECT_EQ(LitStars(h), c.stars) << c.matching;
    }
}

TEST(Price, BelowTwentyPercentPaysFiveToNineCoins) {
    for (int seed = 1; seed <= 20; ++seed) {
        GameHost h;
        h.host.services().random.Seed(static_cast<std::uint64_t>(seed));
        h.host.LoadSceneJson(kScene);
        // A proportional payout would be 190 coins here, far outside the expected range, so a
        // small result shows that the price plays no part below the pass mark.
        Grade(h, 1000, 19);
        h.host.scene().Instantiate(*h.host.services().loader.ParseTemplate(kResult, "templates/Result.json"));
        const int paid = h.host.Get<Price>("Result").count;
        EXPECT_GE(paid, 5);
        EXPECT_LE(paid, 9);
        EXPECT_EQ(h.host.Get<Settings>("Settings").coins, 150 + paid);
    }
}

TEST(Price, TheLabelCountsUpToThePayoutAndStaysThere) {
    GameHost h;
    h.host.LoadSceneJson(kScene);
    Grade(h, 100, 100);
    h.host.scene().Instantiate(*h.host.services().loader.ParseTemplate(kResult, "templates/Result.json"));
    auto* label = h.host.Object("Result").GetComponent<engine::TextMesh>();
    int frames = 0;
    while (label->Text() != "100" && frames < 600) {
        h.host.Step();
        ++frames;
        // The label may still be empty in the first frames, and std::stoi throws on an empty
        // string, so empty counts as 0.
        ASSERT_LE(std::stoi(label->Text().empty() ? "0" : label->Text()), 100);
    }
    EXPECT_NEAR(frames / 60.0, 1.25, 0.15);
    h.host.Step(30);
    EXPECT_EQ(label->Text(), "100");
}

TEST(Price, WithoutAnOrderItPaysNothingAndWarns) {
    GameHost h;
    // Grade is left out on purpose here: Settings has no current order when the result appears.
    h.host.LoadSceneJson(kScene);
    h.host.scene().Instantiate(*h.host.services().loader.ParseTemplate(kResult, "templates/Result.json"));
    h.host.Step(5);
    EXPECT_EQ(h.host.Get<Settings>("Settings").coins, 150);
    EXPECT_EQ(LitStars(h), 0);
    EXPECT_EQ(h.host.Object("Result").GetComponent<engine::TextMesh>()->Text(), "");
    EXPECT_TRUE(h.Log().Contains(engine::LogLevel::Warning, "nothing is paid"));
}
