// The climb in difficulty, once the player has turned it on: the stored level picks the step whose first
// level is the greatest not above it; past the last step the climb closes in on its limit level by level;
// the step sets the rings' turning, the tower's layers, forms and layer variations, and the ball's forgiven
// first hold. Off, the scene's own tuning stays.
#include <gtest/gtest.h>

#include <optional>

#include "engine/render/InstallRendering.h"
#include "game/balldrop/ClimbingLevels.h"
#include "game/balldrop/DifficultyStep.h"
#include "game/balldrop/GameSettings.h"
#include "game/balldrop/LevelDifficulty.h"
#include "game/balldrop/LevelManager.h"
#include "game/balldrop/PlayerMovement.h"
#include "game/balldrop/Torus.h"
#include "game/balldrop/TorusForm.h"
#include "tests/support/GameHost.h"

namespace {

const char* kClimb = R"({"objects": [
  {"name": "Forms", "children": [
    {"name": "Easy", "components": [{"type": "TorusForm", "fields": {"toruses": [{"template": "templates/rings/Classic_0.json"}]}}]},
    {"name": "Hard", "components": [{"type": "TorusForm", "fields": {"toruses": [{"template": "templates/rings/ClassicMost_0.json"}]}}]},
    {"name": "Wide", "components": [{"type": "TorusForm", "fields": {"toruses": [{"template": "templates/rings/ClassicWide_0.json"}]}}]}]},
  {"name": "Steps", "children": [
    {"name": "A", "components": [{"type": "DifficultyStep", "fields": {"fromLevel": 0, "rotationSpeed": 1.0, "layerCount": 1,
      "torusForms": [{"ref": "Forms/Easy", "component": "TorusForm"}], "forgivenHold": 1.5}}]},
    {"name": "C", "components": [{"type": "DifficultyStep", "fields": {"fromLevel": 9, "rotationSpeed": 3.0, "layerCount": 3,
      "torusForms": [{"ref": "Forms/Hard", "component": "TorusForm"}], "counterTurn": 0.2, "speedSpread": 0.1}}]},
    {"name": "B", "components": [{"type": "DifficultyStep", "fields": {"fromLevel": 3, "rotationSpeed": 2.0, "layerCount": 2}}]},
    {"name": "Limit", "components": [{"type": "DifficultyStep", "fields": {"rotationSpeed": 5.0, "layerCount": 7,
      "torusForms": [{"ref": "Forms/Wide", "component": "TorusForm"}], "counterTurn": 0.6, "speedSpread": 0.5}}]}]},
  {"name": "Ball", "tag": "Player", "transform": {"position": [0, 5, 0]}, "components": [{"type": "PlayerMovement"}]},
  {"name": "LevelManager", "components": [{"type": "GameSettings"},
    {"type": "LevelDifficulty", "fields": {"steps": [{"ref": "Steps/A", "component": "DifficultyStep"},
      {"ref": "Steps/C", "component": "DifficultyStep"}, {"ref": "Steps/B", "component": "DifficultyStep"}],
      "limit": {"ref": "Steps/Limit", "component": "DifficultyStep"}, "approach": 0.25}},
    {"type": "LevelManager", "fields": {"torusForms": [{"ref": "Forms/Easy", "component": "TorusForm"}], "layerTorusCount": 2}}]}
]})";

std::string Without(std::string scene, const std::string& part) {
    scene.erase(scene.find(part), part.size());
    return scene;
}

struct Climb {
    explicit Climb(int storedLevel, const std::string& scene = kClimb, bool climbing = true)
        : h(engine::test::ShippedContent{SWIRLKIT_CONTENT_BUILD_DIR}) {
        engine::InstallRendering(h.host.host(), engine::RenderMode::Null);
        game::SetClimbingLevels(h.host.services(), climbing);
        if (storedLevel >= 0) h.Scrambled().SaveObject("Level", storedLevel);
        h.host.LoadSceneJson(scene);
    }
    std::vector<Torus*> Rings() {
        std::vector<Torus*> rings;
        for (engine::Component* c : h.host.scene().LiveComponents())
            if (auto* t = dynamic_cast<Torus*>(c); t && !t->DestroyRequested()) rings.push_back(t);
        return rings;
    }
    const LevelDifficulty& Rule() { return h.host.Get<LevelDifficulty>("LevelManager"); }
    const LevelManager& Manager() { return h.host.Get<LevelManager>("LevelManager"); }
    engine::test::GameHost h;
};

std::string FormName(const ::Difficulty& d) {
    return d.torusForms.empty() ? "" : d.torusForms[0]->gameObject().Name();
}

}  // namespace

