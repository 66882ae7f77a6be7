// The tower a fresh profile meets, built from the shipped scene: the same on every level while the climb is
// off, with the tuning of GameSettings and LevelManager, whatever the seed and the stored level.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/render/InstallRendering.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/InstallUi.h"
#include "game/balldrop/ColorChanger.h"
#include "game/balldrop/EffectTorus.h"
#include "game/balldrop/GameSettings.h"
#include "game/balldrop/LevelManager.h"
#include "game/balldrop/ScoreController.h"
#include "game/balldrop/Torus.h"
#include "tests/support/GameHost.h"

namespace {

// The shipped ball-drop scene on a fresh profile whose stored level is `level`, one frame in.
struct Shipped {
    Shipped(int seed, int level) : game(engine::test::ShippedContent{SWIRLKIT_CONTENT_BUILD_DIR}) {
        engine::InstallRendering(game.host.host(), engine::RenderMode::Null);
        engine::InstallUi(game.host.host());
        if (level > 0) game.Scrambled().SaveObject("Level", level);
        game.host.services().random.Seed(static_cast<std::uint64_t>(seed));
        game.host.services().scenes.LoadNow("BallDrop");
        game.host.Step();  // a power-up ring's plain Torus goes at the end of the first frame
    }
    // Every ring, top first.
    std::vector<const Torus*> Rings() {
        std::vector<const Torus*> rings;
        for (engine::Component* c : game.host.scene().LiveComponents())
            if (auto* t = dynamic_cast<const Torus*>(c); t && !t->DestroyRequested()) rings.push_back(t);
        std::sort(rings.begin(), rings.end(), [](const Torus* a, const Torus* b) {
            return a->transform().Position().y > b->transform().Position().y;
        });
        return rings;
    }
    engine::test::GameHost game;
};

// Degrees from a to b about the vertical axis, in [0, 360).
float TurnBetween(const Torus& a, const Torus& b) {
    const float d = b.transform().EulerAngles().y - a.transform().EulerAngles().y;
    return std::fmod(std::fmod(d, 360.0f) + 360.0f, 360.0f);
}

bool Near(float a, float b) { return std::abs(a - b) < 0.05f; }

void ExpectTheDefaultTower(int seed, int level) {
    SCOPED_TRACE("seed " + std::to_string(seed) + ", stored level " + std::to_string(level));
    Shipped s(seed, level);
    const auto& manager = s.game.host.Get<LevelManager>("LevelManager");
    const auto& settings = s.game.host.Get<GameSettings>("LevelManager");
    EXPECT_FLOAT_EQ(settings.rotationSpeed, 1.85f);
    EXPECT_FLOAT_EQ(settings.brokeForce, 80.0f);
    EXPECT_FLOAT_EQ(settings.brokeTimer, 2.0f);
    EXPECT_EQ(s.game.host.services().scenes.TargetFrameRate(), 60);
    ASSERT_EQ(manager.layerCount, 5);
    ASSERT_EQ(manager.layerTorusCount, 20);

    const auto rings = s.Rings();
    ASSERT_EQ(rings.size(), 100u);
    const engine::Color theme = s.game.host.Get<DropTower::ColorChanger>("LevelManager").colors.Toruses;
    for (std::size_t i = 0; i < rings.size(); ++i) {
        const Torus& r = *rings[i];
        const std::string name = r.gameObject().Name();
        EXPECT_TRUE(name.starts_with("Classic_") || name.starts_with("Round_")) << name;
        EXPECT_FLOAT_EQ(r.Speed(), -1.85f) << i;
        const bool powerUp = dynamic_cast<const EffectTorus*>(&r) != nullptr;
        EXPECT_TRUE(r.GetComponent<engine::MeshRenderer>()->material()->GetColor() ==
                    (powerUp ? engine::Color{1, 1, 1, 1} : theme))
            << i;
        EXPECT_NEAR(r.transform().Position().y, -manager.stepLength * static_cast<float>(i), 1e-3f) << i;
        if (i + 1 == rings.size()) break;
        // Within a layer one `angle` further; from a layer's last ring to the next one's first, that or half
        // a turn more.
        const float turn = TurnBetween(r, *rings[i + 1]);
        const float step = std::fmod(manager.angle + 360.0f, 360.0f);
        EXPECT_TRUE(Near(turn, step) || ((i + 1) % 20 == 0 && Near(turn, std::fmod(step + 180.0f, 360.0f))))
            << "ring " << i << " to " << i + 1 << ": " << turn << " degrees";
        // The template stays the same within a layer.
        if ((i + 1) % 20 != 0) {
            EXPECT_EQ(rings[i + 1]->gameObject().Name(), name) << i;
        }
    }
    const engine::GameObject* platform = s.game.host.scene().FindWithTag("Win");
    ASSERT_NE(platform, nullptr);
    EXPECT_NEAR(platform->transform().Position().y, rings.back()->transform().Position().y - manager.stepLength,
                1e-3f);
}

}  // namespace

TEST(BallDropTower, EveryLevelBuildsTheSameDefaultTower) {
    for (const int level : {0, 9, 49})
        for (const int seed : {1, 2, 3}) ExpectTheDefaultTower(seed, level);
}
