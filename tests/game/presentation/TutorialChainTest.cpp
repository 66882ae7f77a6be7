// Which tutorial card shows as the workshop changes under it: a bench, a result stage and five steps, one
// of each need, moved through by hand.
#include <gtest/gtest.h>

#include "game/presentation/TutorialObject.h"
#include "tests/support/GameHost.h"

using engine::test::GameHost;

namespace {

// S0 Anything, S1 and S2 Painting, S3 Result (done once shown), S4 Cleared.
const char* kScene = R"({"objects": [
  {"name": "Settings", "components": [{"type": "Settings", "fields": {"palletes": [{"ref": "P"}]}}]},
  {"name": "P", "components": [{"type": "Pallete", "fields": {"colors": [[1, 0, 0, 1]]}}]},
  {"name": "Bench"}, {"name": "Stage"}, {"name": "Toy"}, {"name": "Result"},
  {"name": "Tutorial", "components": [{"type": "TutorialChain", "fields": {
     "steps": [{"ref": "Tutorial/S0"}, {"ref": "Tutorial/S1"}, {"ref": "Tutorial/S2"}, {"ref": "Tutorial/S3"},
               {"ref": "Tutorial/S4"}],
     "needs": [0, 1, 1, 2, 3], "bench": {"ref": "Bench"}, "result": {"ref": "Stage"}}}],
   "children": [
     {"name": "S0", "active": false, "components": [{"type": "TutorialObject", "fields": {"index": 0}}]},
     {"name": "S1", "active": false, "components": [{"type": "TutorialObject", "fields": {"index": 1}}]},
     {"name": "S2", "active": false, "components": [{"type": "TutorialObject", "fields": {"index": 2}}]},
     {"name": "S3", "active": false, "components": [{"type": "TutorialObject", "fields": {"index": 3, "notClickable": true}}]},
     {"name": "S4", "active": false, "components": [{"type": "TutorialObject", "fields": {"index": 4}}]}]}
]})";

struct Workshop {
    Workshop() { Load(); }
    // Loads the scene again (a new start on the same profile); the toy and the result are the new scene's.
    void Load(int frames = 1) {
        h.host.LoadSceneJson(kScene);
        h.host.Step(frames);
        toy = &h.host.Object("Toy");
        result = &h.host.Object("Result");
    }
    // The steps showing, by name ("S1"), one after the other.
    std::string Showing() {
        std::string s;
        for (const char* k : {"S0", "S1", "S2", "S3", "S4"}) {
            engine::GameObject* o = h.host.scene().FindPath(std::string("Tutorial/") + k);
            if (o && o->ActiveSelf() && !o->DestroyRequested()) s += k;
        }
        return s;
    }
    void Put(engine::GameObject& what, engine::GameObject* where) {
        what.transform().SetParent(where ? &where->transform() : nullptr);
    }
    // One thing the player does, then two frames.
    void Do(char op) {
        switch (op) {
            case 'T': {  // takes an order: its toy on the bench, which is what S0 and S4 wait for
                Put(*toy, &h.host.Object("Bench"));
                const std::string shown = Showing();
                if (shown == "S0" || shown == "S4")
                    h.host.Get<TutorialObject>("Tutorial/" + shown).Complete();
                break;
            }
            case 'D':  // presses Done: the result shows
                Put(*result, &h.host.Object("Stage"));
                break;
            case 'X':  // presses Clear: toy and result go
                Put(*toy, nullptr);
                Put(*result, nullptr);
                break;
            case 'C': {  // does what the card showing asks (or taps it)
                const std::string shown = Showing();
                ASSERT_EQ(shown.size(), 2u) << "no single card to complete: '" << shown << "'";
                h.host.Get<TutorialObject>("Tutorial/" + shown).Complete();
                break;
            }
        }
        h.host.Step(2);
    }
    GameHost h;
    engine::GameObject* toy = nullptr;
    engine::GameObject* result = nullptr;
};

}  // namespace

// A card whose moment has passed gives way to the next one that makes sense; a card set aside comes back
// when its moment does.
TEST(TutorialChain, CardsFollowWhatThePlayerDidWhateverTheOrder) {
    struct Case {
        const char* what;
        std::vector<std::pair<char, const char*>> play;  // what the player does, the card that shows after
    };
    const Case cases[] = {
        {"in turn", {{'T', "S1"}, {'C', "S2"}, {'C', ""}, {'D', "S3"}, {'X', "S4"}, {'T', ""}}},
        {"Done before the painting is taught",
         {{'T', "S1"}, {'D', "S3"}, {'X', "S4"}, {'T', "S1"}, {'C', "S2"}, {'C', ""}, {'D', ""}}},
        {"Clear before the painting is taught",
         {{'T', "S1"}, {'C', "S2"}, {'X', "S4"}, {'T', "S2"}, {'C', ""}, {'D', "S3"}}},
        {"Done before any order", {{'D', "S0"}, {'T', "S3"}, {'X', "S4"}, {'T', "S1"}}},
    };
    for (const Case& c : cases) {
        Workshop w;
        EXPECT_EQ(w.Showing(), "S0") << c.what << ", at start";
        for (std::size_t i = 0; i < c.play.size(); ++i) {
            w.Do(c.play[i].first);
            EXPECT_EQ(w.Showing(), c.play[i].second)
                << c.what << ", after move " << i << " '" << c.play[i].first << "'";
        }
    }
}

// Where the tutorial picks up at a start: the first step not done whose need holds, or none.
TEST(TutorialChain, AStartPicksUpWhereThePlayerLeftOffAndShowsNothingOnceAllIsDone) {
    Workshop w;
    w.h.Prefs().SetInt("Tutorial0", 1);
    w.Load();
    EXPECT_EQ(w.Showing(), "S4") << "no toy on the bench: take an order";
    w.Do('T');
    EXPECT_EQ(w.Showing(), "S1");
    for (int k = 0; k < 5; ++k) w.h.Prefs().SetInt("Tutorial" + std::to_string(k), 1);
    w.Load(3);
    EXPECT_EQ(w.Showing(), "");
}
