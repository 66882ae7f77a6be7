// The climb in difficulty: the stored level picks the step whose first level is the greatest not above
// it, and that step sets the rings' turning, the tower's layers and its ring forms.
#include <gtest/gtest.h>

#include "engine/render/InstallRendering.h"
#include "game/balldrop/GameSettings.h"
#include "game/balldrop/LevelDifficulty.h"
#include "game/balldrop/LevelManager.h"
#include "game/balldrop/Torus.h"
#include "tests/support/GameHost.h"

namespace {

// The steps are listed as A, C, B, with first levels 1, 10 and 4, so the right choice cannot come
// from the order of the list. Step B has no ring forms. Each layer has two rings, so layer counts
// of 1, 2 and 3 build 2, 4 and 6 rings.
const char* kClimb = R"({"objects": [
  {"name": "Forms", "children": [
    {"name": "Easy", "components": [{"type": "TorusForm", "fields": {"toruses": [{"template": "templates/rings/Classic_0.json"}]}}]},
    {"name": "Hard", "components": [{"type": "TorusForm", "fields": {"toruses": [{"template": "templates/rings/ClassicMost_0.json"}]}}]}]},
  {"name": "Steps", "children": [
    {"name": "A", "components": [{"type": "DifficultyStep", "fields": {"fromLevel": 1, "rotationSpeed": 1.0, "layerCount": 1,
      "torusForms": [{"ref": "Forms/Easy", "component": "TorusForm"}]}}]},
    {"name": "C", "components": [{"type": "DifficultyStep", "fields": {"fromLevel": 10, "rotationSpeed": 3.0, "layerCount": 3,
      "torusForms": [{"ref": "Forms/Hard", "component": "TorusForm"}]}}]},
    {"name": "B", "components": [{"type": "DifficultyStep", "fields": {"fromLevel": 4, "rotationSpeed": 2.0, "layerCount": 2}}]}]},
  {"name": "LevelManager", "components": [{"type": "GameSettings"},
    {"type": "LevelDifficulty", "fields": {"steps": [{"ref": "Steps/A", "component": "DifficultyStep"},
      {"ref": "Steps/C", "component": "DifficultyStep"}, {"ref": "Steps/B", "component": "DifficultyStep"}]}},
    {"type": "LevelManager", "fields": {"torusForms": [{"ref": "Forms/Easy", "component": "TorusForm"}], "layerTorusCount": 2}}]}
]})";

struct Climb {
    explicit Climb(int storedLevel, const std::string& scene = kClimb)
        : h(engine::test::ShippedContent{SWIRLKIT_CONTENT_BUILD_DIR}) {
        engine::InstallRendering(h.host.host(), engine::RenderMode::Null);
        // The level has to be stored before the scene loads, since the tests read the finished
        // tower straight after loading, without stepping a frame. A negative argument leaves the
        // store without a level.
        if (storedLevel >= 0) h.Scrambled().SaveObject("Level", storedLevel);
        h.host.LoadSceneJson(scene);
    }
    std::vector<Torus*> Rings() {
        std::vector<Torus*> rings;
        for (engine::Component* c : h.host.scene().LiveComponents())
            if (auto* t = dynamic_cast<Torus*>(c); t && !t->DestroyRequested()) rings.push_back(t);
        return rings;
    }
    engine::test::GameHost h;
};

TEST(Difficulty, TheStoredLevelPicksItsStep) {
    struct Case {
        int stored;  // -1: nothing stored, the first level
        float speed;
        std::size_t rings;
        std::string form;
    };
    // The stored number is one below the level played: 2 means level 3 and still takes step A, 3
    // means level 4 and takes B, 8 means level 9 and stays on B, and 9 means level 10 and takes C.
    // A stored 500 shows that the last step has no upper end.
    for (const Case& c : {Case{-1, 1.0f, 2, "Classic_0"}, Case{2, 1.0f, 2, "Classic_0"},
                          Case{3, 2.0f, 4, "Classic_0"}, Case{8, 2.0f, 4, "Classic_0"},
                          Case{9, 3.0f, 6, "ClassicMost_0"}, Case{500, 3.0f, 6, "ClassicMost_0"}}) {
        Climb climb(c.stored);
        EXPECT_FLOAT_EQ(climb.h.host.Get<GameSettings>("LevelManager").rotationSpeed, c.speed) << c.stored;
        const auto rings = climb.Rings();
        ASSERT_EQ(rings.size(), c.rings) << c.stored;
        // The first ring turns at the step's speed with the sign reversed.
        EXPECT_FLOAT_EQ(rings[0]->Speed(), -c.speed) << c.stored;
        EXPECT_EQ(rings[0]->gameObject().Name(), c.form)
            << c.stored << ": a step without forms keeps the last ones";
    }
}

TEST(Difficulty, WithoutAStepForTheLevelTheScenesTuningStays) {
    std::string scene = kClimb;
    const std::string first = R"("fromLevel": 1,)";
    // Step A now starts at level 2, so none of the steps covers level 1. The comma in the searched
    // text keeps it from matching step C's 10. If the scene's spelling changes and the text is not
    // found, replace throws std::out_of_range.
    scene.replace(scene.find(first), first.size(), R"("fromLevel": 2,)");
    Climb climb(-1, scene);
    // The scene gives GameSettings no fields, so 1.85 is the component's own starting value, left
    // alone by the steps.
    EXPECT_FLOAT_EQ(climb.h.host.Get<GameSettings>("LevelManager").rotationSpeed, 1.85f);
    EXPECT_EQ(climb.Rings().size(), 10u);  // the scene's 5 layers of 2
    EXPECT_TRUE(climb.h.Log().Contains(engine::LogLevel::Warning, "has no step for level 1"));
}

}  // namespace
