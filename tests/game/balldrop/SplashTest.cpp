// Paint splashes stamped into a ring's texture, and the landing burst in the ball's colour.
#include <gtest/gtest.h>

#include "engine/core/Texture.h"
#include "engine/render/ParticleBurst.h"
#include "engine/scene/HostSystem.h"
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

// A ball whose landing burst is a root burst of `rootLifetime` seconds (the splash's own timer) with two
// children that burst for `childLifetime`.
void LoadBall(engine::test::GameHost& h, float rootLifetime = 0.6f, float childLifetime = 0.6f) {
    const std::string root = std::to_string(rootLifetime), child = std::to_string(childLifetime);
    h.host.WriteContent(
        "templates/Burst.json",
        R"({"name": "Burst", "components": [{"type": "ParticleBurst", "fields": {"lifetime": )" + root +
            R"(}}], "children": [
      {"name": "A", "components": [{"type": "ParticleBurst", "fields": {"lifetime": )" +
            child + R"(}}]},
      {"name": "B", "components": [{"type": "ParticleBurst", "fields": {"lifetime": )" +
            child + R"(}}]}]})");
    h.host.LoadSceneJson(R"({"objects": [{"name": "Ball", "components": [{"type": "SplashEffect",
      "fields": {"effect": {"template": "templates/Burst.json"}}}]}]})");
}

// Splashes from inside the physics step of the given frames, as the ball does.
struct SplashesInStep : engine::HostSystem {
    SplashEffect* effect = nullptr;
    std::vector<std::pair<long, engine::Vec3>> at;  // frame, position
    void Simulate(engine::Services& s, engine::Scene&, float) override {
        for (auto& [frame, position] : at)
            if (frame == s.clock.FrameCount()) {
                effect->Splash({1, 0, 0, 1}, position);
                frame = -1;
            }
    }
};

SplashesInStep& SplashIn(engine::test::GameHost& h) {
    auto& s = static_cast<SplashesInStep&>(h.host.host().AddSystem(std::make_unique<SplashesInStep>()));
    s.effect = &h.host.Get<SplashEffect>("Ball");
    return s;
}

std::vector<engine::GameObject*> Shown(engine::test::GameHost& h) {
    return h.host.scene().FindAllWithTag("Untagged");
}

TEST(Splash, TheBurstsOfTheChildrenTakeTheBallsColour) {
    engine::test::GameHost h;
    LoadBall(h);
    const engine::Color red{1, 0, 0, 1};
    h.host.Get<SplashEffect>("Ball").Splash(red, {1, 2, 3});
    engine::GameObject* burst = h.host.scene().Find("Burst");
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->transform().Position(), engine::Vec3(1, 2, 3));
    EXPECT_FALSE(burst->GetComponent<engine::ParticleBurst>()->startColor == red);  // the root keeps its own
    for (engine::Transform* child : burst->transform().Children())
        EXPECT_TRUE(child->gameObject().GetComponent<engine::ParticleBurst>()->startColor == red);
}

// A landing burst shown again in a kept instance moves exactly as a newly made one at the same frame and
// place: same particles, same ages, from the frame after the landing on.
TEST(Splash, AKeptInstanceShownAgainLooksLikeANewOne) {
    const engine::Vec3 place{1, 2, 3};
    constexpr long kLanding = 60;
    engine::test::GameHost fresh, kept;
    LoadBall(fresh);
    LoadBall(kept);
    SplashIn(fresh).at = {{kLanding, place}};
    SplashIn(kept).at = {{5, {4, 0, 0}}, {kLanding, place}};
    fresh.host.Step(static_cast<int>(kLanding) + 1);
    kept.host.Step(static_cast<int>(kLanding) + 1);
    EXPECT_EQ(kept.host.Get<SplashEffect>("Ball").PoolSize(), 1u);
    ASSERT_NE(fresh.host.scene().Find("Burst"), nullptr);
    for (int frame = 0; frame < 40; ++frame) {
        const engine::GameObject* a = fresh.host.scene().Find("Burst");
        const engine::GameObject* b = kept.host.scene().Find("Burst");
        ASSERT_EQ(a != nullptr, b != nullptr) << "frame " << frame;
        if (!a) break;
        const auto* childA = a->transform().Children()[0]->gameObject().GetComponent<engine::ParticleBurst>();
        const auto* childB = b->transform().Children()[0]->gameObject().GetComponent<engine::ParticleBurst>();
        ASSERT_EQ(childA->Particles().size(), childB->Particles().size()) << "frame " << frame;
        for (std::size_t i = 0; i < childA->Particles().size(); ++i) {
            EXPECT_EQ(childA->Particles()[i].position, childB->Particles()[i].position) << "frame " << frame;
            EXPECT_EQ(childA->Particles()[i].age, childB->Particles()[i].age) << "frame " << frame;
        }
        EXPECT_TRUE((childB->startColor == engine::Color{1, 0, 0, 1}));
        fresh.host.Step();
        kept.host.Step();
    }
}

TEST(Splash, OverlappingLandingsGetAnInstanceEachAndFinishedOnesArePutAway) {
    engine::test::GameHost h;
    LoadBall(h, 0.5f, 0.2f);
    auto& effect = h.host.Get<SplashEffect>("Ball");
    SplashIn(h).at = {{3, {0, 0, 0}}, {6, {0, 1, 0}}};
    h.host.Step(10);
    EXPECT_EQ(effect.PoolSize(), 2u);
    EXPECT_EQ(Shown(h).size(), 1u + 2u * 3u);  // the ball and two bursts of three objects
    // The children end before the root's timer: the burst stays shown until the root's is done too.
    h.host.Step(20);
    EXPECT_EQ(Shown(h).size(), 7u);
    h.host.Step(20);
    EXPECT_EQ(Shown(h).size(), 1u);
    EXPECT_EQ(h.host.scene().ObjectCount(), 7u);  // kept, not destroyed
    SplashIn(h).at = {{h.host.services().clock.FrameCount() + 2, {0, 2, 0}}};
    h.host.Step(4);
    EXPECT_EQ(effect.PoolSize(), 2u);
    EXPECT_EQ(Shown(h).size(), 4u);
    EXPECT_EQ(h.host.scene().ObjectCount(), 7u);
}

// When the ball goes (it does on a loss, the same step as a last landing), the idle instances go with it
// and a burst still playing finishes on screen and then removes itself.
TEST(Splash, WhenTheBallGoesTheBurstStillPlayingFinishesAndTheRestGo) {
    engine::test::GameHost h;
    LoadBall(h, 0.3f, 0.3f);
    SplashIn(h).at = {{3, {0, 0, 0}}, {5, {0, 1, 0}}};
    h.host.Step(40);
    SplashIn(h).at = {{h.host.services().clock.FrameCount() + 1, {0, 2, 0}}};
    h.host.Step(2);
    ASSERT_EQ(Shown(h).size(), 4u);
    h.host.scene().Destroy(h.host.Object("Ball"));
    h.host.Step();
    EXPECT_EQ(h.host.scene().ObjectCount(), 3u);  // the playing burst alone
    EXPECT_NE(h.host.scene().Find("Burst"), nullptr);
    h.host.Step(30);
    EXPECT_EQ(h.host.scene().ObjectCount(), 0u);
}

}  // namespace