TEST(Difficulty, TheStoredLevelPicksItsStep) {
    struct Case {
        int stored;  // -1: nothing stored, the first level
        float speed;
        std::size_t rings;
        std::string form;
    };
    for (const Case& c :
         {Case{-1, 1.0f, 2, "Classic_0"}, Case{2, 1.0f, 2, "Classic_0"}, Case{3, 2.0f, 4, "Classic_0"},
          Case{8, 2.0f, 4, "Classic_0"}, Case{9, 3.0f, 6, "ClassicMost_0"}}) {
        Climb climb(c.stored);
        EXPECT_FLOAT_EQ(climb.h.host.Get<GameSettings>("LevelManager").rotationSpeed, c.speed) << c.stored;
        const auto rings = climb.Rings();
        ASSERT_EQ(rings.size(), c.rings) << c.stored;
        EXPECT_NEAR(std::abs(rings[0]->Speed()), c.speed, 0.1f * c.speed + 1e-5f)
            << c.stored << ": step C lets a layer's speed differ by a tenth";
        EXPECT_EQ(rings[0]->gameObject().Name(), c.form)
            << c.stored << ": a step without forms keeps the scene's";
    }
}

// Each level past the last step closes a quarter of the way left to the limit: the speed and the layer
// variations by that share, the layer count rounded, the forms the limit's from halfway on.
TEST(Difficulty, PastTheLastStepEachLevelClosesInOnTheLimit) {
    struct Case {
        int level;
        float speed;
        int layers;
        std::string form;
        float counterTurn, speedSpread;
    };
    Climb climb(0);
    for (const Case& c :
         {Case{9, 3.0f, 3, "Hard", 0.2f, 0.1f}, Case{10, 3.5f, 4, "Hard", 0.3f, 0.2f},
          Case{11, 3.875f, 5, "Hard", 0.375f, 0.275f}, Case{12, 4.15625f, 5, "Wide", 0.43125f, 0.33125f},
          Case{1000, 5.0f, 7, "Wide", 0.6f, 0.5f}}) {
        const std::optional<::Difficulty> d = climb.Rule().For(c.level);
        ASSERT_TRUE(d) << c.level;
        EXPECT_NEAR(d->rotationSpeed, c.speed, 1e-4f) << c.level;
        EXPECT_EQ(d->layerCount, c.layers) << c.level;
        EXPECT_EQ(FormName(*d), c.form) << c.level;
        EXPECT_NEAR(d->counterTurn, c.counterTurn, 1e-4f) << c.level;
        EXPECT_NEAR(d->speedSpread, c.speedSpread, 1e-4f) << c.level;
        EXPECT_FLOAT_EQ(d->forgivenHold, 0.0f) << c.level;
    }
    EXPECT_FLOAT_EQ(climb.Rule().For(5)->rotationSpeed, 2.0f) << "an earlier step does not climb";
    Climb flat(0, Without(kClimb, R"(, "approach": 0.25)"));
    EXPECT_FLOAT_EQ(flat.Rule().For(500)->rotationSpeed, 3.0f) << "without an approach the last step holds";
    Climb unbounded(0,
                    Without(kClimb, R"("limit": {"ref": "Steps/Limit", "component": "DifficultyStep"}, )"));
    EXPECT_FLOAT_EQ(unbounded.Rule().For(500)->rotationSpeed, 3.0f) << "without a limit the last step holds";
}

// The level's step reaches the tower (its layers' variations) and the ball (its forgiven first hold).
TEST(Difficulty, TheStepReachesTheTowerAndTheBall) {
    Climb first(0), tenth(9);
    EXPECT_FLOAT_EQ(first.h.host.Get<PlayerMovement>("Ball").forgivenHold, 1.5f);
    EXPECT_FLOAT_EQ(first.Manager().counterTurn, 0.0f);
    EXPECT_FLOAT_EQ(tenth.h.host.Get<PlayerMovement>("Ball").forgivenHold, 0.0f);
    EXPECT_FLOAT_EQ(tenth.Manager().counterTurn, 0.2f);
    EXPECT_FLOAT_EQ(tenth.Manager().speedSpread, 0.1f);
}

TEST(Difficulty, SwitchedOffOrWithoutAStepForTheLevelTheScenesTuningStays) {
    Climb off(9, kClimb, false);
    const std::string later = R"("fromLevel": 0,)";
    std::string scene = kClimb;
    scene.replace(scene.find(later), later.size(), R"("fromLevel": 2,)");
    Climb none(-1, scene);
    for (Climb* c : {&off, &none}) {
        EXPECT_FLOAT_EQ(c->h.host.Get<GameSettings>("LevelManager").rotationSpeed, 1.85f);
        EXPECT_EQ(c->Rings().size(), 10u);  // the scene's 5 layers of 2
        EXPECT_FLOAT_EQ(c->h.host.Get<PlayerMovement>("Ball").forgivenHold, 0.0f);
    }
    EXPECT_FALSE(off.h.Log().Contains(engine::LogLevel::Warning, "has no step"));
    EXPECT_TRUE(none.h.Log().Contains(engine::LogLevel::Warning, "has no step for level 0"));
}
