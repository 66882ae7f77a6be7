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
#include "tests/e2e/DropLevel.h"

namespace {

// Degrees from a to b about the vertical axis, in [0, 360).
float TurnBetween(const Torus& a, const Torus& b) {
    const float d = b.transform().EulerAngles().y - a.transform().EulerAngles().y;
    return std::fmod(std::fmod(d, 360.0f) + 360.0f, 360.0f);
}

bool Near(float a, float b) { return std::abs(a - b) < 0.05f; }

void ExpectTheDefaultTower(int seed, int level) {
    SCOPED_TRACE("seed " + std::to_string(seed) + ", stored level " + std::to_string(level));
    e2e::DropLevel s(seed, level);
    s.game.host.Step();  // a power-up ring's plain Torus goes at the end of the first frame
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
